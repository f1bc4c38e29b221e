// The run-time binding of the camera SDK: one slot per entry point, and the vx_ functions that forward to
// them. A forwarding function whose entry point the installed SDK lacks answers RESULT_NOT_SUPPORTED.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/edition.h"
#include "platform/platform.h"
#include "sdk/commands.h"
#include "sdk/prototypes.h"
#include "sdk/records.h"
#include "sdk/status.h"

#if SEQUENCER_EDITION
#define SEQUENCER_ONLY(...) __VA_ARGS__
#else
#define SEQUENCER_ONLY(...)
#endif

namespace acq {

enum class EntryPoint : std::size_t {
#define SLOT(name) name,
#define CALL(name, ...) name,
#define FIXED_CALL CALL
#define COMMAND CALL
#define EXTENSION_CALL CALL
#define FIXED_EXTENSION_CALL CALL
#include "sdk/entry_points.inc"
    Count
};

/// Whether the arguments reach the SDK unchanged in kind and value when they become the prototype's
/// parameters: each as in `Parameter p = {argument}`, which refuses 0 for a pointer and a double for an int.
template <class Prototype, class... Arguments>
concept Takes = requires(Prototype* function, Arguments... arguments) {
    function({arguments}...);
};

inline constexpr auto kEntryPointCount = static_cast<std::size_t>(EntryPoint::Count);
static_assert(kEntryPointCount == (edition::kSequencer ? 239 : 231));

/// Written only while the plug-in loads and unloads, so calls need no lock.
class CVexoDll {
public:
    constexpr CVexoDll() = default;
    virtual ~CVexoDll() { FreeDll(); }

    bool IsLoaded() const { return static_cast<bool>(moduleHandle); }
    bool LoadDll();
    void FreeDll();

    /// Binds every slot, or clears them all. False when the SDK lacks an entry point.
    bool ResolveFunctions(bool load);

    bool Offers(EntryPoint entry) const { return slots_[static_cast<std::size_t>(entry)] != nullptr; }

    /// Calls the entry point as `Prototype` declares it.
    template <EntryPoint Entry, class Prototype, class... Arguments>
    Status Call(Arguments... arguments) const requires Takes<Prototype, Arguments...> {
        const auto function = slots_[static_cast<std::size_t>(Entry)];
        return function ? reinterpret_cast<Prototype*>(function)(arguments...) : RESULT_NOT_SUPPORTED;
    }

private:
    std::array<platform::Library::Function, kEntryPointCount> slots_{};
    platform::Library moduleHandle;
};

/// Keeps the SDK loaded while it lives.
class SdkModuleGuard {
public:
    SdkModuleGuard();
    SdkModuleGuard(const SdkModuleGuard&) = delete;
    ~SdkModuleGuard();

    bool available() const { return available_; }

private:
    bool available_ = false;
};

// The front door defines these two, because it owns the order of loading and unloading.
extern CVexoDll vexoDll;
extern SdkModuleGuard sdkModuleGuard;

inline bool IsSdkAvailable() { return sdkModuleGuard.available(); }

/// Initialises the selected camera, one at a time. On success `camera` has become its handle.
Status InitCameraCounted(CameraHandle* camera);
Status ExitCameraCounted(CameraHandle camera);

template <class Record>
inline constexpr int kSizeOf = sizeof(Record);

#define SLOT(name)
#define CALL(name, parameters, passed) FIXED_CALL(name, parameters, parameters, passed)
#define FIXED_CALL(name, parameters, forwarded, passed) \
    inline Status name forwarded { return vexoDll.Call<EntryPoint::name, prototype::name> passed; }
#define COMMAND(name, Commands) \
    CALL(name, (CameraHandle camera, Commands command, void* data, int size), (camera, command, data, size))
#if SEQUENCER_EDITION
#define EXTENSION_CALL CALL
#define FIXED_EXTENSION_CALL FIXED_CALL
#else  // Declared for the discarded branch of an `if constexpr`; a real call does not link.
#define EXTENSION_CALL(name, parameters, passed) Status name parameters;
#define FIXED_EXTENSION_CALL(name, parameters, forwarded, passed) Status name forwarded;
#endif
#include "sdk/entry_points.inc"

}  // namespace acq
