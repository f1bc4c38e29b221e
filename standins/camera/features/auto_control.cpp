// The mono camera has the plain controls for exposure and gain; the colour camera has all there are.
#include "camera/features/auto_control.h"

namespace sim {
namespace {

const Fitted<AutoInfo> fitted;

}  // namespace

AutoInfo::AutoInfo(Camera& owner) : Feature(owner) {
    record.capabilities = VX_AUTO_EXPOSURE | VX_AUTO_GAIN;
    if (camera.model == Model::Color) {
        record.capabilities |= VX_AUTO_SECOND_EXPOSURE | VX_AUTO_SECOND_GAIN | VX_AUTO_GAIN_AND_EXPOSURE |
                               VX_AUTO_WHITE_BALANCE | VX_AUTO_SECOND_WHITE_BALANCE |
                               VX_AUTO_CONTRAST_CORRECTION | VX_AUTO_BACKLIGHT_COMPENSATION;
        record.referenceAreas =
            VX_AREA_AVERAGE | VX_AREA_WEIGHTED | VX_AREA_SPOT | VX_AREA_PORTRAIT | VX_AREA_LANDSCAPE;
        record.antiFlickerModes = VX_FLICKER_AUTOMATIC | VX_FLICKER_50_HZ | VX_FLICKER_60_HZ;
    }
    Trait("auto_capabilities", record.capabilities);
    Trait("reference_areas", record.referenceAreas);
    Trait("anti_flicker_modes", record.antiFlickerModes);
    Reports(entry::vx_GetAutoInfo, record);
}

}  // namespace sim
