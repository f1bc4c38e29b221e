// What single sensors and boards do differently.
#pragma once

#include "host/numbers.h"
#include "sdk/records.h"

namespace acq {

constexpr bool IsSensor76or77(const SensorRecord& sensor) { return IsOneOf(sensor.id, {76, 77}); }
constexpr bool IsSensor523(const SensorRecord& sensor) { return sensor.id == 523; }
constexpr bool IsSensor541(const SensorRecord& sensor) { return sensor.id == 541; }

/// The image size is that of the current format, and cannot be worked out from the sensor's size.
constexpr bool HasFixedFormats(const SensorRecord& sensor) {
    return IsSensor76or77(sensor) || IsSensor523(sensor) || IsSensor541(sensor);
}

/// The exposure must be reset before the trigger is switched on.
constexpr bool NeedsExposureResetForTrigger(const SensorRecord& sensor) { return IsOneOf(sensor.id, {3, 4}); }

constexpr bool IsColorSensor(const SensorRecord& sensor) { return sensor.color == SensorColor::Bayer; }

/// The frame grabbers of earlier generations.
constexpr bool LacksExternalTrigger(const BoardRecord& board) {
    return IsOneOf(board.type, {1, 2, 3, 7, 9, 10, 11, 12});
}

/// The board takes a lookup table from the host, and can turn its output to grey.
constexpr bool HasUserLut(const BoardRecord& board) {
    return IsOneOf(board.type, {VX_BOARD_GIGE_A, VX_BOARD_GIGE_B, VX_BOARD_GIGE_D});
}

constexpr bool HasPresetLuts(const BoardRecord& board) {
    return HasUserLut(board) || IsOneOf(board.type, {VX_BOARD_USB3_A, VX_BOARD_USB3_C, VX_BOARD_USB3_D});
}

constexpr bool HasUsb3Thermometer(const BoardRecord& board) {
    return IsOneOf(board.type, {VX_BOARD_USB3_A, VX_BOARD_USB3_C, VX_BOARD_USB3_D});
}

constexpr bool HasGigeThermometer(const BoardRecord& board) {
    return IsOneOf(board.type, {VX_BOARD_GIGE_A, VX_BOARD_GIGE_B, VX_BOARD_GIGE_C, VX_BOARD_GIGE_D});
}

/// The board's device information is not laid out as that of a Gigabit Ethernet camera.
constexpr bool HasUsbDeviceInfo(const BoardRecord& board) {
    return HasUsb3Thermometer(board) ||
           IsOneOf(board.type, {VX_BOARD_USB2_A, VX_BOARD_USB2_B, VX_BOARD_USB2_C, VX_BOARD_USB2_E});
}

constexpr bool CountsTriggerEvents(const BoardRecord& board) {
    return !IsOneOf(board.type, {VX_BOARD_GIGE_A, VX_BOARD_GIGE_B, VX_BOARD_GIGE_D});
}

constexpr bool HasRearLed(const BoardRecord& board) {
    return IsOneOf(board.type, {VX_BOARD_USB2_A, VX_BOARD_USB2_B});
}

constexpr bool HasUserMemory(const BoardRecord& board) {
    return IsOneOf(board.type, {VX_BOARD_USB2_A, VX_BOARD_USB2_C, VX_BOARD_USB2_D, VX_BOARD_USB2_E,
                                VX_BOARD_USB3_A, VX_BOARD_USB3_B, VX_BOARD_USB3_C, VX_BOARD_USB3_D,
                                VX_BOARD_GIGE_B, VX_BOARD_GIGE_C, VX_BOARD_GIGE_D, VX_BOARD_GIGE_E});
}

constexpr bool HasExtendedMemory(const BoardRecord& board) {
    constexpr int kBuiltWithout = 0x40;
    return IsOneOf(board.type, {VX_BOARD_USB3_A, VX_BOARD_USB3_D}) ||
           (board.type == VX_BOARD_USB3_C && (board.flags & kBuiltWithout) == 0);
}

}  // namespace acq
