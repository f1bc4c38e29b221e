// The time-out that the SDK keeps for each camera.
#include "sdk/timeout.h"

#include "camera/feature.h"

namespace sim {
namespace {

class Timeout : public Feature {
public:
    explicit Timeout(Camera& owner) : Feature(owner) {
        constexpr int kOnlyKind = 0;
        Setting("api_timeout", timeout_);

        LeavesSettingsAlone();
        On(entry::vx_SetTimeout, [this](int kind, int timeout) {
            return kind == kOnlyKind ? Assign(timeout_, timeout, IsSdkTimeout) : RESULT_INVALID_PARAMETER;
        });
        On(entry::vx_GetTimeout, [this](int kind, int* timeout) {
            if (kind == kOnlyKind) *timeout = timeout_;
            return SuccessIf(kind == kOnlyKind);
        });
    }

private:
    int timeout_ = VX_TIMEOUT_DEFAULT;
};

const Fitted<Timeout> fitted;

}  // namespace
}  // namespace sim
