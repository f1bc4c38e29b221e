// The sensor's shutter. The mono camera has a choice of shutters and line scan; the colour camera has a
// rolling shutter whose rows can be started together.
#include "sdk/shutter.h"

#include "camera/feature.h"

namespace sim {
namespace {

class Shutter : public Feature {
public:
    explicit Shutter(Camera& owner) : Feature(owner) {
        const bool mono = camera.model == Model::Mono;
        hasGlobalStart_ = !mono;
        mode_ = mono ? VX_SHUTTER_GLOBAL : VX_SHUTTER_ROLLING;
        Trait("has_global_start", hasGlobalStart_);
        Saved("global_start", globalStart_);
        Saved("shutter_mode", mode_);
        Saved("linescan_mode", linescan_);

        Returns(entry::vx_SetGlobalShutter, VX_GET_GLOBAL_START_SUPPORTED, hasGlobalStart_);
        Returns(entry::vx_SetGlobalShutter, VX_GET_GLOBAL_START, globalStart_);
        On(entry::vx_SetGlobalShutter, [this](int on) {
            return Assign(globalStart_, on, Bits{hasGlobalStart_ ? VX_GLOBAL_START_ON : 0});
        });

        Capability(mono ? VX_SHUTTER_MODES : VX_CAN_ROLLING_SHUTTER);
        Reads(DeviceFeature::GetShutterMode, mode_);
        Writes(DeviceFeature::SetShutterMode, mode_,
               [this] { return OneBitOf{camera.capabilities & VX_SHUTTER_MODES}; });

        if (!mono) return;
        Capability(VX_CAN_LINESCAN_MODE);
        Reads(DeviceFeature::GetLinescanMode, linescan_);
        Writes(DeviceFeature::SetLinescanMode, linescan_, OneOf(VX_LINESCAN_OFF, VX_LINESCAN_ON));
    }

private:
    bool hasGlobalStart_;
    bool globalStart_ = false;
    int mode_;
    int linescan_ = VX_LINESCAN_OFF;
};

const Fitted<Shutter> fitted;

}  // namespace
}  // namespace sim
