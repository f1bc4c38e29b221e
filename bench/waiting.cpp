// How soon the plug-in lets go: of a grab that is aborted, and of the threads of a camera that is closed.
#include <future>
#include <stdexcept>

#include "bench/rig.h"

namespace acq::bench {
namespace {

constexpr double kNanosecondsPerMillisecond = 1e6;

/// The abort comes just as a wait has begun, which is the worst moment for it.
Figure Abort(benchmark::State& state) {
    Rig rig(Edition::Tolvane, Rig::Cameras::Lifelike);
    corvax::Instance& camera = rig.Open(sim::kMonoCamera, {.externalTrigger = true});
    std::vector<double> times;
    for ([[maybe_unused]] auto round : state) {
        auto grab = std::async(std::launch::async, [&] { return camera.GrabAsync().code; });
        if (!rig.sdk().AwaitWaiter(sim::kMonoCamera)) throw std::runtime_error("the grab did not wait");
        times.push_back(TimeOf([&] {
            Require(camera.Set("do_abort_grab", {}));
            if (grab.get() != ACQ_ERR_GRAB_ABORTED) throw std::runtime_error("the grab was not aborted");
        }));
    }
    return {Median(times) / kNanosecondsPerMillisecond / kImageWaitStep, "x one 20 ms wait of the SDK"};
}

Figure Close(benchmark::State& state) {
    Rig rig;
    corvax::Instance& camera = rig.Open(sim::kMonoCamera);
    std::vector<double> times;
    for ([[maybe_unused]] auto round : state) {
        times.push_back(TimeOf([&] { Require(camera.Close()); }));
        Require(camera.Open());
    }
    return {Median(times) / kNanosecondsPerMillisecond, "ms"};
}

}  // namespace

void AddWaitingBenchmarks() {
    Add("abort a waiting grab", Abort);
    Add("close a camera with its four watchers", Close);
}

}  // namespace acq::bench
