// The SDK as a whole: the connected cameras, their handles, and the gate that every call passes.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <tuple>
#include <vector>

#include "camera/camera.h"
#include "camera/clock.h"
#include "camera/component.h"
#include "camera/journal.h"

namespace sim {

/// The version of this generation of the library.
extern const int kLibraryVersion;

/// The lock of the SDK comes before that of a camera. These members take the locks themselves.
class Sdk {
public:
    static Sdk& Instance();

    void Reset();
    int Plug(Model model);
    void RemoveAll();
    void EnterBenchmarkMode();
    Resources Held();

    /// Null when there is none.
    Camera* ByDeviceId(int deviceId);
    Camera* ByHandle(CameraHandle handle) const;

    /// What serves the calls that name no camera, and has the SDK's properties.
    Unit& library() { return library_; }

    int version() const { return version_; }
    Status Initialise(CameraHandle* selection);
    Status Exit(CameraHandle handle);

    /// The gate: overrides, records and checks a call, and has `perform` carry it out. Only what an
    /// Override's hook throws reaches the caller.
    template <class Perform, class... Passed>
    Status Pass(Function function, const Camera* camera, Perform perform, const Passed&... passed) {
        const std::array<Argument, sizeof...(Passed)> arguments{Describe(passed)...};
        const auto checked = [&]() -> Status {
            const bool valid =
                std::all_of(arguments.begin(), arguments.end(), [](auto& a) { return a.valid; });
            return valid ? perform() : RESULT_INVALID_PARAMETER;
        };
        bool inHook = false;
        try {
            if (!journal.interested()) return checked();
            return journal.Observe(function, camera ? camera->deviceId : kSdk, arguments, std::ref(checked),
                                   inHook);
        } catch (const std::bad_alloc&) {
            if (inHook) throw;
            return RESULT_FAILURE;
        }
    }

    Journal journal;

private:
    class Roster;

    Sdk();
    ~Sdk();

    Status Open(Camera& camera, bool secondAttempt, CameraHandle* handle);
    void Close(CameraHandle handle);

    std::atomic<int> version_;  // Asked for in every grab, so it needs no lock.
    bool instant_ = false;
    std::vector<std::unique_ptr<Camera>> cameras_;
    std::vector<std::unique_ptr<Camera>> removed_;  // A call may still be on its way into one of these.
    std::array<std::atomic<Camera*>, kCameraTableSize> byHandle_{};
    Unit library_;
    std::vector<std::unique_ptr<Component>> components_;
    Clock clock_;
};

}  // namespace sim
