// The camera's lookup table: 32 straight segments for each channel.
#include "camera/feature.h"
#include "camera/features/identity.h"
#include "sdk/quirks.h"

namespace sim {
namespace {

constexpr int kSegments = kLutPointCount / 2;
constexpr int kSegmentLength = (kFullScale + 1) / kSegments;

constexpr LutPoints Unchanged() {
    LutPoints points{};
    for (int i = 0; i < kLutPointCount; ++i) {
        const int boundary = (i + 1) / 2;
        points[i] = static_cast<double>(boundary) / kSegments;
    }
    return points;
}

/// One channel's points as levels, so that mapping a pixel needs no floating point.
class Curve {
public:
    explicit Curve(const LutPoints& points) {
        std::transform(points.begin(), points.end(), ends_.begin(), Level);
    }

    std::uint16_t operator()(std::uint16_t level) const {
        const int start = ends_[level / kSegmentLength * 2];
        const int end = ends_[level / kSegmentLength * 2 + 1];
        return static_cast<std::uint16_t>(start + (end - start) * (level % kSegmentLength) / kSegmentLength);
    }

private:
    std::array<std::uint16_t, kLutPointCount> ends_;
};

class LookupTable : public Feature {
public:
    explicit LookupTable(Camera& owner) : Feature(owner) {
        Setting("lut_mode", mode_);

        OfferedWhile([this] { return HasPresetLuts(Board()); });
        On(entry::vx_SetCameraLUT,
           [this](int mode, int count, const double* red, const double* green, const double* blue) {
               return Set(mode, count, {red, green, blue});
           });

        LeavesSettingsAlone();
        On(entry::vx_GetCameraLUT, [this](int mode, int count, double* red, double* green, double* blue) {
            return Report(mode, count, {red, green, blue});
        });
    }

    void OnInitialise() override { points_.fill(Unchanged()); }

    void Process(Picture& picture) const override {
        if (!(mode_ & VX_LUT_ON)) return;
        const Curve red(points_[0]), green(points_[1]), blue(points_[2]);
        for (Pixel& pixel : picture.pixels) {
            pixel = {red(pixel.red), green(pixel.green), blue(pixel.blue)};
            if (mode_ & VX_LUT_TO_GRAY) pixel = Gray(Luma(pixel));
        }
    }

private:
    template <class T>
    using Channels = std::array<T, 3>;

    BoardRecord Board() const { return camera.Get<Identity>().Board(); }

    Status Set(int mode, int count, Channels<const double*> given) {
        if (count != kLutPointCount || mode < 0) return RESULT_INVALID_PARAMETER;
        if (mode & VX_LUT_SET_POINTS) {
            if (!HasUserLut(Board())) return RESULT_NOT_SUPPORTED;
            if (std::count(given.begin(), given.end(), nullptr) > 0) return RESULT_INVALID_PARAMETER;
            for (std::size_t i = 0; i < given.size(); ++i) std::copy_n(given[i], count, points_[i].begin());
        }
        mode_ = mode;
        return RESULT_SUCCESS;
    }

    Status Report(int mode, int count, Channels<double*> wanted) const {
        if (mode != VX_LUT_GET_POINTS || count != kLutPointCount) return RESULT_INVALID_PARAMETER;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i]) std::copy(points_[i].begin(), points_[i].end(), wanted[i]);
        }
        return RESULT_SUCCESS;
    }

    int mode_ = VX_LUT_OFF;
    Channels<LutPoints> points_{};
};

const Fitted<LookupTable> fitted;

}  // namespace
}  // namespace sim
