// Setting and reading the focus.
#include "acquisition/focus.h"

#include "host/edition.h"
#include "sdk/focus.h"

namespace acq {
namespace {

constexpr auto kFocusModes = [] {
    constexpr Keyword<Focus> manual{"manual", Focus::SwitchToManual};
    constexpr Keyword<Focus> automatic{"auto", Focus::SwitchToAutomatic};
    if constexpr (edition::kSequencer) {
        return KeywordsFor<Focus>({manual, automatic, {"once", Focus::FocusOnce}});
    } else {
        return KeywordsFor<Focus>({manual, automatic});
    }
}();

HostCode GiveManualFocus(Camera camera, Answer& answer) {
    const auto capabilities = camera.Read(Focus::GetCapabilities);
    if (!capabilities) return RejectedOr(ACQ_ERR_UNSPECIFIED, capabilities.status);
    if (!(*capabilities & VX_FOCUS_HAS_MANUAL_VALUE)) return answer.Give();
    const auto position = camera.Read(Focus::GetManualValue);
    return position ? answer.Give(*position) : RejectedOr(ACQ_ERR_UNSPECIFIED, position.status);
}

HostCode SetFocusMode(Camera camera, Arguments values) {
    const auto capabilities = camera.Read(Focus::GetCapabilities);
    if (!capabilities) return MistypedOr(ACQ_ERR_SDK_CALL, capabilities.status);
    if (!(*capabilities & VX_FOCUS_CAN_SWITCH)) return ACQ_ERR_NOT_SUPPORTED;
    const auto command = values.Keyword(0, kFocusModes, Case::Any);
    if (!command) return command.error();
    return MistypedOr(ACQ_ERR_SDK_CALL, camera.Execute(*command));
}

HostCode SwitchToManualFocus(Camera camera) {
    RETURN_IF_FAILED(MistypedOr(ACQ_ERR_SDK_CALL, camera.Execute(Focus::SwitchToManual)));
    const auto state = camera.Read<FocusState>(Focus::GetState);
    if (!state) return RejectedOr(ACQ_ERR_SDK_CALL, state.status);
    if (*state == FocusState::Automatic) return ACQ_ERR_REFUSED;
    return *state == FocusState::Manual ? ACQ_OK : ACQ_ERR_SDK_CALL;
}

/// The SDK's positions are unsigned.
HostCode SetManualFocus(Camera camera, std::uint32_t position) {
    RETURN_IF_FAILED(SwitchToManualFocus(camera));
    if (!camera.Has(Focus::GetCapabilities, VX_FOCUS_HAS_MANUAL_VALUE)) return ACQ_ERR_NOT_SUPPORTED;
    const auto minimum = camera.Read<std::uint32_t>(Focus::GetMinimum);
    const auto maximum = camera.Read<std::uint32_t>(Focus::GetMaximum);
    if (!minimum || !maximum) return ACQ_ERR_SDK_CALL;
    if (position < *minimum || position > *maximum) return ACQ_ERR_WRONG_VALUE;
    return OkOr(ACQ_ERR_SDK_CALL, camera.Write(Focus::SetManualValue, position));
}

HostCode GiveManualFocusRange(Camera camera, Answer& answer) {
    const auto minimum = camera.Read(Focus::GetMinimum);
    const auto maximum = camera.Read(Focus::GetMaximum);
    const auto increment = camera.Read(Focus::GetIncrement);
    if (!minimum || !maximum || !increment) return ACQ_ERR_UNSPECIFIED;
    return answer.Give(*minimum, *maximum, *increment, *minimum);
}

}  // namespace

HostCode GetFocus(Camera camera, Answer& answer) {
    answer.Preset();
    const auto capabilities = camera.Read(Focus::GetCapabilities);
    if (!capabilities) return RejectedOr(ACQ_ERR_SDK_CALL, capabilities.status);
    if (!(*capabilities & VX_FOCUS_CAN_SWITCH)) return ACQ_ERR_NOT_SUPPORTED;
    const auto state = camera.Read<FocusState>(Focus::GetState);
    if (!state) return RejectedOr(ACQ_ERR_UNSPECIFIED, state.status);
    if (*state == FocusState::Automatic) return answer.Give("auto");
    return *state == FocusState::Manual ? GiveManualFocus(camera, answer) : ACQ_ERR_WRONG_VALUE;
}

HostCode SetFocus(Camera camera, Arguments values) {
    if (values.size() != 1) return ACQ_ERR_NOT_SUPPORTED;
    if (values.Is(0, PAR_STRING)) return SetFocusMode(camera, values);
    const auto position = values.Integer(0);
    return position ? SetManualFocus(camera, static_cast<std::uint32_t>(*position)) : position.error();
}

HostCode RangeFocus(Camera camera, Answer& answer) {
    const auto capabilities = camera.Read(Focus::GetCapabilities);
    if (!capabilities) return RejectedOr(ACQ_ERR_SDK_CALL, capabilities.status);
    if (*capabilities == 0) return ACQ_ERR_NOT_SUPPORTED;

    // The keywords keep their place behind four numbers, also for a lens that has no positions.
    if (*capabilities & (VX_FOCUS_CAN_SWITCH | VX_FOCUS_HAS_MANUAL_VALUE)) answer.PresetZeros(PAR_INTEGER, 4);
    if (*capabilities & VX_FOCUS_HAS_MANUAL_VALUE) RETURN_IF_FAILED(GiveManualFocusRange(camera, answer));
    if (*capabilities & VX_FOCUS_CAN_SWITCH) answer.AddAll(kFocusModes);
    return ACQ_OK;
}

}  // namespace acq
