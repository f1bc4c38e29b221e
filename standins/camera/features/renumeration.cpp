// Leaving the bus and coming back, which the simulated camera does in no time.
#include "camera/feature.h"
#include "sdk/configuration.h"

namespace sim {
namespace {

class Renumerator : public Feature {
public:
    explicit Renumerator(Camera& owner) : Feature(owner) {
        Trait("renumerations", count_);

        LeavesSettingsAlone();
        On(entry::vx_Renumerate, [this](int mode) {
            if (!Allows(OneOf(VX_RENUMERATE_BY_CAMERA, VX_RENUMERATE_BY_HOST), mode)) {
                return RESULT_INVALID_PARAMETER;
            }
            ++count_;
            return RESULT_SUCCESS;
        });
    }

private:
    int count_ = 0;
};

const Fitted<Renumerator> fitted;

}  // namespace
}  // namespace sim
