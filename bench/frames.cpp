// What a frame costs: a whole grab through the front door, against the least that anybody could do.
#include <cstring>
#include <thread>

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

/// The frames are small enough to stay in each core's cache, so that only a shared lock could hold them up.
Figure SideBySide(benchmark::State& state, int count) {
    Rig rig;
    std::vector<corvax::Instance*> cameras;
    for (int i = 0; i < count; ++i) cameras.push_back(&rig.Open(rig.Plug(sim::Model::Color, {320, 240})));

    const auto grabOn = [&](int used) {
        constexpr int kFrames = 1000;
        std::vector<std::jthread> threads;
        for (int i = 0; i < used; ++i) {
            threads.emplace_back([camera = cameras[i]] {
                corvax::Frame frame;
                for (int grabbed = 0; grabbed < kFrames; ++grabbed) Require(camera->GrabAsyncInto(frame));
            });
        }
    };
    const Times times = Compare(
        state, 1, [&] { grabOn(count); }, [&] { grabOn(1); });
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
