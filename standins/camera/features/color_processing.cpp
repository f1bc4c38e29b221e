// From raw sensor data to colours: colour model and temperature, colour correction and Bayer conversion.
#include "sdk/color_processing.h"

#include <map>

#include "camera/feature.h"

namespace sim {
namespace {

// Three independent features of the colour camera, acting at different stages. ColorModel scales
// red and blue in the sensor's response, Correction mixes the channels of a picture through a
// matrix, and Converters stores a choice for each colour mode without touching the picture. They
// share no fields, so a change to one leaves the others alone.
class ColorModel : public Feature {
public:
    explicit ColorModel(Camera& owner) : Feature(owner) {
        Trait("rgb_models", models_);
        Trait("color_temperature_range", temperatures_);
        Saved("rgb_model", model_);
        Saved("color_temperature", temperature_);

        Reads(ColorTemperature::GetModels, models_);
        Reads(ColorTemperature::GetModel, model_);
        Writes(ColorTemperature::SetModel, model_, [this] { return OneBitOf{models_}; });
        Reads(ColorTemperature::GetMinimum, temperatures_.minimum);
        Reads(ColorTemperature::GetMaximum, temperatures_.maximum);
        Reads(ColorTemperature::GetIncrement, temperatures_.increment);
        Reads(ColorTemperature::GetDefault, kSceneTemperature);
        Reads(ColorTemperature::Get, temperature_);
        Writes(ColorTemperature::Set, temperature_, temperatures_);
    }

    /// Told that the light is bluer than it is, the camera makes the picture too red.
    void Expose(Response& response) const override {
        // Without a colour model the temperature has no effect. The second test keeps the division
        // below away from zero.
        if (model_ == VX_RGB_NONE || temperature_ <= 0) return;
        // A setting of 6500 gives 1.3, so red grows by 30 percent and blue falls to about 77
        // percent. At 5000 both stay as they are. The cast prevents an integer division, which
        // would make this 1.
        const double excess = static_cast<double>(temperature_) / kSceneTemperature;
        response.red *= excess;
        response.blue /= excess;
    }

private:
    static constexpr int kSceneTemperature = 5000;

    int models_ =
        VX_RGB_SRGB_5000K | VX_RGB_SRGB_6500K | VX_RGB_CIE_NORM_E | VX_RGB_ECI_5000K | VX_RGB_ADOBE_6500K;
    Range<int> temperatures_{2200, 10'000, 1};
    int model_ = VX_RGB_SRGB_5000K;
    int temperature_ = kSceneTemperature;
};

/// Takes `share` of each of the other two channels out of every channel, and keeps grey as it is.
constexpr ColorMatrix Purifying(double share) {
    // Each row adds up to 1. A share of 0.1 gives 1.2, -0.1 and -0.1: grey 100 stays 120 - 10 - 10
    // = 100, while red 200 beside green and blue of 100 rises to 240 - 20 = 220.
    const double own = 1 + 2 * share;
    return {own, -share, -share, -share, own, -share, -share, -share, own};
}

class Correction : public Feature {
public:
    explicit Correction(Camera& owner) : Feature(owner) {
        Trait("color_corrections", supported_);
        Saved("color_correction", mode_);
        Saved("color_matrix", userMatrix_);

        constexpr auto correction = entry::vx_SetColorCorrection;
        Returns(correction, VX_GET_CURRENT, mode_);
        Returns(correction, VX_GET_SUPPORTED, supported_);
        On(correction, [this](int mode, const double*) {
            return Assign(mode_, mode, [this](int given) {
                // Off is tested apart from the supported corrections, so it can be chosen whatever
                // they are.
                return given == VX_CORRECTION_OFF || Allows(OneBitOf{supported_}, given);
            });
        });

        OfferedWhile([this] { return supported_ & VX_CORRECTION_USER; });
        // Loads the matrix without switching to it; the user correction has to be selected by its
        // own call. A null pointer is refused and leaves the old matrix in place, otherwise the
        // caller must supply kColorMatrixSize values.
        On(correction, VX_LOAD_CORRECTION_MATRIX, [this](int, const double* matrix) {
            if (matrix) std::copy_n(matrix, kColorMatrixSize, userMatrix_.begin());
            return SuccessIf(matrix != nullptr);
        });
    }

