// Vertical ROI merge: like a line-scan camera, the camera builds one image from a few rows of many.
#include <vector>

#include "acquisition/capture.h"
#include "acquisition/geometry.h"
#include "acquisition/ring.h"
#include "parameters/device_word.h"
#include "parameters/families.h"
#include "sdk/geometry.h"

namespace acq {
namespace {

using enum DeviceFeature;

// "freerun" and "enable" both set Freerun, so reading the mode back cannot tell which of the two
// the host used.
constexpr auto kModes = KeywordsFor<MergeMode>({
    {"disable", MergeMode::Off},
    {"freerun", MergeMode::Freerun},
    {"enable", MergeMode::Freerun},
    {"triggered_software", MergeMode::TriggeredBySoftware},
    {"triggered_hardware_falling_GPIO1", MergeMode::FallingGpio1},
    {"triggered_hardware_rising_GPIO1", MergeMode::RisingGpio1},
    {"triggered_hardware_falling_GPIO2", MergeMode::FallingGpio2},
    {"triggered_hardware_rising_GPIO2", MergeMode::RisingGpio2},
});

Result<MergeMode> ReadMode(Camera camera, Answer& answer) {
    const auto mode = camera.Read<MergeMode>(GetMergeMode);
    if (!mode) return QueryFailure(mode.status, answer);
    // A mode without a word of its own is refused here, so a mode that this function returns
    // successfully can be given as a keyword.
    if (!kModes.TextOf(*mode)) return ACQ_ERR_WRONG_VALUE;
    return *mode;
}

// Tells three cases apart: a failed read passes on its error, merging that is off becomes "not
// supported", and an active mode yields success.
HostCode RequireMerging(Camera camera, Answer& answer) {
    const auto mode = ReadMode(camera, answer);
    return mode && *mode == MergeMode::Off ? ACQ_ERR_NOT_SUPPORTED : mode.error();
}

HostCode SetMode(Camera camera, Arguments values) {
    // Upper and lower case count here, so "triggered_software" is found while "Triggered_Software"
    // is not.
    const auto mode = values.Single(ACQ_ERR_NOT_SUPPORTED).Keyword(0, kModes, Case::Exact);
    if (!mode) return mode.error();
    const AcquisitionPause pause(camera);
    RETURN_IF_FAILED(UnsupportedOr(ACQ_ERR_SDK_CALL, camera.Write(SetMergeMode, *mode)));
    // Switching the mode can change the size of the image. The frame is therefore read back after
    // the write and before the buffers are reallocated; in the other order they would be laid out
    // for the old mode. The pause object covers all three steps.
    RETURN_IF_FAILED(ReadBackFullFrame(camera));
    return ReallocImageBuffers(camera);
}

HostCode GetMode(Camera camera, Answer& answer) {
    const auto mode = ReadMode(camera, answer);
    return mode ? answer.GiveKeyword(kModes, *mode) : mode.error();
}

HostCode ListModes(Camera camera, Answer& answer) {
    // The current mode is read only to see whether the camera has the feature at all; its value is
    // not used.
    RETURN_IF_FAILED(ConvertSdkError(camera.Read(GetMergeMode).status));
    const auto supported = camera.Read(GetMergeModes);
    if (!supported) return QueryFailure(supported.status, answer);
    // Each merging mode is offered only if its capability bit is set. "disable" has no such test
    // and comes last, so the answer holds at least that one word.
    for (const MergeMode mode : kMergingModes) {
        if (*supported & CapabilityFor(mode)) answer.Add(kModes.TextOf(mode));
    }
    answer.Add(kModes.TextOf(MergeMode::Off));
    return ACQ_OK;
}

// By default Minimum excludes no integer and the camera alone judges the number. The height passes
// 0, so that -1 is refused before it reaches the camera.
template <DeviceFeature Command, int Minimum = kIntMin>
HostCode SetNumber(Camera camera, Arguments values) {
    const auto number = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0).AtLeast(Minimum);
    return number ? RejectedOr(ACQ_ERR_SDK_CALL, camera.Write(Command, *number)) : number.error();
}

template <DeviceFeature Query>
HostCode GetNumber(Camera camera, Answer& answer) {
    // It is enough that the mode can be read; merging may be off. The ranges and the list of
    // heights are stricter and go through RequireMerging.
    RETURN_IF_FAILED(ReadMode(camera, answer).error());
    const auto number = camera.Read(Query);
    return number ? answer.Give(*number) : QueryFailure(number.status, answer);
}

template <DeviceFeature RangeQuery, DeviceFeature DefaultQuery>
HostCode RangeOfPosition(Camera camera, Answer& answer) {
    // Zeros are prepared for all four numbers, because each of the checks below can return before
    // there is a range to give.
    answer.PresetZeros(PAR_INTEGER, 4);
    RETURN_IF_FAILED(RequireMerging(camera, answer));
    const auto range = camera.Read<Range<int>>(RangeQuery);
    if (!range) return QueryFailure(range.status, answer);
    // The default has a query of its own. Both have to succeed before anything is given, so the
    // host never sees a range with only its first three numbers filled in.
    const auto standard = camera.Read(DefaultQuery);
    if (!standard) return QueryFailure(standard.status, answer);
    return answer.Give(range->minimum, range->maximum, range->increment, *standard);
}

HostCode ListHeights(Camera camera, Answer& answer) {
    answer.Announce(1);
    RETURN_IF_FAILED(RequireMerging(camera, answer));
    // The heights take two steps: the camera first says how many there are, then fills a buffer of
    // exactly that size.
    const auto count = camera.Read(GetMergeHeightCount);
    if (!count) return UnsupportedOr(ACQ_ERR_UNSPECIFIED, count.status);
    // Checked before the vector is built, since a negative count would turn into an enormous size.
    if (!Fits(*count)) return ACQ_ERR_UNSPECIFIED;
    std::vector<int> heights(*count);
    // The span hands the vector's own storage to the camera, which writes the heights in place.
    // They are given to the host only if the status is a success.
    const Status status = camera.Exchange(GetMergeHeights, std::span(heights));
    return status == RESULT_SUCCESS ? answer.GiveAll(heights) : QueryFailure(status, answer);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "vertical_roi_merge_mode", .description = "Specifies the vertical roi merge mode",
     .set = SetMode, .get = GetMode, .values = ListModes},
    {.name = "vertical_roi_merge_position", .description = "Specifies the vertical roi merge position",
     .set = SetNumber<SetMergePosition>, .get = GetNumber<GetMergePosition>,
     .range = RangeOfPosition<GetMergePositionRange, GetMergePositionDefault>},
    {.name = "vertical_roi_merge_position_2", .description = "Specifies the vertical roi merge position 2",
     .set = SetNumber<SetSecondMergePosition>, .get = GetNumber<GetSecondMergePosition>,
     .range = RangeOfPosition<GetSecondMergePositionRange, GetSecondMergePositionDefault>},
    {.name = "vertical_roi_merge_height",
     .description = "Set the possible vertical roi merge mode height depending on the current image height.",
     .set = SetNumber<SetMergeHeight, 0>, .get = GetNumber<GetMergeHeight>, .values = ListHeights},
};
// clang-format on

}  // namespace

// The position and the second position share their handlers and differ only in the device features
// named as template arguments in this table.
constinit const Family kRoiMergeParameters = kParameters;

}  // namespace acq
