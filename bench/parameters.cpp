// What a get or a set costs the plug-in: the call through the front door, less the SDK calls that it makes.
#include <array>

#include "bench/rig.h"

namespace acq::bench {
namespace {

constexpr double kLimit = 200;
constexpr int kRepeats = 1000;

struct Request {
    const char* name;
    std::optional<corvax::Value> value;  ///< Makes it a set.
    int formatQueries = 1;  ///< Every get and set begins with one, and a range query with another.
    std::optional<DeviceFeature> feature;
};

/// From the first table to the last, and on to the first and last of the extension parameters that ask the
/// camera nothing.
const Request kRequests[] = {
    {"show_internal_errors"},
    {"grab_timeout"},
    {"grab_timeout", 1000},
    {"grab_timeout_range", std::nullopt, 2},
    {"START_ASYNC_AFTER_GRAB_ASYNC", "enable"},
    {"log_mode", std::nullopt, 1, DeviceFeature::GetLogMode},
    {"log_mode", "auto", 1, DeviceFeature::SetLogMode},
    {"revision"},
    {"interface_name"},
    {"persistent_memory_config_termination"},
};

Figure BeyondTheSdk(benchmark::State& state, const Request& request) {
    Rig rig(Edition::Tolvane);
    AcqInstance& instance = rig.Open(sim::kMonoCamera).record();
    const AcqClass& plugin = *instance.fgclass;
    std::array<Hcpar, kMaxValues> values{};
    if (request.value) values[0] = request.value->ToHcpar();
    int count = 0;

    const int handle = rig.sdk().Integer(sim::kMonoCamera, "handle");
    const auto imageFormat = rig.library().Find<Status(int, ImageFormat, void*, int)>("vx_ImageFormat");
    const auto deviceFeature = rig.library().Find<Status(int, DeviceFeature, void*, int)>("vx_DeviceFeature");

    const auto throughPlugin = [&] {
        Require(request.value ? plugin.set_param(nullptr, &instance, request.name, values.data(), 1)
                              : plugin.get_param(nullptr, &instance, request.name, values.data(), &count));
    };
    const auto sdkAlone = [&] {
        int word = 0;
        if (request.feature) deviceFeature(handle, *request.feature, &word, sizeof word);
        for (int i = 0; i < request.formatQueries; ++i) {
            imageFormat(handle, ImageFormat::GetArbitraryAoiSupported, &word, sizeof word);
        }
    };
    const Times times = Compare(state, kRepeats, throughPlugin, sdkAlone);
    return {times.subject - times.baseline, "ns beyond its SDK calls", kLimit};
}

}  // namespace

void AddParameterBenchmarks() {
    for (const Request& request : kRequests) {
        Add(std::string(request.value ? "set " : "get ") + request.name,
            [&request](benchmark::State& state) { return BeyondTheSdk(state, request); });
    }
}

}  // namespace acq::bench
