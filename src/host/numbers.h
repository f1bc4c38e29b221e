// Arithmetic on numbers that come from the host or the camera, where nothing may wrap.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

namespace acq {

inline constexpr int kIntMin = std::numeric_limits<int>::min();
inline constexpr int kIntMax = std::numeric_limits<int>::max();

constexpr bool IsOneOf(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

/// The nearest int.
constexpr int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, kIntMin, kIntMax));
}

/// The number as an int, if one holds it.
constexpr std::optional<int> Narrowed(std::int64_t value) {
    if (value < kIntMin || value > kIntMax) return std::nullopt;
    return static_cast<int>(value);
}

/// The number without its fraction, if an int holds it.
constexpr std::optional<int> Truncated(double value) {
    if (!(value > kIntMin - 1.0 && value < kIntMax + 1.0)) return std::nullopt;
    return static_cast<int>(value);
}

/// The nearest int toward zero. Not-a-number counts as the largest.
constexpr int TruncatedOrNearest(double value) {
    return Truncated(value).value_or(value < 0 ? kIntMin : kIntMax);
}

}  // namespace acq
