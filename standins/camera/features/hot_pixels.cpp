// The correction of the sensor's hot pixels, in both generations of the SDK.
#include "camera/feature.h"
#include "sdk/image_processing.h"

namespace sim {
namespace {

class HotPixels : public Feature {
public:
    explicit HotPixels(Camera& owner) : Feature(owner) {
        Trait("hot_pixel_count", count_);
        Saved("hot_pixel_mode", mode_);

        LeavesSettingsAlone();  // They are too faint to show at any exposure that is simulated.
        Does(HotPixel::Disable, [this] { return Switch(HotPixel::Disable); });
        Does(HotPixel::Enable, [this] { return Switch(HotPixel::Enable); });
        Reads(HotPixel::GetMode, mode_);
        Reads(HotPixel::GetCount, count_);

        On(entry::vx_SetBadPixelCorrection, [this](HotPixel command, int) { return Switch(command); });
        Returns(entry::vx_SetBadPixelCorrection, HotPixel::GetMode, mode_);
        Returns(entry::vx_SetBadPixelCorrectionTable, VX_GET_BAD_PIXEL_COUNT, count_);
    }

private:
    Status Switch(HotPixel command) {
        return Assign(mode_, command, OneOf(HotPixel::Disable, HotPixel::Enable));
    }

    int count_ = 3;
    int mode_ = VX_HOT_PIXELS_OFF;
};

const Fitted<HotPixels> fitted;

}  // namespace
}  // namespace sim
