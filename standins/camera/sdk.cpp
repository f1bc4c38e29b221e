// Connecting, listing, opening and closing cameras.
#include "camera/sdk.h"

#include "camera/feature.h"
#include "camera/features/identity.h"

namespace sim {

std::vector<SdkFeatureFactory>& SdkFeatureCatalog() {
    static std::vector<SdkFeatureFactory> catalog;
    return catalog;
}

/// The list of the connected cameras.
class Sdk::Roster : public Component {
public:
    explicit Roster(Sdk& sdk) : Component(sdk.library_), sdk_(sdk) {
        Reports(entry::vx_GetNumberOfCameras, [this] { return static_cast<int>(Entries().size()); });
        On(entry::vx_GetCameraList, [this](CameraListHead* list) { return Fill(*list); });
    }

private:
    std::vector<CameraListEntry> Entries() const {
        std::vector<CameraListEntry> entries;
        for (const auto& camera : sdk_.cameras_) {
            const std::lock_guard lock(camera->mutex);
            const Identity& identity = camera->Get<Identity>();
            if (identity.connected) entries.push_back(identity.ListEntry());
        }
        return entries;
    }

    /// The head says how many entries there is room for, and afterwards how many cameras there are.
    Status Fill(CameraListHead& list) const {
        const auto entries = Entries();
        const std::size_t room = std::min<std::size_t>(list.count, entries.size());
        if (room > 0) std::memcpy(&list + 1, entries.data(), room * sizeof(CameraListEntry));
        list.count = static_cast<std::uint32_t>(entries.size());
        return RESULT_SUCCESS;
    }

    Sdk& sdk_;
};

Sdk::Sdk() { Reset(); }
Sdk::~Sdk() = default;

Sdk& Sdk::Instance() {
    static Sdk sdk;
    return sdk;
}

void Sdk::Reset() {
    RemoveAll();
    journal.ClearOverrides();
    journal.ClearLog();
    journal.SetRecording(true);
    {
        const std::lock_guard lock(library_.mutex);
        version_ = kLibraryVersion;
        instant_ = false;
        library_.Clear();
        library_.Add("version", {.read = [this] { return Value(static_cast<double>(version_)); },
                                 .write =
                                     [this](const Value& value) {
                                         const double* number = std::get_if<double>(&value);
                                         if (number) version_ = static_cast<int>(*number);
                                         return number != nullptr;
                                     }});
        components_.clear();
        components_.push_back(std::make_unique<Roster>(*this));
        for (const auto make : SdkFeatureCatalog()) components_.push_back(make(library_));
    }
    Plug(Model::Mono);
    Plug(Model::Color);
}

int Sdk::Plug(Model model) {
    const std::lock_guard lock(library_.mutex);
    const int deviceId = static_cast<int>(cameras_.size()) + 1;
    cameras_.push_back(std::make_unique<Camera>(model, deviceId, clock_));
    cameras_.back()->instant = instant_;
    return deviceId;
}

void Sdk::RemoveAll() {
    const std::lock_guard lock(library_.mutex);
    for (CameraHandle handle = 0; handle < kCameraTableSize; ++handle) {
        if (ByHandle(handle)) Close(handle);
    }
    removed_ = std::exchange(cameras_, {});
}

void Sdk::EnterBenchmarkMode() {
    journal.SetRecording(false);
    const std::lock_guard lock(library_.mutex);
    instant_ = true;
    for (const auto& camera : cameras_) {
        const std::lock_guard cameraLock(camera->mutex);
        camera->instant = true;
    }
}

Resources Sdk::Held() {
    const std::lock_guard lock(library_.mutex);
    Resources resources;
    for (const auto& camera : cameras_) {
        const std::lock_guard cameraLock(camera->mutex);
        if (camera->handle()) ++resources.openCameras;
        camera->Tell(&Feature::Account, resources);
    }
    return resources;
}

Camera* Sdk::ByDeviceId(int deviceId) {
    const std::lock_guard lock(library_.mutex);
    return deviceId >= 1 && deviceId <= std::ssize(cameras_) ? cameras_[deviceId - 1].get() : nullptr;
}

Camera* Sdk::ByHandle(CameraHandle handle) const {
    return handle >= 0 && handle < kCameraTableSize ? byHandle_[handle].load() : nullptr;
}

Status Sdk::Initialise(CameraHandle* selection) {
    const bool secondAttempt = (*selection & VX_SECOND_ATTEMPT) != 0;
    const CameraHandle wanted = *selection & ~VX_SECOND_ATTEMPT;

    const std::lock_guard lock(library_.mutex);
    Status status = RESULT_INVALID_HANDLE;
    for (const auto& camera : cameras_) {
        const std::lock_guard cameraLock(camera->mutex);
        const Identity& identity = camera->Get<Identity>();
        if (!identity.AnswersTo(wanted)) continue;
        if (!identity.InUse()) return Open(*camera, secondAttempt, selection);
        status = RESULT_CAMERA_IN_USE;
    }
    return status;
}

Status Sdk::Open(Camera& camera, bool secondAttempt, CameraHandle* handle) {
    if (camera.Get<Identity>().needsSecondAttempt && !secondAttempt) return RESULT_RETRY_INIT;

    // The device ID where that is free, so that a log reads easily.
    for (int step = 0; step < kCameraTableSize; ++step) {
        const CameraHandle candidate = (camera.deviceId + step) % kCameraTableSize;
        if (ByHandle(candidate)) continue;
        camera.Initialise(candidate);
        byHandle_[candidate] = &camera;
        *handle = candidate;
        return RESULT_SUCCESS;
    }
    return RESULT_INIT_REFUSED_FIRST;
}

Status Sdk::Exit(CameraHandle handle) {
    const std::lock_guard lock(library_.mutex);
    if (!ByHandle(handle)) return RESULT_INVALID_HANDLE;
    Close(handle);
    return RESULT_SUCCESS;
}

void Sdk::Close(CameraHandle handle) {
    {
        Camera& camera = *byHandle_[handle].exchange(nullptr);
        const std::lock_guard lock(camera.mutex);
        camera.Exit();
    }
    // The thread goes with the last camera, because Windows cannot join it while the library unloads.
    if (std::none_of(byHandle_.begin(), byHandle_.end(), [](auto& open) { return open.load() != nullptr; })) {
        clock_.Stop();
    }
}

}  // namespace sim
