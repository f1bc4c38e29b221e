// Result codes as the client reports them.
#pragma once

#include <string>

#include "standins/host/control.h"

namespace corvax {

/// Stands in for a success that left its count, a value or an image unwritten.
inline constexpr auto kIncompleteAnswer = static_cast<HostCode>(7003);

/// The plug-in turned the open request down.
inline constexpr auto kNoFreeInstance = static_cast<HostCode>(7004);

/// For example "5326 (ACQ_ERR_WRONG_VALUE)".
std::string Describe(HostCode code);

}  // namespace corvax
