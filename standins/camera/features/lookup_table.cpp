// The camera's lookup table: 32 straight segments for each channel, given point by point or as a preset.
#include "camera/feature.h"
#include "camera/features/identity.h"
#include "camera/features/imager.h"
#include "sdk/image_processing.h"
#include "sdk/quirks.h"

namespace sim {
namespace {

// Each segment owns two neighbouring points, its start and its end. Adjacent segments share none,
// so a table given by the user may jump from one segment to the next.
constexpr int kSegments = kLutPointCount / 2;
constexpr int kSegmentLength = (kFullScale + 1) / kSegments;

template <class T>
using Channels = std::array<T, 3>;

/// A channel's outputs for black, middle grey and white. It runs straight in between.
struct Bend {
    double low;
    double middle;
    double high;
};

constexpr Bend kUnchanged{0, 0.5, 1};
constexpr Bend kInverted{1, 0.5, 0};
constexpr Bend kDark{0, 0, 0};
constexpr Bend kEarly{0, 1, 1};
constexpr Bend kLate{0, 0, 1};
constexpr Bend kPeak{0, 1, 0};
constexpr Bend kFading{1, 0, 0};

struct Preset {
    LutPreset bit;
    Channels<Bend> bends;
};

constexpr Preset kPresets[] = {
    {VX_LUT_IDENTITY, {kUnchanged, kUnchanged, kUnchanged}},
    {VX_LUT_NEGATIVE, {kInverted, kInverted, kInverted}},
    {VX_LUT_GLOW1, {kEarly, kUnchanged, kLate}},
    {VX_LUT_GLOW2, {kEarly, kLate, kDark}},
    {VX_LUT_ASTRO1, {kLate, kUnchanged, kEarly}},
    {VX_LUT_RAINBOW1, {kLate, kPeak, kFading}},
    {VX_LUT_MAP1, {kUnchanged, kEarly, kFading}},
    {VX_LUT_COLD_HOT, {kUnchanged, kDark, kInverted}},
    {VX_LUT_SEPIC, {Bend{0, 0.65, 1}, kUnchanged, Bend{0, 0.35, 0.8}}},
    {VX_LUT_ONLY_RED, {kUnchanged, kDark, kDark}},
    {VX_LUT_ONLY_GREEN, {kDark, kUnchanged, kDark}},
    {VX_LUT_ONLY_BLUE, {kDark, kDark, kUnchanged}},
};

// Samples a bend at both ends of each segment. Points 0, 1, 2, 3 lie on boundaries 0, 1, 1, 2, so
// a segment starts where the one before it ended and a preset has no jumps.
constexpr LutPoints PointsOf(Bend bend) {
    LutPoints points{};
    for (int i = 0; i < kLutPointCount; ++i) {
        const int boundary = (i + 1) / 2;
        // Runs from -1 at black through 0 at the middle to 1 at white. For kEarly, point 15 lies
        // on boundary 8 of 32, which gives -0.5; the slope is 1 - 0, so the output is 1 - 0.5 =
        // 0.5.
        const double fromMiddle = 2.0 * boundary / kSegments - 1;
        const double slope = fromMiddle < 0 ? bend.middle - bend.low : bend.high - bend.middle;
        points[i] = bend.middle + fromMiddle * slope;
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
        // The level must not exceed kFullScale, or the index runs past the last pair of points.
        const int start = ends_[level / kSegmentLength * 2];
        const int end = ends_[level / kSegmentLength * 2 + 1];
        // The arithmetic is in signed int, so a falling segment works too: from 100 to 20, halfway
        // along, gives 100 - 40 = 60. It multiplies before it divides, as the fraction alone would
        // round to 0.
        return static_cast<std::uint16_t>(start + (end - start) * (level % kSegmentLength) / kSegmentLength);
    }

private:
    std::array<std::uint16_t, kLutPointCount> ends_;
};

// The mode and the points are kept apart. Switching the table off and on again without a preset or
// new points brings back the points that were set last.
class LookupTable : public Feature {
public:
    explicit LookupTable(Camera& owner) : Feature(owner) {
        Setting("lut_mode", mode_);
        Saved("raw_with_lut", withRaw_);

        OfferedWhile([this] { return HasPresetLuts(Board()); });
        On(entry::vx_SetCameraLUT,
           [this](int mode, int count, const double* red, const double* green, const double* blue) {
               return Set(mode, count, {red, green, blue});
           });
        Reads(DeviceFeature::GetRawWithLut, withRaw_);
        Writes(DeviceFeature::SetRawWithLut, withRaw_, kSwitch);

        LeavesSettingsAlone();
        On(entry::vx_GetCameraLUT, [this](int mode, int count, double* red, double* green, double* blue) {
            return Report(mode, count, {red, green, blue});
        });
    }

