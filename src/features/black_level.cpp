// The black level's mode and offset, through the newer SDK's own function for them.
#include "sdk/black_level.h"

#include "features/CIOVexo_Features.h"
#include "features/conventions.h"

namespace acq {
namespace {

constexpr auto kModes =
    KeywordsFor<BlackLevelMode>({{"auto", VX_BLACK_LEVEL_AUTOMATIC}, {"manual", VX_BLACK_LEVEL_MANUAL}});

}  // namespace

HostCode GetBlackLevelMode(Camera camera, Answer& answer) {
    const auto mode = camera.Read<BlackLevelMode>(BlackLevel::GetMode);
    return mode ? answer.GiveKeyword(kModes, *mode, ACQ_ERR_WRONG_VALUE) : TranslateSdkError(mode.status);
}

HostCode SetBlackLevelMode(Camera camera, Arguments values) {
    return WriteKeyword(camera, BlackLevel::SetMode, values, kModes);
}

HostCode ValuesBlackLevelMode(Camera camera, Answer& answer) {
    const auto capabilities = camera.Read(BlackLevel::GetCapabilities);
    if (!capabilities) return TranslateSdkError(capabilities.status);
    return *capabilities & VX_CAN_SWITCH_BLACK_LEVEL_MODE ? answer.GiveAll(kModes) : answer.Give();
}

HostCode GetBlackLevelOffset(Camera camera, Answer& answer) {
    return GiveNumber(camera, BlackLevel::GetOffset, answer);
}

HostCode SetBlackLevelOffset(Camera camera, Arguments values) {
    const auto offset = Sole(values).Integer(0);
    if (!offset) return offset.error();
    const auto range = camera.Read<Range<int>>(BlackLevel::GetOffsetRange);
    if (!range) return TranslateSdkError(range.status);
    RETURN_IF_FAILED(offset.Within(range->minimum, range->maximum).error());
    return TranslateSdkError(camera.Write(BlackLevel::SetOffset, *offset));
}

HostCode RangeBlackLevelOffset(Camera camera, Answer& answer) {
    const auto range = camera.Read<Range<int>>(BlackLevel::GetOffsetRange);
    if (!range) return TranslateSdkError(range.status);
    return answer.Give(range->minimum, range->maximum, range->increment);
}

}  // namespace acq
