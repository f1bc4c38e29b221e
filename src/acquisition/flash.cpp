// Translation between the plug-in's flash modes and the SDK's flash word.
#include "acquisition/flash.h"

#include "host/messages.h"

namespace acq {
namespace {

FlashMode ModeOf(int signal) {
    switch (signal) {
        case VX_FLASH_TRIGGERED_LOW:
        case VX_FLASH_TRIGGERED_HIGH: return FlashMode::Triggered;
        case VX_FLASH_CONSTANT_HIGH:
        case VX_FLASH_CONSTANT_LOW: return FlashMode::Constant;
        case VX_FLASH_FREERUN_LOW:
        case VX_FLASH_FREERUN_HIGH: return FlashMode::Freerun;
        default: return FlashMode::Off;
    }
}

/// The older call takes all six GPIOs in its word, the command only the first two.
struct FlashWords {
    int command;
    int legacy;
};

FlashWords WordsFor(FlashStrobe strobe) {
    const int firstTwo = strobe.flags & (VX_FLASH_GPIO1 | VX_FLASH_GPIO2);
    const auto pulsed = [&](int low, int high) {
        const int signal = strobe.inverted ? high : low;
        return FlashWords{signal | firstTwo, signal | strobe.flags};
    };
    const int level = strobe.constantHigh ? VX_FLASH_CONSTANT_HIGH : VX_FLASH_CONSTANT_LOW;
    switch (strobe.mode) {
        case FlashMode::Triggered: return pulsed(VX_FLASH_TRIGGERED_LOW, VX_FLASH_TRIGGERED_HIGH);
        case FlashMode::Freerun: return pulsed(VX_FLASH_FREERUN_LOW, VX_FLASH_FREERUN_HIGH);
        case FlashMode::Constant: return {level, level};
        case FlashMode::Off: break;
    }
    return {firstTwo & VX_FLASH_GPIO2 ? VX_FLASH_GPIO2 : firstTwo, strobe.flags};
}

}  // namespace

std::optional<FlashStrobe> GetFlashStrobe(Device device) {
    const auto reply = device.Read(Io::GetFlashMode);
    if (!reply && !reply.missing()) return std::nullopt;
    const int word = reply ? *reply : vx_SetFlashStrobe(device.handle, VX_GET_CURRENT);
    // An SDK that lacks the older call as well answers 155, which is no signal that a strobe has.
    if (!reply && word == RESULT_NOT_SUPPORTED) return std::nullopt;
    const int signal = word & ~VX_FLASH_GPIOS;
    return FlashStrobe{
        .mode = ModeOf(signal),
        .inverted = signal == VX_FLASH_TRIGGERED_HIGH || signal == VX_FLASH_FREERUN_HIGH,
        .constantHigh = signal == VX_FLASH_CONSTANT_HIGH,
        .flags = word & VX_FLASH_GPIOS,
    };
}

Status SetFlashStrobe(Device device, FlashStrobe strobe) {
    const FlashWords words = WordsFor(strobe);
    DebugTrace("setting flash strobe to %d\t\tmode: %d, invert? %s, IO: %#02x\n", words.command,
               static_cast<int>(strobe.mode), strobe.inverted ? "yes" : "no",
               static_cast<unsigned>(strobe.flags));
    const Status status = device.Write(Io::SetFlashMode, words.command);
    return status == RESULT_NOT_SUPPORTED ? vx_SetFlashStrobe(device.handle, words.legacy) : status;
}

}  // namespace acq
