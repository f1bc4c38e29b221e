// The camera's amplifiers: one for all pixels, and on a colour sensor one for each colour.
#pragma once

#include "camera/feature.h"
#include "sdk/gain.h"

namespace sim {

class Gain : public Feature {
public:
    explicit Gain(Camera& owner);

    /// What a gain in percent amplifies by, and the reverse.
    static double FactorOf(double percent);
    static double PercentOf(double factor);

    void Expose(Response& response) const override;

    /// By GainAmplifier. Only a set as a factor leaves a fraction.
    std::array<double, 4> percents{};

private:
    void DeclareFactors(GainAmplifier amplifier);
    void DeclareExtras();

    bool Has(GainAmplifier amplifier) const;
    Status SetPercents(const std::array<int, 4>& wanted);

    bool canBoost_;
    bool boost_ = false;
    int contrast_ = VX_DEFAULT_CONTRAST;
    int sourceGain_;
};

}  // namespace sim
