// The wide dynamic range mode, which lifts the shadows and compresses the highlights.
#include "camera/feature.h"

namespace sim {
namespace {

class WideDynamicRange : public Feature {
public:
    explicit WideDynamicRange(Camera& owner) : Feature(owner) {
        Saved("wdr", enabled_);
        Capability(VX_CAN_WDR);
        Reads(DeviceFeature::GetWdrMode, enabled_);
        Writes(DeviceFeature::SetWdrMode, enabled_, kSwitch);
    }

    void Process(Picture& picture) const override {
        if (!enabled_) return;
        for (Pixel& pixel : picture.pixels) {
            for (const auto channel : kChannels) {
                const std::uint32_t headroom = kFullScale - pixel.*channel;
                pixel.*channel = static_cast<std::uint16_t>(kFullScale - headroom * headroom / kFullScale);
            }
        }
    }

private:
    bool enabled_ = false;
};

const Fitted<WideDynamicRange> fitted{Model::Mono};

}  // namespace
}  // namespace sim
