// The sensor's test images, which take the place of the scene.
#include "sdk/test_images.h"

#include <bit>

#include "camera/feature.h"

namespace sim {
namespace {

constexpr int kGrayImages = VX_TEST_WHITE | VX_TEST_BLACK | VX_TEST_HORIZONTAL_GRAYSCALE |
                            VX_TEST_VERTICAL_GRAYSCALE | VX_TEST_VARIABLE_GRAY | VX_TEST_CHESS_PATTERN;
constexpr int kColorImages = VX_TEST_COLOR_BARS1;

/// From 0 to 255, and on from 0 again.
constexpr Pixel GrayLevel(int level) { return Gray(static_cast<std::uint16_t>((level & 0xff) * 0x101)); }

constexpr std::uint16_t FullIf(int on) { return on ? kFullScale : 0; }

class TestImages : public Feature {
public:
    explicit TestImages(Camera& owner)
        : Feature(owner), supported_(kGrayImages | (camera.model == Model::Color ? kColorImages : 0)) {
        Trait("test_images", supported_);
        Setting("test_image", image_);
        Setting("test_image_value", value_);

        Reports(entry::vx_GetSupportedTestImages, supported_);
        On(entry::vx_SetSensorTestImage, [this](int image, int value) {
            if (!Offers(image) || !Allows(RangeOf(image), value)) return RESULT_INVALID_PARAMETER;
            image_ = image;
            value_ = value;
            return RESULT_SUCCESS;
        });

        LeavesSettingsAlone();
        On(entry::vx_GetTestImageValueRange, [this](int image, int* minimum, int* maximum) {
            *minimum = RangeOf(image).minimum;
            *maximum = RangeOf(image).maximum;
            return SuccessIf(Offers(image));
        });
    }

    void Replace(Picture& picture) const override {
        if (image_ == VX_TEST_NONE) return;
        for (int y = 0; y < picture.size.height; ++y) {
            for (int x = 0; x < picture.size.width; ++x) picture.At(x, y) = PixelAt(x, y, picture.size);
        }
    }

private:
    static Range<int> RangeOf(int image) { return {0, image == VX_TEST_VARIABLE_GRAY ? 255 : 0, 1}; }

    bool Offers(int image) const {
        return Allows(Bits{supported_}, image) && std::popcount(static_cast<unsigned>(image)) <= 1;
    }

    Pixel PixelAt(int x, int y, Size size) const {
        constexpr int kSquare = 8;
        const int bar = 8 * x / size.width;
        switch (image_) {
            case VX_TEST_WHITE: return Gray(kFullScale);
            case VX_TEST_HORIZONTAL_GRAYSCALE: return GrayLevel(x);
            case VX_TEST_VERTICAL_GRAYSCALE: return GrayLevel(y);
            case VX_TEST_VARIABLE_GRAY: return GrayLevel(value_);
            case VX_TEST_CHESS_PATTERN: return Gray(FullIf((x / kSquare + y / kSquare) % 2));
            case VX_TEST_COLOR_BARS1: return {FullIf(bar & 1), FullIf(bar & 2), FullIf(bar & 4)};
            default: return Gray(0);
        }
    }

    int supported_;
    int image_ = VX_TEST_NONE;
    int value_ = 0;
};

const Fitted<TestImages> fitted;

}  // namespace
}  // namespace sim
