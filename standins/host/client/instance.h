// One camera, opened through a plug-in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standins/host/client/frame.h"
#include "standins/host/client/plugin.h"

namespace corvax {

/// What is left out takes the plug-in's default.
struct OpenArguments {
    std::optional<int> horizontalResolution;
    std::optional<int> verticalResolution;
    std::optional<int> imageWidth;
    std::optional<int> imageHeight;
    std::optional<int> startRow;
    std::optional<int> startColumn;
    std::optional<int> field;
    std::optional<int> bitsPerChannel;
    std::optional<std::string> colorSpace;
    Values generic = {-1};  ///< A lone -1 is how hosts say "none".
    std::optional<bool> externalTrigger;
    std::optional<std::string> cameraType;
    std::optional<std::string> device;
    std::optional<int> port;
    std::optional<int> inputLine;
};

/// Three tables of one length.
struct Lut {
    std::vector<int> red;
    std::vector<int> green;
    std::vector<int> blue;
};

struct LutReply : Lut {
    HostCode code = acq::ACQ_OK;
    int count = kUnwrittenCount;
};

struct CallbackReply {
    HostCode code = acq::ACQ_OK;
    acq::AcqCallback function = nullptr;
    void* context = nullptr;
};

/// A maximum age, in milliseconds, that no image reaches.
inline constexpr double kAnyAge = 1e9;

/// Closes when it ends. Between Open and Close several threads may call at once, to abort a grab, say.
/// A call on an instance that is not open throws std::logic_error.
class Instance {
public:
    explicit Instance(Plugin& plugin) : plugin_(plugin) {}
    Instance(const Instance&) = delete;
    ~Instance();

    HostCode Open(const OpenArguments& arguments = {});

    /// The instance is gone whatever the result. Closing it again does nothing.
    HostCode Close();
    bool IsOpen() const { return entry_ != nullptr; }

    Frame Grab();
    HostCode GrabStart(double maxAge = kAnyAge);
    Frame GrabAsync(double maxAge = kAnyAge);

    // These reuse the frame's memory, and allocate nothing while the image size stays the same.
    HostCode GrabInto(Frame& frame);
    HostCode GrabAsyncInto(Frame& frame, double maxAge = kAnyAge);

    /// Without values the plug-in gets a null array.
    HostCode Set(const std::string& name, const Values& values);
    Reply Get(const std::string& name);

    HostCode SetLut(const Lut& lut);
    LutReply GetLut();

    HostCode SetCallback(const char* type, acq::AcqCallback function, void* context);
    CallbackReply GetCallback(const char* type);

    /// The proc_id of every SetCallback, which a plug-in may hand to the callback later.
    acq::ProcId callbackOperator() { return callbackOperator_.id(); }

    /// Holds the open arguments as the plug-in wrote them back.
    acq::AcqInstance& record() { return *record_; }

    /// Its place in the class record's table of instances; null while it is closed.
    acq::AcqInstance** entry() const { return entry_; }

private:
    const acq::AcqClass& Callbacks() const;

    Plugin& plugin_;
    std::unique_ptr<acq::AcqInstance> record_ = std::make_unique<acq::AcqInstance>();
    acq::AcqInstance** entry_ = nullptr;
    Values generic_;
    std::vector<acq::Hcpar> genericRecords_;
    Operator callbackOperator_;
};

}  // namespace corvax