    // The three built-in corrections differ in strength alone: the larger the share, the further
    // colours move from grey. With correction off the picture passes unchanged.
    void Process(Picture& picture) const override {
        switch (mode_) {
            case VX_CORRECTION_ON: return Mix(picture, Purifying(0.1));
            case VX_CORRECTION_BG40: return Mix(picture, Purifying(0.15));
            case VX_CORRECTION_HQ: return Mix(picture, Purifying(0.2));
            case VX_CORRECTION_USER: return Mix(picture, userMatrix_);
            default: return;
        }
    }

private:
    int supported_ = VX_CORRECTION_ON | VX_CORRECTION_BG40 | VX_CORRECTION_HQ | VX_CORRECTION_USER;
    int mode_ = VX_CORRECTION_OFF;
    // A share of 0 gives the identity matrix, so the user correction changes nothing until a
    // matrix is loaded.
    ColorMatrix userMatrix_ = Purifying(0);
};

/// Each colour mode has its own converter. The scene is drawn in full colour, so they all give one picture.
class Converters : public Feature {
public:
    explicit Converters(Camera& owner) : Feature(owner) {
        Trait("color_converters", supported_);
        for (const int mode : kConvertedModes) {
            // The assignment creates the map entry and yields a reference to it. References into a
            // std::map stay valid while further modes are added.
            Saved("color_converter." + std::to_string(mode), byColorMode_[mode] = kStandard);
        }

        LeavesSettingsAlone();
        On(entry::vx_SetColorConverter, [this](int mode, int converter) -> Status {
            // Has to come before the lookup, because the map's index operator would add an entry
            // for an unknown mode.
            if (!byColorMode_.contains(mode)) return RESULT_INVALID_PARAMETER;
            return Assign(byColorMode_[mode], converter, OneBitOf{supported_});
        });
        On(entry::vx_GetColorConverter, [this](int mode, int* current, int* standard, int* supported) {
            if (!byColorMode_.contains(mode)) return RESULT_INVALID_PARAMETER;
            // Callers can pass null for the values they do not need.
            if (current) *current = byColorMode_[mode];
            if (standard) *standard = kStandard;
            if (supported) *supported = supported_;
            return RESULT_SUCCESS;
        });
    }

private:
    static constexpr int kStandard = VX_CONVERTER_3X3;

    /// All but the raw ones.
    static constexpr ColorMode kConvertedModes[] = {
        VX_COLOR_BGRA8,       VX_COLOR_BGR8,  VX_COLOR_BGR565, VX_COLOR_BGR555,
        VX_COLOR_BGRY8,       VX_COLOR_BGR10, VX_COLOR_BGR12,  VX_COLOR_BGR10_ALTERNATIVE,
        VX_COLOR_RGB8_PLANAR, VX_COLOR_GRAY8, VX_COLOR_GRAY10, VX_COLOR_GRAY12,
        VX_COLOR_GRAY16};

    int supported_ = VX_CONVERTER_SOFTWARE | VX_CONVERTER_3X3 | VX_CONVERTER_5X5 | VX_CONVERTER_HARDWARE |
                     VX_CONVERTER_2X2;
    std::map<int, int> byColorMode_;
};

// The model given here restricts the feature to colour cameras, and the same goes for the two
// below.
const Fitted<ColorModel> fittedModel{Model::Color};
const Fitted<Correction> fittedCorrection{Model::Color};
const Fitted<Converters> fittedConverters{Model::Color};

}  // namespace
}  // namespace sim
