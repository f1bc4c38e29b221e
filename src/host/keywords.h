// Tables between a parameter's keywords and the camera's codes. One table serves set, get and value list.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "host/text.h"

namespace acq {

template <class Code>
struct Keyword {
    const char* text;
    Code code;
};

/// Several keywords may share a code; the first is then the one that is answered.
template <class Code, std::size_t N>
struct Keywords : std::array<Keyword<Code>, N> {
    constexpr std::optional<Code> CodeOf(std::string_view wanted, Case rule) const {
        for (const auto& [text, code] : *this) {
            if (Equals(wanted, text, rule)) return code;
        }
        return std::nullopt;
    }

    constexpr const char* TextOf(Code wanted, const char* otherwise = nullptr) const {
        for (const auto& [text, code] : *this) {
            if (code == wanted) return text;
        }
        return otherwise;
    }
};

/// constexpr auto kModes = KeywordsFor<Mode>({{"off", Mode::Off}, {"manual", Mode::Manual}});
template <class Code, std::size_t N>
constexpr Keywords<Code, N> KeywordsFor(const Keyword<Code> (&entries)[N]) {
    return {std::to_array(entries)};
}

// A switch is a 32-bit word to the SDK, so these yield ints that can be sent as they are.
inline constexpr int kOff = 0;
inline constexpr int kOn = 1;

inline constexpr auto kEnableDisable = KeywordsFor<int>({{"enable", kOn}, {"disable", kOff}});
inline constexpr auto kTrueFalse = KeywordsFor<int>({{"true", kOn}, {"false", kOff}});

/// The older switches take either pair.
inline constexpr auto kAnySwitch =
    KeywordsFor<int>({{"enable", kOn}, {"disable", kOff}, {"true", kOn}, {"false", kOff}});

constexpr const char* EnableOrDisable(bool on) { return on ? "enable" : "disable"; }
constexpr const char* TrueOrFalse(bool on) { return on ? "true" : "false"; }

}  // namespace acq