    void OnInitialise() override { points_.fill(PointsOf(kUnchanged)); }

    void Process(Picture& picture) const override {
        // Raw images pass unchanged unless withRaw_ asks for the table.
        if (!(mode_ & VX_LUT_ON) || (IsRaw() && !withRaw_)) return;
        // The curves are built once per picture, which keeps the conversion from floating point
        // out of the pixel loop.
        const Curve red(points_[0]), green(points_[1]), blue(points_[2]);
        for (Pixel& pixel : picture.pixels) {
            pixel = {red(pixel.red), green(pixel.green), blue(pixel.blue)};
            // Grey is formed after the curves, so the luma is that of the mapped colours and not
            // of the original ones.
            if (mode_ & VX_LUT_TO_GRAY) pixel = Gray(Luma(pixel));
        }
    }

private:
    bool IsRaw() const {
        return IsOneOf(camera.Get<Imager>().colorMode,
                       {VX_COLOR_RAW8, VX_COLOR_RAW10, VX_COLOR_RAW12, VX_COLOR_RAW16});
    }

    BoardRecord Board() const { return camera.Get<Identity>().Board(); }

    // Each refusal comes before the first change to points_ or mode_, so a failed call leaves the
    // table as it was. Keep new checks above the copying.
    Status Set(int mode, int count, Channels<const double*> given) {
        if (count != kLutPointCount || mode < 0) return RESULT_INVALID_PARAMETER;
        if ((mode & VX_LUT_TO_GRAY) && !HasUserLut(Board())) return RESULT_NOT_SUPPORTED;
        // A preset wins over given points, and the three pointers are then ignored and may be
        // null. With neither bit group set, just the mode changes.
        if (mode & VX_LUT_PRESETS) {
            if (!FormPreset(mode & VX_LUT_PRESETS)) return RESULT_INVALID_PARAMETER;
        } else if (mode & VX_LUT_SET_POINTS) {
            if (!HasUserLut(Board())) return RESULT_NOT_SUPPORTED;
            if (std::count(given.begin(), given.end(), nullptr) > 0) return RESULT_INVALID_PARAMETER;
            for (std::size_t i = 0; i < given.size(); ++i) std::copy_n(given[i], count, points_[i].begin());
        }
        mode_ = mode;
        return RESULT_SUCCESS;
    }

    bool FormPreset(int bit) {
        for (const Preset& preset : kPresets) {
            // The whole masked value must equal one entry, so a combination of presets that is not
            // in the table is refused.
            if (preset.bit != bit) continue;
            std::transform(preset.bends.begin(), preset.bends.end(), points_.begin(), PointsOf);
            return true;
        }
        return false;
    }

    Status Report(int mode, int count, Channels<double*> wanted) const {
        if (mode != VX_LUT_GET_POINTS || count != kLutPointCount) return RESULT_INVALID_PARAMETER;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            // A null channel is skipped, so a caller can ask for one or two channels alone.
            if (wanted[i]) std::copy(points_[i].begin(), points_[i].end(), wanted[i]);
        }
        return RESULT_SUCCESS;
    }

    int mode_ = VX_LUT_OFF;
    bool withRaw_ = false;
    Channels<LutPoints> points_{};
};

const Fitted<LookupTable> fitted;

}  // namespace
}  // namespace sim
