// Subsampling and binning. Both reduce the field in the same way, and each is set without regard to the
// other.
#include <bit>

#include "camera/feature.h"

namespace sim {
namespace {

class Resolution : public Feature {
public:
    Resolution(Camera& owner, const std::string& name, Entry<Status(int)> call, int supported)
        : Feature(owner), supported_(supported) {
        Trait(name + "_modes", supported_);
        Saved(name, mode_);
        Keeps(call, mode_, [this](int mode) { return IsValid(mode); });
        Returns(call, VX_GET_SUPPORTED, supported_);
        Returns(call, VX_GET_HORIZONTAL_FACTOR, [this] { return Factor(&ResolutionFactor::horizontal); });
        Returns(call, VX_GET_VERTICAL_FACTOR, [this] { return Factor(&ResolutionFactor::vertical); });
    }

    void Reduce(Reduction& reduction) const override {
        reduction.horizontal *= Factor(&ResolutionFactor::horizontal);
        reduction.vertical *= Factor(&ResolutionFactor::vertical);
    }

    bool OnLoad() override { return IsValid(mode_); }

private:
    bool IsValid(int mode) const {
        const auto atMostOne = [mode](unsigned bits) { return std::popcount(mode & bits) <= 1; };
        return Allows(Bits{supported_}, mode) && atMostOne(VX_HORIZONTAL_FACTORS) &&
               atMostOne(VX_VERTICAL_FACTORS);
    }

    int Factor(int ResolutionFactor::*direction) const {
        for (const ResolutionFactor& candidate : kResolutionFactors) {
            if (mode_ & candidate.*direction) return candidate.factor;
        }
        return 1;
    }

    int supported_;
    int mode_ = 0;
};

constexpr int ModesUpTo(int factor) {
    int modes = 0;
    for (const ResolutionFactor& candidate : kResolutionFactors) {
        if (candidate.factor <= factor) modes |= candidate.horizontal | candidate.vertical;
    }
    return modes;
}

struct Subsampling : Resolution {
    explicit Subsampling(Camera& owner)
        : Resolution(owner, "subsampling", entry::vx_SetSubSampling, ModesUpTo(16)) {}
};

struct Binning : Resolution {
    explicit Binning(Camera& owner) : Resolution(owner, "binning", entry::vx_SetBinning, ModesUpTo(4)) {}
};

const Fitted<Subsampling> subsampling;
const Fitted<Binning> binning;

}  // namespace
}  // namespace sim
