// Messages for the user. They are printed on request only, and no result depends on them.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace acq {

inline constexpr std::size_t kMaxMessageLength = 1023;

/// The parameter "show_internal_errors".
inline std::atomic<bool> showInternalErrors{false};

/// What printf would print, however long.
PLATFORM_PRINTF(1, 2) std::string Formatted(const char* format, ...);

/// Hands a message to the host when showInternalErrors or the host's HDoLowError asks for messages.
PLATFORM_PRINTF(1, 2) void PrintError(const char* format, ...);

/// Produces no output: a place for a breakpoint, and a running commentary for whoever sets one.
PLATFORM_PRINTF(1, 2) void DebugTrace(const char* format, ...);

}  // namespace acq
