// Assembling, initialising and exiting a camera.
#include "camera/camera.h"

#include <utility>

#include "camera/feature.h"

namespace sim {

// Being local to the function, the list is built on the first call, so code that runs during
// static initialisation can add entries in whatever order its files come.
std::vector<CatalogEntry>& FeatureCatalog() {
    static std::vector<CatalogEntry> catalog;
    return catalog;
}

Camera::Camera(Model kind, int id, Clock& sdkClock)
    : model(kind), deviceId(id), clock(sdkClock), byCatalogIndex_(FeatureCatalog().size()) {
    for (std::size_t index = 0; index < byCatalogIndex_.size(); ++index) {
        if (Feature* feature = Provide(index)) features_.push_back(feature);
    }
    Changed();
}

Camera::~Camera() = default;

// Builds on first request, which lets a feature's constructor fetch another that the constructor's
// loop has yet to reach. Constructors must not ask for each other in a circle.
Feature* Camera::Provide(std::size_t index) {
    auto& feature = byCatalogIndex_[index];
    if (!feature) {
        const CatalogEntry& entry = FeatureCatalog()[index];
        if (entry.only.value_or(model) == model) feature = entry.make(*this);
    }
    return feature.get();
}

// Takes closed-camera values aside, restores defaults, runs the hooks, then writes those values
// back. With default 0 and 12 set while closed, the hooks see 0 and the camera ends at 12; the
// next initialisation gives 0.
void Camera::Initialise(CameraHandle handle) {
    std::vector<std::pair<Property*, Value>> presets;
    for (auto& [name, property] : properties_) {
        if (!property.initial) continue;
        if (std::exchange(property.preset, false)) presets.emplace_back(&property, property.read());
        property.write(*property.initial);
    }
    handle_ = handle;
    Tell(&Feature::OnInitialise);
    for (const auto& [property, value] : presets) property->write(value);
    Changed();
}

void Camera::Exit() {
    handle_.reset();
    Tell(&Feature::OnExit);
    WakeWaiters();
}

bool Camera::Write(std::string_view name, const Value& value) {
    if (!Unit::Write(name, value)) return false;
    properties_.find(name)->second.preset = !handle_;
    return true;
}

void Camera::Changed() {
    ++revision_;
    Tell(&Feature::OnChange);
}

}  // namespace sim
