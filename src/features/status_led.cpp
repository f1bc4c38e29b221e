// The camera's status LED.
#include "sdk/status_led.h"

#include <cstdio>

#include "features/CIOVexo_Features.h"
#include "features/conventions.h"
#include "sdk/ordinals.h"

namespace acq {
namespace {

constexpr auto kLedModes = KeywordsFor<LedMode>({{"enable", LedMode::Enabled},
                                                 {"disable", LedMode::Disabled},
                                                 {"state1", LedMode::State1},
                                                 {"state2", LedMode::State2},
                                                 {"blink_enable", LedMode::StartBlinking},
                                                 {"blink_disable", LedMode::StopBlinking},
                                                 {"blink_5_times", LedMode::BlinkFiveTimes}});

/// Of a version such as "V15.2", or "V15" without its minor number. A text that has no major number
/// counts as the oldest version.
int MajorVersionOf(const BoardRecord& board) {
    int major = 0;
    int minor = 0;
    const std::string version(TextOf(board.version));
    return std::sscanf(version.c_str(), "V%d.%d", &major, &minor) >= 1 ? major : 0;
}

/// The newer USB boards can, although they do not say so.
bool CanBlink(Camera camera, const BoardRecord& board) {
    constexpr int kFirstBlinkingUsbVersion = 15;
    return IsAmong(VX_HAS_BLINKING_LED, vx_Ordinal245(camera.handle)) ||
           (IsAmong(VX_BOARD_USB, board.type) && MajorVersionOf(board) >= kFirstBlinkingUsbVersion);
}

}  // namespace

HostCode GetLed(Camera camera, Answer& answer) {
    const auto mode = camera.Read<LedMode>(Io::GetLed);
    if (!mode) return TranslateSdkError(mode.status);
    if (*mode == LedMode::State1 || *mode == LedMode::State2) return answer.GiveKeyword(kLedModes, *mode);
    return answer.Give(EnableOrDisable(*mode != LedMode::Disabled));
}

HostCode SetLed(Camera camera, Arguments values) {
    if (Sole(values).IsText(0, "toggle")) {
        return TranslateSdkError(camera.Write(Io::ToggleLed, VX_TOGGLE_LED));
    }
    return WriteKeyword(camera, Io::SetLed, values, kLedModes);
}

HostCode ValuesLed(Camera camera, Answer& answer) {
    const auto board = camera.Ask(vx_Ordinal241);
    if (!board) return TranslateSdkError(board.status);
    if (!CanBlink(camera, *board)) return answer.Give("state1", "state2", "toggle");
    return answer.Give("enable", "disable", "blink_enable", "blink_disable", "blink_5_times");
}

}  // namespace acq
