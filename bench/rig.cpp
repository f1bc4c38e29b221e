// The plug-in and the simulated SDK, loaded for one benchmark.
#include "bench/rig.h"

#include <stdexcept>

namespace acq::bench {

// Sets up the SDK and the plug-in for one benchmark, then connects cameras and opens them, with
// Require turning a failed host call into an exception.
void Require(HostCode code) {
    if (code != ACQ_OK) throw std::runtime_error("the plug-in answered " + corvax::Describe(code));
}

Rig::Rig(Edition edition, Cameras cameras) : library_(edition), plugin_(edition) {
    if (cameras == Cameras::Instant) sdk().EnterBenchmarkMode();
}

int Rig::Plug(sim::Model model, Size sensor) {
    const int device = sdk().Plug(model);
    sdk().Set(device, "sensor.width", sensor.width);
    sdk().Set(device, "sensor.height", sensor.height);
    return device;
}

corvax::Instance& Rig::Open(int device, corvax::OpenArguments arguments) {
    arguments.device = std::to_string(device);
    // A list never moves its elements, so references handed out earlier survive further opens.
    corvax::Instance& instance = instances_.emplace_back(plugin_);
    Require(instance.Open(arguments));
    return instance;
}

double Median(std::vector<double> samples) {
    // An even count gives the upper middle: 1, 2, 3, 4 answer 3. There must be at least one
    // sample.
    const auto middle = samples.begin() + std::ssize(samples) / 2;
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

}  // namespace acq::bench
