// Calls that reach an older SDK through the functions it had instead.
#pragma once

#include <optional>
#include <string>

#include "sdk/commands.h"
#include "sdk/status.h"

namespace acq {

/// vx_AOI, or what comes closest in an SDK without it. The older form marks an absolute position with a
/// bit of its own, which is added to the caller's values.
Status AOIWithLegacyFallback(CameraHandle camera, Aoi command, void* values, int size);

/// A name that the SDK cannot take is refused with RESULT_INVALID_PARAMETER. It is never cut, which would
/// name another file.
Status LoadParameterFile(CameraHandle camera, const char* file);
Status SaveParameterFile(CameraHandle camera, const char* file);

/// The wide form in which the SDK takes file names; none when the current locale cannot convert `text`.
std::optional<std::wstring> Widened(const char* text);

}  // namespace acq
