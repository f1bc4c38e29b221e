// The SDK's numbers for the camera's temperature.
#pragma once

namespace acq {

/// The unit of DeviceInfoRecord::temperature, in degrees Celsius.
inline constexpr double kTemperatureStep = 0.0625;

enum class TemperatureStatus : int { Normal = 0, Warning = 1, Critical = 2 };

}  // namespace acq
