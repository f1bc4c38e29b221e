// The front door: the one export, the boundary that every callback passes, and the order of load and unload.
#include <new>

#include "acquisition/close.h"
#include "acquisition/events.h"
#include "acquisition/grab.h"
#include "acquisition/lut.h"
#include "acquisition/open.h"
#include "acquisition/slots.h"
#include "parameters/dispatch.h"
#include "parameters/information.h"
#include "parameters/tables.h"

namespace acq {
namespace {

/// No exception reaches the host.
template <auto Callback, class... Passed>
HostCode Guarded(Passed... passed) noexcept {
    try {
        return Callback(passed...);
    } catch (const std::bad_alloc&) {
        return ACQ_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return ACQ_ERR_UNSPECIFIED;
    }
}

/// For the callbacks that take an open instance for granted.
template <auto Callback, class... Passed>
HostCode GuardedIfOpen(ProcId proc_id, AcqInstance* fginst, Passed... passed) noexcept {
    return IsOpen(fginst) ? Guarded<Callback, ProcId, AcqInstance&>(proc_id, *fginst, passed...)
                          : ACQ_ERR_WRONG_TYPE;
}

HostCode LoadTables() {
    InitParameterTables();
    return ACQ_OK;
}

/// What stands on the SDK: built after it is loaded, and gone before it is unloaded.
struct UpperFloors {
    const HostCode built = Guarded<LoadTables>();

    ~UpperFloors() {
        DeleteAllEventWatchers();
        DestroyParameterTables();
    }
};

void InstallCallbacks(AcqClass& fgclass) {
    fgclass.open_request = FGOpenRequest;
    fgclass.open = Guarded<FGOpen>;
    fgclass.close = GuardedIfOpen<FGClose>;
    fgclass.grab = GuardedIfOpen<FGGrab>;
    fgclass.grab_start = GuardedIfOpen<FGGrabStart>;
    fgclass.grab_async = GuardedIfOpen<FGGrabAsync>;
    fgclass.info = Guarded<FGInfo>;
    fgclass.set_param = Guarded<FGSetParam>;
    fgclass.get_param = Guarded<FGGetParam>;
    fgclass.set_lut = GuardedIfOpen<FGSetLut>;
    fgclass.get_lut = GuardedIfOpen<FGGetLut>;
    fgclass.set_callback = GuardedIfOpen<FGSetCallback>;
    fgclass.get_callback = GuardedIfOpen<FGGetCallback>;
}

void WriteDefaults(OpenParameters& defaults) {
    constexpr int kProgressiveScan = 5;
    defaults.horizontal_resolution = 1;
    defaults.vertical_resolution = 1;
    defaults.image_width = 0;
    defaults.image_height = 0;
    defaults.start_row = 0;
    defaults.start_column = 0;
    defaults.field = kProgressiveScan;
    defaults.bits_per_channel = 8;
    StoreText(defaults.color_space, "default");
    defaults.generic_default = 0;
    defaults.external_trigger = 0;
    StoreText(defaults.camera_type, "default");
    StoreText(defaults.device, "0");
    defaults.port = 0;
    defaults.input_line = 0;
}

}  // namespace

// Loading constructs these from the top down; unloading destroys them from the bottom up.
constinit CVexoDll vexoDll;
SdkModuleGuard sdkModuleGuard;
static const UpperFloors upperFloors;

/// The host calls this once, before anything else. It succeeds without the SDK too.
extern "C" PLATFORM_EXPORT HostCode FGInit(ProcId, AcqClass* fgclass) noexcept {
    if (!fgclass) return ACQ_ERR_WRONG_TYPE;
    RETURN_IF_FAILED(upperFloors.built);

    ClearSlots();
    fgClass = fgclass;
    fgclass->class_version = edition::kClassVersion;
    fgclass->header_byte = 1;
    fgclass->header_int = 0;
    fgclass->instance_limit = kMaxInstances;
    InstallCallbacks(*fgclass);
    WriteDefaults(fgclass->defaults);
    ClearCameraErrors();
    return ACQ_OK;
}

}  // namespace acq
