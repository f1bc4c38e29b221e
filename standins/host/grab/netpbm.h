// Frames as PGM and PPM files.
#pragma once

#include <filesystem>
#include <vector>

#include "standins/host/client/frame.h"

namespace corvax {

/// Writes the first three channels as STEM.ppm, or a lone one as STEM.pgm; any further channel N goes to
/// STEM-N.pgm. Answers the files written, and throws when one cannot be.
std::vector<std::filesystem::path> WriteFrame(const Frame& frame, const std::filesystem::path& stem);

}  // namespace corvax
