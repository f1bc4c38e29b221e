// When an image was captured, as the SDK reports it.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/platform.h"
#include "sdk/records.h"

namespace acq {

constexpr std::chrono::local_days DateOf(const CaptureTime& time) {
    return std::chrono::local_days(std::chrono::year(time.year) / time.month / time.day);
}

/// 1 January is day 1.
constexpr int DayOfYear(const CaptureTime& time) {
    // The difference is 0 on 1 January, hence the one added. For 1 March 2024 it is 31 + 29 = 60,
    // which gives day 61.
    return static_cast<int>((DateOf(time) - DateOf({.year = time.year, .month = 1, .day = 1})).count()) + 1;
}

// Both times are local, so a change of the local clock between capture and call shifts the age,
// which can even be negative.
inline std::int64_t AgeInMilliseconds(const CaptureTime& time) {
    using namespace std::chrono;
    const platform::LocalTime captured = DateOf(time) + hours(time.hour) + minutes(time.minute) +
                                         seconds(time.second) + milliseconds(time.millisecond);
    return (platform::LocalNow() - captured).count();
}

}  // namespace acq
