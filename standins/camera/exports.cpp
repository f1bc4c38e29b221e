// The functions that the library exports. Compiled once for each generation of the SDK.
#include <type_traits>

#include "camera/sdk.h"
#include "platform/platform.h"
#include "sdk/prototypes.h"

namespace sim {

// Carries each exported C function to the one Sdk object. The functions generated from
// entry_points.inc go through ToSdk or ToCamera, which wrap the work in a `perform` closure and
// hand it to Sdk::Pass. That closure locks the unit's mutex, and Serve then gives the unit the
// arguments as one untyped tuple. Initialising, exiting and the version call are written by hand
// and go to the Sdk without taking a unit's lock here.
const int kLibraryVersion = OLDER_GENERATION ? SdkVersion(3, 70, 0) : SdkVersion(4, 90, 0);

namespace {

// Chosen for a call that has no arguments after the handle.
std::optional<int> FirstOf() { return std::nullopt; }

// For (640, 480) this gives 640. A pointer or a double in first place gives no value.
template <class First, class... Rest>
std::optional<int> FirstOf([[maybe_unused]] const First& first, const Rest&...) {
    // The test must be `if constexpr`, because the cast would not compile for a pointer.
    if constexpr (std::is_integral_v<First> || std::is_enum_v<First>) return static_cast<int>(first);
    return std::nullopt;
}

template <class... Parameters, class... Passed>
Status Serve(Unit& unit, Entry<Status(Parameters...)> entry, const Passed&... passed) {
    // The tuple has the declared parameter types, not those deduced from the call, so that whoever
    // receives the untyped pointer can cast it back to exactly this type. It is a local and must
    // not be kept after the call.
    const std::tuple<Parameters...> arguments{passed...};
    return unit.Serve(entry.function, FirstOf(passed...), &arguments);
}

template <class Signature, class... Passed>
Status ToSdk(Entry<Signature> entry, const Passed&... passed) {
    Sdk& sdk = Sdk::Instance();
    const auto perform = [&] {
        // The lock is taken inside the closure, so Pass itself is entered without it.
        const std::lock_guard lock(sdk.library().mutex);
        return Serve(sdk.library(), entry, passed...);
    };
    return sdk.Pass(entry.function, nullptr, perform, passed...);
}

// Whether a call accepts only the handle of an open camera, or a device id marked with
// VX_BY_DEVICE_ID as well.
enum class Reach { OpenCamera, AnyDevice };

template <class Signature, class... Passed>
Status ToCamera(Reach reach, CameraHandle handle, Entry<Signature> entry, const Passed&... passed) {
    Sdk& sdk = Sdk::Instance();
    const bool byDeviceId = reach == Reach::AnyDevice && (handle & VX_BY_DEVICE_ID) != 0;
    // A camera that is not found stays null until `perform` runs, so that the failed call still
    // goes through Pass.
    Camera* camera = byDeviceId ? sdk.ByDeviceId(handle & ~VX_BY_DEVICE_ID) : sdk.ByHandle(handle);
    const auto perform = [&]() -> Status {
        if (!camera) return RESULT_INVALID_HANDLE;
        const std::lock_guard lock(camera->mutex);
        // The lookup ran before the lock was held, so the camera is tested again under it. A
        // device id needs only a connected camera, while a handle must still be the one the camera
        // has now.
        const bool reached = byDeviceId ? camera->Number("connected") != 0 : camera->handle() == handle;
        return reached ? Serve(*camera, entry, passed...) : RESULT_INVALID_HANDLE;
    };
    return sdk.Pass(entry.function, camera, perform, passed...);
}

Status Initialise(Function function, CameraHandle* selection) {
    Sdk& sdk = Sdk::Instance();
    const auto perform = [&] { return sdk.Initialise(selection); };
    return sdk.Pass(function, nullptr, perform, selection);
}

Status Exit(Function function, CameraHandle handle) {
    Sdk& sdk = Sdk::Instance();
    // Sdk::Exit gets the handle rather than the camera found here, which serves only Pass.
    return sdk.Pass(function, sdk.ByHandle(handle), [&] { return sdk.Exit(handle); });
}

}  // namespace

#define EXPORT extern "C" PLATFORM_EXPORT
#ifdef _WIN32
#define EXPORT_NAMELESS extern "C"  // Left to ordinals.def.
#else
#define EXPORT_NAMELESS EXPORT
#endif

#if OLDER_GENERATION
// The newer entry points vanish from the older generation, both here and among the generated
// functions.
#define NEWER(...)
#else
#define NEWER(...) __VA_ARGS__
#endif

EXPORT int vx_GetDLLVersion() {
    Sdk& sdk = Sdk::Instance();
    return sdk.Pass(Function::vx_GetDLLVersion, nullptr, [&] { return sdk.version(); });
}

// clang-format off
EXPORT Status vx_InitBoard(CameraHandle* camera, void*) { return Initialise(Function::vx_InitBoard, camera); }
EXPORT Status vx_ExitBoard(CameraHandle camera) { return Exit(Function::vx_ExitBoard, camera); }
NEWER(EXPORT Status vx_InitCamera(CameraHandle* camera, void*) { return Initialise(Function::vx_InitCamera, camera); })
NEWER(EXPORT Status vx_ExitCamera(CameraHandle camera) { return Exit(Function::vx_ExitCamera, camera); })

#define MORE(...) __VA_OPT__(,) __VA_ARGS__
#define TO_CAMERA(reach, name, parameters, passed) \
    Status name(CameraHandle camera MORE parameters) { return ToCamera(reach, camera, entry::name MORE passed); }
#define NAMELESS(...) EXPORT_NAMELESS TO_CAMERA(Reach::OpenCamera, __VA_ARGS__)
#define CAMERA(...) EXPORT TO_CAMERA(Reach::OpenCamera, __VA_ARGS__)
#define DEVICE(...) EXPORT TO_CAMERA(Reach::AnyDevice, __VA_ARGS__)
#define SDK(name, parameters, passed) EXPORT Status name parameters { return ToSdk(entry::name MORE passed); }
#define CUSTOM(name)
#define ROUTE(...)
#include "camera/entry_points.inc"
// clang-format on

// Each export has the very type that the plug-in calls it through, or the library does not build.
#define CHECKED(name, ...) \
    static_assert(std::is_same_v<decltype(name), acq::prototype::name>, #name " differs from its prototype");
#define CAMERA CHECKED
#define DEVICE CHECKED
#define NAMELESS(...)  // Imported by the plug-in itself.
#define SDK CHECKED
#define CUSTOM CHECKED
#define ROUTE(...)
#if OLDER_GENERATION
#define NEWER(...)
#else
#define NEWER(...) __VA_ARGS__
#endif
#include "camera/entry_points.inc"
#undef CHECKED

}  // namespace sim
