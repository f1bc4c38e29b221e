// Loading and unloading the camera SDK, and the count of the cameras that it holds open for us.
#include "sdk/binding.h"

#include <atomic>
#include <mutex>
#include <new>
#include <optional>

#include "host/lifetime.h"

namespace acq {
namespace {

constexpr std::array<const char*, kEntryPointCount> kEntryPointNames{
#define SLOT(name) #name,
#define CALL(name, ...) #name,
#define FIXED_CALL CALL
#define COMMAND CALL
#define EXTENSION_CALL CALL
#define FIXED_EXTENSION_CALL CALL
#include "sdk/entry_points.inc"
};

// A slip in an argument list of entry_points.inc does not compile, rather than change a call's binary form.
template <EntryPoint Entry, class Prototype, class... Arguments>
concept Callable = requires(const CVexoDll& dll, Arguments... arguments) {
    dll.Call<Entry, Prototype>(arguments...);
};
using ActSeqBuf = prototype::vx_GetActSeqBuf;
static_assert(Callable<EntryPoint::vx_GetActSeqBuf, ActSeqBuf, CameraHandle, int*, char**, std::nullptr_t>);
static_assert(!Callable<EntryPoint::vx_GetActSeqBuf, ActSeqBuf, CameraHandle, int*, char**, int>,
              "0 for a pointer");
static_assert(!Callable<EntryPoint::vx_GetActSeqBuf, ActSeqBuf, CameraHandle, int*, char**, void*>,
              "a pointer of another type");
static_assert(!Callable<EntryPoint::vx_GetActSeqBuf, ActSeqBuf, CameraHandle, int*, char**>, "one too few");
using SetFrameRate = prototype::vx_SetFrameRate;
static_assert(Callable<EntryPoint::vx_SetFrameRate, SetFrameRate, CameraHandle, double, double*>);
static_assert(!Callable<EntryPoint::vx_SetFrameRate, SetFrameRate, CameraHandle, int, double*>,
              "an int for a double");
using SetGamma = prototype::vx_SetGamma;
static_assert(Callable<EntryPoint::vx_SetGamma, SetGamma, CameraHandle, int>);
static_assert(!Callable<EntryPoint::vx_SetGamma, SetGamma, CameraHandle, double>, "a double for an int");
static_assert(!Callable<EntryPoint::vx_SetGamma, SetGamma, CameraHandle, unsigned>, "another range");

constinit std::atomic<int> openCameraCount{0};
constinit Lasting<std::optional<std::mutex>> sdkInitLock;

void InitializeSdkLock() { sdkInitLock->emplace(); }
void EnterSdkLock() { (*sdkInitLock)->lock(); }
void LeaveSdkLock() { (*sdkInitLock)->unlock(); }
void DeleteSdkLock() { sdkInitLock->reset(); }

bool LoadSdk() {
    if (vexoDll.IsLoaded() || !vexoDll.LoadDll()) return false;
    openCameraCount = 0;
    InitializeSdkLock();
    return true;
}

void UnloadSdk() {
    if (openCameraCount > 0 || !vexoDll.IsLoaded()) return;
    DeleteSdkLock();
    vexoDll.FreeDll();
}

}  // namespace

bool CVexoDll::LoadDll() {
    try {
        moduleHandle = platform::Library::Load(edition::kSdkLibrary);
    } catch (const std::bad_alloc&) {  // Nobody can catch for us while the plug-in loads.
        return false;
    }
    if (IsLoaded()) ResolveFunctions(true);
    return IsLoaded();
}

void CVexoDll::FreeDll() {
    ResolveFunctions(false);
    moduleHandle = {};
}

bool CVexoDll::ResolveFunctions(bool load) {
    bool complete = true;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        slots_[slot] = load ? moduleHandle.Find(kEntryPointNames[slot]) : nullptr;
        if (load && !slots_[slot]) complete = false;
    }
    return complete;
}

SdkModuleGuard::SdkModuleGuard() : available_(LoadSdk()) {}

SdkModuleGuard::~SdkModuleGuard() {
    available_ = false;
    UnloadSdk();
}

Status InitCameraCounted(CameraHandle* camera) {
    EnterSdkLock();
    const ScopeExit leave(LeaveSdkLock);
    Status status = vx_InitCamera(camera);
    if (status == RESULT_NOT_SUPPORTED) status = vx_InitBoard(camera);
    if (status == RESULT_SUCCESS) ++openCameraCount;
    return status;
}

Status ExitCameraCounted(CameraHandle camera) {
    Status status = vx_ExitCamera(camera);
    if (status == RESULT_NOT_SUPPORTED) status = vx_ExitBoard(camera);
    if (status == RESULT_SUCCESS) --openCameraCount;
    return status;
}

}  // namespace acq
