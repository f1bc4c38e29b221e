// The tables between the SDK's numbers and the host's words and codes. They are built by the compiler, so
// loading and unloading have nothing to do for them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host/codes.h"
#include "host/keywords.h"
#include "sdk/persistent_memory.h"
#include "sdk/sequencer.h"
#include "sdk/status.h"
#include "sdk/test_images.h"

namespace acq {

/// A table in ascending order of its signed keys, which is the order of the value lists made from it.
template <class Key, std::size_t N>
constexpr Keywords<Key, N> NameTable(const Keyword<Key> (&rows)[N]) {
    Keywords<Key, N> table{std::to_array(rows)};
    std::sort(table.begin(), table.end(), [](auto left, auto right) { return left.code < right.code; });
    return table;
}

constexpr auto InitSdkErrorMap() {
    return std::to_array<std::pair<Status, HostCode>>({
        {RESULT_SUCCESS, ACQ_OK},
        {RESULT_INVALID_HANDLE, ACQ_ERR_SDK_STATUS_1},
        {RESULT_INVALID_PARAMETER, ACQ_ERR_WRONG_VALUE},
        {RESULT_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED},
        {RESULT_NOT_AVAILABLE, ACQ_ERR_NOT_SUPPORTED},
    });
}

// Applications spell "tigger" and "wegde" as these tables do, so they stay.

constexpr auto InitTriggerSourceNames() {
    return NameTable<int>({
        {"tigger_source_off", VX_SEQUENCER_TRIGGER_OFF},
        {"trigger_source_frame_end", VX_SEQUENCER_TRIGGER_FRAME_END},
    });
}

constexpr auto InitSequencerFeatureNames() {
    return NameTable<std::int64_t>({
        {"exposure", VX_SEQUENCER_EXPOSURE},
        {"gain", VX_SEQUENCER_GAIN},
        {"aoi_offset_x", VX_SEQUENCER_AOI_OFFSET_X},
        {"aoi_offset_y", VX_SEQUENCER_AOI_OFFSET_Y},
    });
}

constexpr auto InitTestImageNames() {
    return NameTable<int>({
        {"chess_pattern", VX_TEST_CHESS_PATTERN},
        {"none", VX_TEST_NONE},
        {"white", VX_TEST_WHITE},
        {"black", VX_TEST_BLACK},
        {"horizontal_grayscale", VX_TEST_HORIZONTAL_GRAYSCALE},
        {"vertical_grayscale", VX_TEST_VERTICAL_GRAYSCALE},
        {"diagonal_greyscale", VX_TEST_DIAGONAL_GRAYSCALE},
        {"wedge_gray", VX_TEST_WEDGE_GRAY},
        {"wegde_color", VX_TEST_WEDGE_COLOR},
        {"animated_wedge_gray", VX_TEST_ANIMATED_WEDGE_GRAY},
        {"animated_wedge_color", VX_TEST_ANIMATED_WEDGE_COLOR},
        {"color_bars1", VX_TEST_COLOR_BARS1},
        {"color_bars2", VX_TEST_COLOR_BARS2},
        {"gray_and_color_bars", VX_TEST_GRAY_AND_COLOR_BARS},
        {"animated_line", VX_TEST_ANIMATED_LINE},
        {"alternate_pattern", VX_TEST_ALTERNATE_PATTERN},
        {"variable_gray", VX_TEST_VARIABLE_GRAY},
        {"monochrome_horizontal_bars", VX_TEST_MONOCHROME_HORIZONTAL_BARS},
        {"monochrome_vertical_bars", VX_TEST_MONOCHROME_VERTICAL_BARS},
        {"coldpixel_grid", VX_TEST_COLDPIXEL_GRID},
        {"hotpixel_grid", VX_TEST_HOTPIXEL_GRID},
        {"variable_red_part", VX_TEST_VARIABLE_RED_PART},
        {"variable_green_part", VX_TEST_VARIABLE_GREEN_PART},
        {"variable_blue_part", VX_TEST_VARIABLE_BLUE_PART},
        {"wedge_gray_sensor", VX_TEST_WEDGE_GRAY_SENSOR},
        {"animated_wedge_gray_sensor", VX_TEST_ANIMATED_WEDGE_GRAY_SENSOR},
        {"ramping_pattern", VX_TEST_RAMPING_PATTERN},
    });
}

constexpr auto InitMemoryAreaNames() {
    return NameTable<int>({
        {"user", VX_MEMORY_USER},
        {"extended", VX_MEMORY_EXTENDED},
        {"protected", VX_MEMORY_PROTECTED},
    });
}

inline constexpr auto sdkErrorMap = InitSdkErrorMap();
inline constexpr auto triggerSourceNames = InitTriggerSourceNames();
inline constexpr auto sequencerFeatureNames = InitSequencerFeatureNames();
inline constexpr auto testImageNames = InitTestImageNames();
inline constexpr auto memoryAreaNames = InitMemoryAreaNames();

/// No table has this key, in either width.
inline constexpr int kNoKey = -1;

/// Unlike ConvertSdkError, this gives an invalid handle a code of its own.
constexpr HostCode TranslateSdkError(Status status, HostCode otherwise = ACQ_ERR_UNSPECIFIED) {
    for (const auto& [known, code] : sdkErrorMap) {
        if (known == status) return code;
    }
    return otherwise;
}

template <std::size_t N>
constexpr const char* FindNameByKey(int key, const Keywords<int, N>& table, const char* otherwise) {
    return table.TextOf(key, otherwise);
}

template <std::size_t N>
constexpr int FindKeyByName(std::string_view name, const Keywords<int, N>& table, int otherwise = kNoKey) {
    return table.CodeOf(name, Case::Exact).value_or(otherwise);
}

constexpr const char* FindSequencerFeatureName(std::int64_t key, const char* otherwise) {
    return sequencerFeatureNames.TextOf(key, otherwise);
}

constexpr std::int64_t FindSequencerFeatureKey(std::string_view name, std::int64_t otherwise = kNoKey) {
    return sequencerFeatureNames.CodeOf(name, Case::Exact).value_or(otherwise);
}

}  // namespace acq
