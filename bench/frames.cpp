// What a frame costs: a whole grab through the front door, against the least that anybody could do.
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#include "bench/rig.h"

namespace acq::bench {
namespace {

constexpr Size kMedium{1280, 1024};
constexpr Size kLarge{2448, 2048};
constexpr int kRingSize = 3;

struct Format {
    const char* name;
    const char* colorSpace;
    int bits;
    double limit;
    int linePadding = 0;
    bool planar = false;
};

constexpr Format kFormats[] = {
    {"grey 8", "gray", 8, 1.1},
    {"grey 16", "gray", 16, 1.1},
    {"RGB 8", "rgb", 8, 1.3},
    {"RGB 8 planar", "rgb", 8, 1.6, 0, true},
    {"RGB 5-6-5", "rgb", 5, 1.6},
    {"RGB 5-5-5", "rgb555", 5, 1.6},
    {"RGBY 8", "rgby", 8, 1.6},
    {"RGB 10", "rgb", 10, 1.6},
    {"RGB 12", "rgb", 12, 1.6},
    {"grey 8, padded lines", "gray", 8, 1.1, 12},
    {"grey 16, padded lines", "gray", 16, 1.1, 12},
    {"RGB 8, padded lines", "rgb", 8, 1.3, 12},
};

std::size_t BytesOf(const corvax::Frame& frame) {
    const std::size_t pixels = static_cast<std::size_t>(frame[0].width()) * frame[0].height();
    return frame.images.size() * pixels * (frame[0].type() == IMAGE_UINT2 ? 2 : 1);
}

Figure GrabAgainstMemcpy(benchmark::State& state, const Format& format, Size size) {
    Rig rig;
    const int device = rig.Plug(sim::Model::Color, size);
    rig.sdk().Set(device, "line_padding", format.linePadding);
    corvax::Instance& camera =
        rig.Open(device, {.bitsPerChannel = format.bits, .colorSpace = format.colorSpace});
    if (format.planar) rig.sdk().Set(device, "color_mode", VX_COLOR_RGB8_PLANAR);
    corvax::Frame frame;
    Require(camera.GrabInto(frame));

    // The copy reads from a ring too, so that both find as much of their source in the caches.
    std::vector<char> copy(BytesOf(frame), 0);
    const std::vector<std::vector<char>> ring(kRingSize, std::vector<char>(copy.size(), 1));
    std::size_t turn = 0;
    const Times times = Compare(
        state, 2 * kRingSize, [&] { Require(camera.GrabInto(frame)); },
        [&] {
            std::memcpy(copy.data(), ring[turn++ % ring.size()].data(), copy.size());
            benchmark::ClobberMemory();
        });
    return {times.subject / times.baseline, "x memcpy of the bytes written", format.limit};
}

Figure VolatileLargeAgainstSmall(benchmark::State& state) {
    Rig rig;
    corvax::Frame frame;
    const auto grabber = [&](Size size) {
        corvax::Instance& camera = rig.Open(rig.Plug(sim::Model::Mono, size));
        Require(camera.Set("volatile", {"enable"}));
        return [&camera, &frame] { Require(camera.GrabInto(frame)); };
    };
    const Times times = Compare(state, 100, grabber(kLarge), grabber({64, 48}));
    return {times.subject / times.baseline, "x the same at 64 x 48"};
}

/// One thread for each camera, kept for the whole figure, as a host keeps one. Threads started anew for each
/// round land on processors that have just been idle, and then the figure tells how soon those get up to
/// speed rather than what the cameras cost each other.
class Grabbers {
public:
    explicit Grabbers(const std::vector<corvax::Instance*>& cameras) {
        for (std::size_t index = 0; index < cameras.size(); ++index) {
            threads_.emplace_back([this, camera = cameras[index], index](std::stop_token stop) {
                Serve(stop, *camera, index);
            });
        }
    }

    /// The first `used` cameras grab `frames` frames each, side by side; this returns once all have.
    void Round(std::size_t used, int frames) {
        std::unique_lock lock(mutex_);
        used_ = used;
        frames_ = frames;
        pending_ = used;
        ++round_;
        start_.notify_all();
        finished_.wait(lock, [this] { return pending_ == 0; });
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    void Serve(std::stop_token stop, corvax::Instance& camera, std::size_t index) {
        corvax::Frame frame;
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        while (start_.wait(lock, stop, [&] { return round_ != seen; })) {
            seen = round_;
            if (index >= used_) continue;
            const int frames = frames_;
            lock.unlock();
            std::exception_ptr failure;
            try {
                for (int grabbed = 0; grabbed < frames; ++grabbed) Require(camera.GrabAsyncInto(frame));
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) failure_ = failure;
            if (--pending_ == 0) finished_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any start_;
    std::condition_variable finished_;
    std::uint64_t round_ = 0;
    std::size_t used_ = 0;
    int frames_ = 0;
    std::size_t pending_ = 0;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;  // Last, so that they stop before what they use goes.
};

/// The frames are small, and each camera has its own thread, so that only what the instances share could
/// hold them up.
Figure SideBySide(benchmark::State& state, int count) {
    constexpr int kFrames = 200;
    Rig rig;
    std::vector<corvax::Instance*> cameras;
    for (int i = 0; i < count; ++i) cameras.push_back(&rig.Open(rig.Plug(sim::Model::Color, {320, 240})));
    Grabbers grabbers(cameras);

    // The first frames of a camera come slower than those that follow.
    grabbers.Round(cameras.size(), kFrames);
    const Times times = Compare(
        state, 1, [&] { grabbers.Round(cameras.size(), kFrames); }, [&] { grabbers.Round(1, kFrames); });
    return {count * times.baseline / times.subject, "x the frame rate of one camera"};
}

}  // namespace

void AddFrameBenchmarks() {
    for (const Size size : {kMedium, kLarge}) {
        for (const Format& format : kFormats) {
            Add("grab " + std::to_string(size.width) + " x " + std::to_string(size.height) + ", " +
                    format.name,
                [&format, size](benchmark::State& state) { return GrabAgainstMemcpy(state, format, size); });
        }
    }
    Add("volatile grab 2448 x 2048", VolatileLargeAgainstSmall);
    for (const int count : {1, 2, 4}) {
        Add("side by side: " + std::to_string(count),
            [count](benchmark::State& state) { return SideBySide(state, count); });
    }
}

}  // namespace acq::bench
