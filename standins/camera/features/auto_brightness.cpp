// The automatic brightness control. The scene's light never changes, so it settles within one frame.
#include "camera/features/auto_control.h"
#include "camera/features/exposure.h"
#include "camera/features/gain.h"

namespace sim {
namespace {

// Works out the exposure time and the master gain before each frame is drawn, directly from the
// reference value, with no measuring of the picture. The constructor ties each member to the
// parameters that set and get it. The switches then decide in OnFrame which of the two values is
// steered, and the two limits bound them. The speed, the frame rate switch and the modes are kept
// for the caller, but OnFrame does not use them.
class AutoBrightness : public AutoControl {
public:
    explicit AutoBrightness(Camera& owner) : AutoControl(owner) {
        using enum AutoParameter;
        Switch("auto_exposure", exposure_, SetAutoExposure, GetAutoExposure, VX_AUTO_EXPOSURE);
        Switch("auto_frame_rate", frameRate_, SetAutoFrameRate, GetAutoFrameRate, VX_AUTO_EXPOSURE);
        Switch("auto_gain", gain_, SetAutoGain, GetAutoGain, VX_AUTO_GAIN);
        Switch("second_auto_exposure", secondExposure_, SetSecondAutoExposure, GetSecondAutoExposure,
               VX_AUTO_SECOND_EXPOSURE);
        Switch("second_auto_gain", secondGain_, SetSecondAutoGain, GetSecondAutoGain, VX_AUTO_SECOND_GAIN);
        Switch("auto_gain_and_exposure", combined_, SetAutoGainAndExposure, GetAutoGainAndExposure,
               VX_AUTO_GAIN_AND_EXPOSURE);

        // The declarations below depend on this condition, so their order matters.
        OfferedWith(VX_AUTO_EXPOSURE | VX_AUTO_GAIN);
        Adjustable("auto_reference", reference_, SetReference, GetReference,
                   Range<double>{0, VX_MAXIMUM_AUTO_REFERENCE, 1});
        Adjustable("auto_speed", speed_, SetSpeed, GetSpeed, kSpeeds);
        Adjustable("auto_gain_limit", gainLimit_, SetMaximumGain, GetMaximumGain,
                   Range<double>{0, VX_MAXIMUM_GAIN, 1});
        Adjustable("auto_exposure_limit", exposureLimit_, SetMaximumExposure, GetMaximumExposure,
                   [this](double time) { return Allows(camera.Get<ExposureTime>().Times(), time); });
        // Comes last because the conditions set in there would otherwise apply to the declarations
        // above.
        DeclareModes();
    }

    /// Exposure comes first, and gain makes up for what that may not reach.
    void OnFrame(Frame&) override {
        auto& exposure = camera.Get<ExposureTime>();
        // A reference, so the assignment below changes the Gain feature's own value.
        double& percent = camera.Get<Gain>().percents[VX_MASTER];
        const auto before = std::pair(exposure.time, percent);
        const bool steersGain = gain_ || secondGain_ || combined_;
        // The exposure that would suffice without gain. The default reference gives kNormal, and
        // twice the default gives twice that.
        const double wanted = ExposureTime::kNormal * reference_ / VX_DEFAULT_AUTO_REFERENCE;

        if (exposure_ || secondExposure_ || combined_) {
            // When gain is not steered, its present effect is divided out: a factor of 2 halves
            // the time.
            const double time = steersGain ? wanted : wanted / Gain::FactorOf(percent);
            // The camera's minimum is applied last and so wins over a lower limit.
            exposure.time = std::max(std::min(time, exposureLimit_), exposure.Times().minimum);
        }
        if (steersGain) {
            // Uses the time actually reached. If 40 is wanted and the limit holds the exposure at
            // 20, gain has to supply a factor of 2. The result is kept between 0 and gainLimit_.
            percent = std::max(0.0, std::min(Gain::PercentOf(wanted / exposure.time), gainLimit_));
        }
        // The stages of the picture run again after a change, so a settled control must not report
        // one at every frame.
        if (before != std::pair(exposure.time, percent)) camera.Changed();
    }

private:
    static constexpr Range<double> kCorrections{-2, 2, 0.25};
    static constexpr double kNoCorrection = 0;

    static bool IsNoneOrOneOf(double mode, int offered) {
        // Zero is accepted even if nothing is offered. The bounds are tested on the double, so
        // that the cast to int only sees values in range: with 4 offered, 8 is refused before it.
        return mode == 0 ||
               (mode > 0 && mode <= offered && Allows(OneBitOf{offered}, static_cast<int>(mode)));
    }

    void DeclareModes() {
        using enum AutoParameter;
        // A camera that has no reference areas does not offer the calls for them.
        OfferedWhile(info.referenceAreas);
        Adjustable("reference_area", referenceArea_, SetReferenceArea, GetReferenceArea,
                   [this](double area) { return IsNoneOrOneOf(area, info.referenceAreas); });

        OfferedWhile(info.antiFlickerModes);
        Adjustable("anti_flicker", antiFlicker_, SetAntiFlicker, GetAntiFlicker,
                   [this](double mode) { return IsNoneOrOneOf(mode, info.antiFlickerModes); });

        OfferedWith(VX_AUTO_BACKLIGHT_COMPENSATION);
        Adjustable("backlight_compensation", backlight_, SetBacklightCompensation, GetBacklightCompensation,
                   IsOnOrOff);

        OfferedWith(VX_AUTO_CONTRAST_CORRECTION);
        Adjustable("contrast_correction", correction_, SetContrastCorrection, GetContrastCorrection,
                   kCorrections);
        // Reports the same constants that limit the setter, so the two cannot drift apart. They
        // allow 17 values from -2 to 2.
        ReadsTwo(GetContrastCorrectionRange, kCorrections.minimum, kCorrections.maximum);
        ReadsOne(GetContrastCorrectionIncrement, kCorrections.increment);
        ReadsOne(GetContrastCorrectionDefault, kNoCorrection);
    }

    bool exposure_ = false;
    bool frameRate_ = false;
    bool gain_ = false;
    bool secondExposure_ = false;
    bool secondGain_ = false;
    bool combined_ = false;
    double reference_ = VX_DEFAULT_AUTO_REFERENCE;
    double speed_ = VX_DEFAULT_AUTO_SPEED;
    // Starts at the top of its range, so it restricts nothing until the caller lowers it.
    double gainLimit_ = VX_MAXIMUM_GAIN;
    double exposureLimit_ = 100;
    int referenceArea_ = VX_AREA_NONE;
    int antiFlicker_ = VX_FLICKER_OFF;
    bool backlight_ = false;
    double correction_ = kNoCorrection;
};

const Fitted<AutoBrightness> fitted;

}  // namespace
}  // namespace sim
