// MIM: its source, its table of cycles, and the times that the camera allows. Every name that contains "mim"
// comes here.
#include "sdk/mim.h"

#include <algorithm>

#include "parameters/families.h"

namespace acq {
namespace {

bool SupportsMim(Camera camera) { return camera.Has(VX_CAN_MIM); }

Reply<MimInformation> ReadInformation(Camera camera) {
    return camera.Read<MimInformation>(DeviceFeature::GetMimInformation);
}

// The source

constexpr auto kSources = KeywordsFor<MimSource>({{"disable", MimSource::Off},
                                                  {"gpio1", MimSource::Gpio1},
                                                  {"gpio2", MimSource::Gpio2},
                                                  {"software", MimSource::Software}});

HostCode SetMimSource(Camera camera, Arguments values) {
    const auto source = values.Single().Keyword(0, kSources, Case::Exact, ACQ_ERR_NOT_SUPPORTED);
    if (!source) return source.error();
    return ConvertSdkError(camera.Write(DeviceFeature::SetMimSource, *source));
}

HostCode GetMimSource(Camera camera, Answer& answer) {
    const auto source = camera.Read<MimSource>(DeviceFeature::GetMimSource);
    return source ? answer.GiveKeyword(kSources, *source, ACQ_ERR_NOT_SUPPORTED)
                  : ConvertSdkError(source.status);
}

// The cycles

using CycleTable = std::array<MimCycle, kMaxMimCycles>;

/// The part of the table that the camera has too.
std::span<MimCycle> SharedPart(CycleTable& table, const MimInformation& information) {
    return std::span(table).first(std::min(information.entryCount, kMaxMimCycles));
}

/// One write replaces the whole table, so whatever is refused leaves the camera's cycles as they were.
HostCode SetCycles(Camera camera, Arguments values) {
    if (values.size() < 0 || values.size() % 2 != 0) return ACQ_ERR_WRONG_VALUE;
    const auto information = ReadInformation(camera);
    if (!information) return ConvertSdkError(information.status);

    CycleTable table{};
    const auto entries = SharedPart(table, *information);
    const int count = values.size() / 2;
    if (count > std::ssize(entries)) return ACQ_ERR_WRONG_VALUE;
    for (int i = 0; i < count; ++i) {
        const auto times = values.Reals<2>(2 * i);
        if (!times) return times.error();
        entries[i] = {times->front(), times->back()};
    }
    RETURN_IF_FAILED(ConvertSdkError(camera.Exchange(DeviceFeature::SetMimCycles, entries)));
    camera.currInst.mimCycles = count;
    return ACQ_OK;
}

/// As many cycles as were last set, whatever the camera holds beyond them.
HostCode GetCycles(Camera camera, Answer& answer) {
    const auto information = ReadInformation(camera);
    if (!information) return ConvertSdkError(information.status);
    CycleTable table{};
    RETURN_IF_FAILED(
        ConvertSdkError(camera.Exchange(DeviceFeature::GetMimCycles, SharedPart(table, *information))));
    for (const MimCycle cycle : std::span(table).first(camera.currInst.mimCycles)) {
        answer.Add(cycle.first, cycle.second);
    }
    return ACQ_OK;
}

// What the camera allows

HostCode GiveTimes(Answer& answer, double time) { return answer.Give(time); }

HostCode GiveTimes(Answer& answer, Range<double> range) {
    return answer.Give(range.minimum, range.maximum, range.increment, range.minimum);
}

template <auto Field>
HostCode GetTimes(Camera camera, Answer& answer) {
    const auto information = ReadInformation(camera);
    return information ? GiveTimes(answer, information.value.*Field) : ConvertSdkError(information.status);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "mim", .description = "Specifies the MIM mode",
     .set = SetMimSource, .get = GetMimSource, .values = Listed<kSources>, .match = Match::ThroughForm},
    {.name = "mim_cycles", .description = "Specifies the MIM cycles configuration",
     .set = SetCycles, .get = GetCycles, .match = Match::ThroughForm, .hidden = true},
    {.name = "mim_integration", .description = "Returns the integration range time in ms",
     .get = GetTimes<&MimInformation::integration>, .match = Match::ThroughForm},
    {.name = "mim_pause", .description = "Returns the pause range time in ms",
     .get = GetTimes<&MimInformation::pause>, .match = Match::ThroughForm},
    {.name = "mim_cycle", .description = "Returns the cycle range time in ms",
     .get = GetTimes<&MimInformation::cycle>, .match = Match::ThroughForm},
    {.name = "mim_trigger_cycle", .description = "Returns the trigger cycle time in ms",
     .get = GetTimes<&MimInformation::triggerCycle>, .match = Match::ThroughForm},
    {.name = "mim_trigger_duration", .description = "Returns the trigger duration time in ms",
     .get = GetTimes<&MimInformation::triggerDuration>, .match = Match::ThroughForm},
};
// clang-format on

// The form

bool IsMimName(std::string_view name) { return Contains(name, "mim"); }

template <class Handler>
Handler FindHandler(std::string_view name, Handler Parameter::*operation) {
    for (const Parameter& parameter : kParameters) {
        if (IsParamName(name, parameter.name)) return parameter.*operation;
    }
    return nullptr;
}

template <auto Operation, class Values>
HostCode Forward(Camera camera, std::string_view name, Values values) {
    const auto handler = FindHandler(name, Operation);
    return SupportsMim(camera) && handler ? handler(camera, values) : ACQ_ERR_NOT_SUPPORTED;
}

/// A camera whose information cannot be read says so even for a name that is none of ours.
HostCode ForwardGet(Camera camera, std::string_view name, Answer& answer) {
    if (!SupportsMim(camera)) return ACQ_ERR_NOT_SUPPORTED;
    if (const GetHandler get = FindHandler(name, &Parameter::get)) return get(camera, answer);
    RETURN_IF_FAILED(ConvertSdkError(ReadInformation(camera).status));
    return ACQ_ERR_NOT_SUPPORTED;
}

}  // namespace

constinit const Family kMimParameters = kParameters;

constinit const NameForm kMimForm{.matches = IsMimName,
                                  .set = Forward<&Parameter::set, Arguments>,
                                  .get = ForwardGet,
                                  .values = Forward<&Parameter::values, Answer&>};

}  // namespace acq
