// Gains in percent and as factors; the mono camera's boost and source gain; the contrast of early SDKs.
#include "camera/features/gain.h"

#include <cmath>

#include "camera/features/identity.h"

namespace sim {
namespace {

// Keeps four gains in percent and multiplies them, with boost, source gain and contrast, into the
// response. vx_SetHardwareGain sets percents and vx_SetHWGainFactor sets factors, but both end up
// in the same array, converted by FactorOf and PercentOf. Has asks Identity's sensor record which
// amplifiers exist, and both setters refuse a gain for one that does not.
constexpr double kHighestFactor = 4;
constexpr double kBoost = 1.5;

constexpr Range<int> kPercents{0, VX_MAXIMUM_GAIN, 1};
constexpr Range<int> kFactors{VX_GAIN_FACTOR_ONE, static_cast<int>(kHighestFactor) * VX_GAIN_FACTOR_ONE, 1};

/// In hundredths.
constexpr Range<int> kSourceGains{50, 200, 10};
constexpr int kDefaultSourceGain = 100;

struct Amplifier {
    GainAmplifier index;
    const char* property;
    GainQuery query;
};

constexpr Amplifier kAmplifiers[] = {
    {VX_MASTER, "gain_master", VX_GET_MASTER_GAIN},
    {VX_RED, "gain_red", VX_GET_RED_GAIN},
    {VX_GREEN, "gain_green", VX_GET_GREEN_GAIN},
    {VX_BLUE, "gain_blue", VX_GET_BLUE_GAIN},
};

const Fitted<Gain> fitted;

}  // namespace

Gain::Gain(Camera& owner)
    : Feature(owner), canBoost_(camera.model == Model::Mono), sourceGain_(kDefaultSourceGain) {
    constexpr auto gain = entry::vx_SetHardwareGain;
    On(gain, [this](int master, int red, int green, int blue) {
        return SetPercents({master, red, green, blue});
    });
    for (const GainQuery query :
         {VX_GET_DEFAULT_RED_GAIN, VX_GET_DEFAULT_GREEN_GAIN, VX_GET_DEFAULT_BLUE_GAIN}) {
        Returns(gain, query, 0);
    }

    for (const Amplifier& amplifier : kAmplifiers) {
        // The lambda below captures the array element itself, so it outlives this loop. It relies
        // on percents staying in place.
        double& percent = percents[amplifier.index];
        Saved(amplifier.property, percent);
        // A gain set as a factor can leave a fraction, which this query rounds: factor 2 is a
        // third of VX_MAXIMUM_GAIN.
        Returns(gain, amplifier.query, [&percent] { return std::lround(percent); });
        DeclareFactors(amplifier.index);
    }
    DeclareExtras();
}

void Gain::DeclareFactors(GainAmplifier amplifier) {
    constexpr auto call = entry::vx_SetHWGainFactor;
    Returns(call, GainFactorCommand(VX_GET_DEFAULT_FACTOR, amplifier), kFactors.minimum);
    Returns(call, GainFactorCommand(VX_GET_MAXIMUM_FACTOR, amplifier), kFactors.maximum);
    // The factor was stored as a percent, so converting back may land a hair below the whole
    // number. Rounding restores the factor that was set, where cutting off could return one less.
    Returns(call, GainFactorCommand(VX_GET_FACTOR, amplifier),
            [this, amplifier] { return std::lround(FactorOf(percents[amplifier]) * VX_GAIN_FACTOR_ONE); });
    // The command already names the amplifier, so the first argument is not needed. The answer is
    // the factor itself or VX_GAIN_FACTOR_REFUSED, not a status.
    On(call, GainFactorCommand(VX_SET_FACTOR, amplifier), [this, amplifier](int, int factor) {
        if (!Has(amplifier) || !Allows(kFactors, factor)) return VX_GAIN_FACTOR_REFUSED;
        percents[amplifier] = PercentOf(static_cast<double>(factor) / VX_GAIN_FACTOR_ONE);
        return factor;
    });
}

void Gain::DeclareExtras() {
    Saved("contrast", contrast_);
    Keeps(entry::vx_SetContrast, contrast_, Range<int>{0, VX_MAXIMUM_CONTRAST, 1});

    Trait("has_gain_boost", canBoost_);
    Saved("gain_boost", boost_);
    Returns(entry::vx_SetGainBoost, VX_GET_BOOST_SUPPORTED, canBoost_);
    Returns(entry::vx_SetGainBoost, VX_GET_BOOST, boost_);
    // Without boost the mask is empty, so switching it on is refused while switching it off still
    // succeeds.
    On(entry::vx_SetGainBoost,
       [this](int mode) { return Assign(boost_, mode, Bits{canBoost_ ? VX_BOOST_ON : 0}); });

    Saved("source_gain", sourceGain_);
    OfferedWhile(camera.model == Model::Mono);
    Reads(DeviceFeature::GetSourceGainRange, kSourceGains);
    Reads(DeviceFeature::GetSourceGainDefault, kDefaultSourceGain);
    Reads(DeviceFeature::GetSourceGain, sourceGain_);
    Writes(DeviceFeature::SetSourceGain, sourceGain_, kSourceGains);
}

// A straight line from 1 at 0 percent to 4 at the maximum; half the maximum gives 1 + 3 / 2 = 2.5.
// PercentOf must remain its exact inverse, or factors would not read back as set.
double Gain::FactorOf(double percent) { return 1 + (kHighestFactor - 1) * percent / VX_MAXIMUM_GAIN; }
double Gain::PercentOf(double factor) { return (factor - 1) * VX_MAXIMUM_GAIN / (kHighestFactor - 1); }

bool Gain::Has(GainAmplifier amplifier) const {
    const SensorRecord sensor = camera.Get<Identity>().Sensor();
    // GainAmplifier serves as the index, so the order here has to be master, red, green, blue.
    return std::array{sensor.hasMasterGain, sensor.hasRedGain, sensor.hasGreenGain,
                      sensor.hasBlueGain}[amplifier] != 0;
}

Status Gain::SetPercents(const std::array<int, 4>& wanted) {
    // The changes are collected in a copy, so one refused value leaves all four gains as they
    // were.
    auto changed = percents;
    for (const Amplifier& amplifier : kAmplifiers) {
        const int percent = wanted[amplifier.index];
        // Skipped before the check for the amplifier, so a caller can pass VX_KEEP_GAIN for
        // colours that the sensor lacks.
        if (percent == VX_KEEP_GAIN) continue;
        if (!Has(amplifier.index) || !Allows(kPercents, percent)) return RESULT_INVALID_PARAMETER;
        changed[amplifier.index] = percent;
    }
    percents = changed;
    return RESULT_SUCCESS;
}

void Gain::Expose(Response& response) const {
    // Half the maximum master gain with boost amplifies by 2.5 * 1.5 = 3.75.
    response.Amplify(FactorOf(percents[VX_MASTER]) * (boost_ ? kBoost : 1));
    // Hundredths again: a source gain of 200 doubles the signal, and the default of 100 leaves it
    // alone.
    response.Amplify(static_cast<double>(sourceGain_) / kDefaultSourceGain);
    response.Amplify(static_cast<double>(contrast_) / VX_DEFAULT_CONTRAST);
    response.red *= FactorOf(percents[VX_RED]);
    response.green *= FactorOf(percents[VX_GREEN]);
    response.blue *= FactorOf(percents[VX_BLUE]);
}

}  // namespace sim
