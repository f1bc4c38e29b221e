// The LED on the back of the earliest USB boards.
#include "camera/feature.h"
#include "sdk/digital_io.h"

namespace sim {
namespace {

class RearLight : public Feature {
public:
    explicit RearLight(Camera& owner) : Feature(owner) {
        Setting("rear_led", lit_);

        LeavesSettingsAlone();
        OfferedWhile(
            [this] { return Allows(OneOf(VX_BOARD_USB2_A, VX_BOARD_USB2_B), camera.Number("board_type")); });
        Returns(entry::vx_SetLED, VX_GET_CURRENT, lit_);
        On(entry::vx_SetLED,
           [this](int mode) { return Assign(lit_, mode == VX_REAR_LED_TOGGLE ? !lit_ : mode, kSwitch); });
    }

private:
    bool lit_ = false;
};

const Fitted<RearLight> fitted;

}  // namespace
}  // namespace sim
