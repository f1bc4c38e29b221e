// Where the camera driver is installed.
#pragma once

#include <string>

namespace acq {

/// As the registry has it. Empty where it says nothing.
std::string FindDriverLocation();

}  // namespace acq
