// The base of every camera feature. A feature is one file in features/, which ends by fitting it:
//
//     class Gamma : public Feature {
//     public:
//         explicit Gamma(Camera& owner) : Feature(owner) {
//             Saved("gamma", percent_);
//             Keeps(entry::vx_SetGamma, percent_, Range<int>{1, 1000, 1});
//         }
//         void Process(Picture& picture) const override { ... }
//
//     private:
//         int percent_ = 100;
//     };
//
//     const Fitted<Gamma> fitted;  // Or fitted{Model::Color}, for one model only.
//
// component.h has the declarations. Handlers and hooks all run under the camera's lock.
#pragma once

#include <concepts>

#include "camera/camera.h"
#include "camera/component.h"
#include "camera/picture.h"

namespace sim {

/// What a frame carries besides its pixels.
struct Frame {
    std::uint64_t number;
    std::uint64_t deviceTimestamp;  ///< In tenths of a microsecond since the camera was initialised.
    CaptureTime time;
};

class Feature : public Component {
public:
    // The camera's life

    /// After the settings have been restored: for state that is no property, or whose default is not fixed.
    virtual void OnInitialise() {}
    virtual void OnExit() {}

    /// After any setting may have changed: the place to follow another feature's state.
    virtual void OnChange() {}

    /// After a parameter file has replaced the saved settings. False rejects the file.
    virtual bool OnLoad() { return true; }

    /// At a trigger. It is missed when no capture was waiting for it.
    virtual void OnTrigger(bool /*missed*/) {}

    /// Before a frame is drawn. A feature that changes the picture here calls camera.Changed().
    virtual void OnFrame(Frame&) {}

    /// While any feature says so, no frame comes.
    virtual bool SuspendsCapture() const { return false; }

    virtual void Account(Resources&) const {}

    // The stages of a picture, in their order. They run only after a change.

    /// Multiplies how far the sensor is reduced to the field.
    virtual void Reduce(Reduction&) const {}

    /// Gives the field another size than the reduced sensor has.
    virtual void Extend(Size& /*field*/) const {}

    /// Reads other columns or rows than those of the AOI.
    virtual void Select(Readout&) const {}

    /// Flips or magnifies what was selected.
    virtual void Transform(Readout&) const {}

    virtual void Expose(Response&) const {}

    /// Paints over the scene.
    virtual void Replace(Picture&) const {}

    virtual void Process(Picture&) const {}

protected:
    explicit Feature(Camera& owner) : Component(owner), camera(owner) {}

    /// Sets DeviceCapability bits. The calls declared after this are offered while the camera has one of
    /// them.
    void Capability(int bits) {
        camera.capabilities |= bits;
        OfferedWhile([this, bits] { return camera.capabilities & bits; });
    }

    Camera& camera;
};

/// The base of what belongs to the SDK as a whole. It is constructed from a Unit&, and fitted like a feature.
class SdkFeature : public Component {
protected:
    using Component::Component;
};

using SdkFeatureFactory = std::unique_ptr<Component> (*)(Unit&);
std::vector<SdkFeatureFactory>& SdkFeatureCatalog();

/// An object of this type at namespace scope builds the feature into the cameras, or into the SDK.
template <class F>
struct Fitted {
    explicit Fitted(std::optional<Model> only = std::nullopt) {
        if constexpr (std::derived_from<F, Feature>) {
            catalogIndex<F> = FeatureCatalog().size();
            FeatureCatalog().push_back({only, [](Camera& camera) -> std::unique_ptr<Feature> {
                                            return std::make_unique<F>(camera);
                                        }});
        } else {
            SdkFeatureCatalog().push_back(
                [](Unit& sdk) -> std::unique_ptr<Component> { return std::make_unique<F>(sdk); });
        }
    }
};

}  // namespace sim
