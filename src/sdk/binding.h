// The run-time binding of the camera SDK: one slot per entry point, and the vx_ functions that forward to
// them. A forwarding function whose entry point the installed SDK lacks answers RESULT_NOT_SUPPORTED.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/edition.h"
#include "platform/platform.h"
#include "sdk/commands.h"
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
#define COMMAND CALL
#define EXTENSION_CALL CALL
#include "sdk/entry_points.inc"
    Count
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

    template <EntryPoint Entry, class... Passed>
    Status Call(Passed... passed) const {
        const auto function = slots_[static_cast<std::size_t>(Entry)];
        return function ? reinterpret_cast<Status (*)(Passed...)>(function)(passed...) : RESULT_NOT_SUPPORTED;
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
inline constexpr void* kNoPointer = nullptr;

#define SLOT(name)
#define CALL(name, parameters, passed) \
    inline Status name parameters { return vexoDll.Call<EntryPoint::name> passed; }
#define COMMAND(name, Commands) \
    CALL(name, (CameraHandle camera, Commands command, void* data, int size), (camera, command, data, size))
#if SEQUENCER_EDITION
#define EXTENSION_CALL CALL
#else  // Declared for the discarded branch of an `if constexpr`; a real call does not link.
#define EXTENSION_CALL(name, parameters, passed) Status name parameters;
#endif
#include "sdk/entry_points.inc"

}  // namespace acq
