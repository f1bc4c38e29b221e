// One simulated camera: the features of its model, and whether it is open.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "camera/unit.h"

namespace sim {

class Camera;
class Clock;
class Feature;

struct CatalogEntry {
    std::optional<Model> only;
    std::unique_ptr<Feature> (*make)(Camera&);
};

/// Every feature that was fitted. Complete once the library has loaded.
std::vector<CatalogEntry>& FeatureCatalog();

template <class F>
inline std::size_t catalogIndex = 0;

class Camera final : public Unit {
public:
    Camera(Model kind, int id, Clock& sdkClock);
    ~Camera() override;

    /// Another feature; null when this model lacks it. A feature's constructor may ask too.
    template <class F>
    F* Find() {
        return static_cast<F*>(Provide(catalogIndex<F>));
    }

    /// A feature that this model is known to have.
    template <class F>
    F& Get() {
        return *Find<F>();
    }

    const std::vector<Feature*>& features() const { return features_; }

    /// Calls a hook of every feature.
    template <class Hook, class... Arguments>
    void Tell(Hook hook, Arguments&&... arguments) {
        for (Feature* feature : features_) (feature->*hook)(arguments...);
    }

    /// Empty while the camera is closed.
    std::optional<CameraHandle> handle() const { return handle_; }

    void Initialise(CameraHandle handle);
    void Exit();

    bool Write(std::string_view name, const Value& value) override;
    void Changed() override;

    /// Grows whenever a setting may have changed.
    std::uint64_t revision() const { return revision_; }

    const Model model;
    const int deviceId;
    Clock& clock;
    int capabilities = 0;  ///< DeviceCapability bits.
    bool instant = false;  ///< For benchmarks: captures complete at once, and draw nothing.

private:
    Feature* Provide(std::size_t index);

    std::vector<std::unique_ptr<Feature>> byCatalogIndex_;
    std::vector<Feature*> features_;
    std::optional<CameraHandle> handle_;
    std::uint64_t revision_ = 0;
};

}  // namespace sim
