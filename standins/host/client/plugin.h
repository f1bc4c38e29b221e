// A loaded and registered acquisition plug-in.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "standins/host/client/value.h"

namespace corvax {

enum class Edition { Tolvane, Brisolt };

/// "tolvane" or "brisolt".
const char* NameOf(Edition edition);

/// The folder of the running program.
std::string ProgramFolder();

/// The edition's file beside the running program.
std::string PathOf(Edition edition);

enum class Query {
    Ports = 0,
    CameraTypes = 1,
    General = 2,
    Defaults = 3,
    Parameters = 4,
    Cameras = 5,
    Revision = 6,
    Fields = 8,
    BitsPerChannel = 9,
    ColorSpaces = 10,
    ExternalTrigger = 11,
    Devices = 12,
    ReadOnlyParameters = 13,
    WriteOnlyParameters = 14,
    HorizontalResolutions = 19,
    VerticalResolutions = 20,
    HiddenParameters = 22,
    Generic = 23,
};

struct Information : Reply {
    std::optional<std::string> description;  ///< None when the plug-in wrote none.
    bool hasArray = false;                   ///< A query without values answers a null array.
    int abandonedBlocks = 0;                 ///< Host memory that a failed query left to the host.
};

/// Unloads when it ends, which its instances must not outlive.
class Plugin {
public:
    using Entry = HostCode (*)(acq::ProcId, acq::AcqClass*);

    /// Loads the file and calls FGInit. Throws std::runtime_error when either fails.
    explicit Plugin(const std::string& path);
    explicit Plugin(Edition edition) : Plugin(PathOf(edition)) {}

    Information Ask(Query query) const;

    acq::AcqClass& record() const { return *record_; }
    Entry entry() const { return entry_; }

private:
    friend class Instance;

    // The record outlives the library, which holds its address.
    std::unique_ptr<acq::AcqClass> record_;
    acq::platform::Library library_;
    Entry entry_ = nullptr;
    std::mutex openAndClose_;  // An open request reserves nothing, so opens and closes take turns.
};

}  // namespace corvax
