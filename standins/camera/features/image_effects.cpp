// What changes the look of a finished picture: colour effects and edge enhancement.
#include "camera/feature.h"
#include "sdk/image_processing.h"

namespace sim {
namespace {

class Effects : public Feature {
public:
    explicit Effects(Camera& owner) : Feature(owner) {
        Saved("image_effect", effect_);
        Reads(DeviceFeature::GetImageEffect, effect_);
        Writes(DeviceFeature::SetImageEffect, effect_,
               OneOf(ImageEffect::None, ImageEffect::Sepia, ImageEffect::Monochrome, ImageEffect::Negative));
    }

    // effect_ holds one value, so at most one of the three branches changes the picture.
    void Process(Picture& picture) const override {
        constexpr ColorMatrix kSepia{0.39, 0.77, 0.19, 0.35, 0.69, 0.17, 0.27, 0.53, 0.13};
        if (effect_ == ImageEffect::Sepia) Mix(picture, kSepia);
        if (effect_ == ImageEffect::Monochrome) {
            for (Pixel& pixel : picture.pixels) pixel = Gray(Luma(pixel));
        }
        if (effect_ == ImageEffect::Negative) {
            for (Pixel& pixel : picture.pixels) {
                // Flipping these bits turns 0 into kFullScale and kFullScale into 0. A second pass
                // would restore the picture.
                for (const auto channel : kChannels) pixel.*channel ^= kFullScale;
            }
        }
    }

private:
    ImageEffect effect_ = ImageEffect::None;
};

class Edges : public Feature {
public:
    explicit Edges(Camera& owner) : Feature(owner) {
        Saved("edge_enhancement", level_);
        Keeps(entry::vx_SetEdgeEnhancement, level_, OneOf(VX_EDGES_OFF, VX_EDGES_STRONG, VX_EDGES_WEAK));
    }

    /// Overshoots at every step along a row.
    void Process(Picture& picture) const override {
        if (level_ == VX_EDGES_OFF) return;
        // The strong setting adds the whole step to a pixel, the weak one half of it. After a
        // neighbour of 100, a level of 140 becomes 180 or 160.
        const int damping = level_ == VX_EDGES_STRONG ? 1 : 2;
        for (int y = 0; y < picture.size.height; ++y) {
            // Goes from right to left so that the left neighbour still has its original level. In
            // the other direction each step would build on one already enhanced. Column 0 has no
            // left neighbour and stays as it is.
            for (int x = picture.size.width - 1; x > 0; --x) {
                for (const auto channel : kChannels) {
                    std::uint16_t& level = picture.At(x, y).*channel;
                    const int step = level - picture.At(x - 1, y).*channel;
                    // A falling step can go below zero, which would wrap around in 16 bits: 10
                    // after 50 gives -30 at the strong setting and is held at 0.
                    level = static_cast<std::uint16_t>(std::clamp(level + step / damping, 0, kFullScale));
                }
            }
        }
    }

private:
    int level_ = VX_EDGES_OFF;
};

const Fitted<Effects> fittedEffects{Model::Color};
const Fitted<Edges> fittedEdges;

}  // namespace
}  // namespace sim
