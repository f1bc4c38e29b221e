// The settings of the SDK as a whole. They hold for every camera, and outlast all of them.
#include "sdk/configuration.h"

#include "camera/feature.h"

namespace sim {
namespace {

class SdkConfiguration : public SdkFeature {
public:
    explicit SdkConfiguration(Unit& sdk) : SdkFeature(sdk) {
        Trait("configuration_capabilities", capabilities_);
        Trait("openmp", openMp_);
        Trait("image_memory_compatibility", imageMemoryCompatibility_);

        Reads(Configuration::GetCapabilities, capabilities_);
        Reads(Configuration::GetImageMemoryCompatibility, imageMemoryCompatibility_);
        Writes(Configuration::SetImageMemoryCompatibility, imageMemoryCompatibility_, kSwitch);

        OfferedWhile([this] { return capabilities_ & VX_CAN_SWITCH_OPENMP; });
        Reads(Configuration::GetOpenMp, openMp_);
        Writes(Configuration::SetOpenMp, openMp_, kSwitch);
    }

private:
    int capabilities_ = VX_CAN_SWITCH_OPENMP;
    int openMp_ = 1;
    int imageMemoryCompatibility_ = 0;
};

const Fitted<SdkConfiguration> fitted;

}  // namespace
}  // namespace sim
