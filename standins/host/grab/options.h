// The command line of corvax-grab.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "standins/host/client/instance.h"

namespace corvax {

struct Setting {
    std::string name;
    Values values;
};

struct Options {
    bool help = false;
    Edition edition = Edition::Tolvane;
    OpenArguments open;
    std::vector<Setting> settings;

    std::optional<int> frames;
    bool asynchronous = false;
    std::string folder = "frames";

    bool listCameras = false;
    std::vector<std::string> gets;
    bool listParameters = false;

    /// Whoever only asks a question wants no files.
    int FramesToGrab() const;
    bool NeedsCamera() const;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws UsageError.
Options ParseOptions(std::span<const char* const> arguments);

std::string HelpText();

}  // namespace corvax
