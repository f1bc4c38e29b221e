// How the sensor turns light into pixel values. Of all this, the gamma shows in the picture.
#include "sdk/sensor_response.h"

#include <cmath>

#include "camera/feature.h"

namespace sim {
namespace {

class Gamma : public Feature {
public:
    explicit Gamma(Camera& owner) : Feature(owner) {
        Saved("gamma", hundredths_);
        Keeps(entry::vx_SetGamma, hundredths_, Range<int>{VX_MINIMUM_GAMMA, VX_MAXIMUM_GAMMA, 1});
    }

    void Process(Picture& picture) const override {
        if (hundredths_ == VX_GAMMA_ONE) return;
        constexpr int kStep = 16;
        std::array<std::uint16_t, (kFullScale + 1) / kStep> curve;
        const double exponent = static_cast<double>(VX_GAMMA_ONE) / std::max(hundredths_, VX_MINIMUM_GAMMA);
        for (std::size_t i = 0; i < curve.size(); ++i) {
            curve[i] = Level(std::pow(static_cast<double>(i) / (curve.size() - 1), exponent));
        }
        for (Pixel& pixel : picture.pixels) {
            pixel = {curve[pixel.red / kStep], curve[pixel.green / kStep], curve[pixel.blue / kStep]};
        }
    }

private:
    int hundredths_ = VX_GAMMA_ONE;
};

class KneepointHdr : public Feature {
public:
    explicit KneepointHdr(Camera& owner)
        : Feature(owner), mode_(camera.model == Model::Mono ? VX_HDR_KNEEPOINTS : VX_HDR_NONE) {
        Trait("hdr_mode", mode_);
        Trait("hdr_kneepoints", room_);
        Saved("hdr_enabled", enabled_);
        Reports(entry::vx_GetHdrMode, mode_);

        OfferedWhile([this] { return mode_ != VX_HDR_NONE; });
        On(entry::vx_EnableHdr, [this](int enable) { return Assign(enabled_, enable, kSwitch); });
        On(entry::vx_GetHdrKneepointInfo, [this](HdrKneepointInfo* info, int) {
            *info = {.count = room_, .usedCount = curve_.count, .highestX = kFull, .highestY = kFull};
            return RESULT_SUCCESS;
        });
        On(entry::vx_GetHdrKneepoints, [this](HdrKneepoints* curve, int) {
            *curve = curve_;
            return RESULT_SUCCESS;
        });
        On(entry::vx_SetHdrKneepoints, [this](const HdrKneepoints* curve, int) {
            return Assign(curve_, *curve, [this](const HdrKneepoints& given) {
                return given.count >= 0 && given.count <= room_;
            });
        });
    }

    void OnInitialise() override { curve_ = {}; }

private:
    static constexpr double kFull = 100;  // Per cent, of the exposure time and of the full scale.

    int mode_;
    int room_ = 3;
    bool enabled_ = false;
    HdrKneepoints curve_{};
};

class LogarithmicMode : public Feature {
public:
    explicit LogarithmicMode(Camera& owner) : Feature(owner) {
        Saved("log_mode", mode_);
        Saved("log_mode_gain", gain_);
        Saved("log_mode_value", value_);

        Reads(DeviceFeature::GetLogMode, mode_);
        Writes(DeviceFeature::SetLogMode, mode_, OneOf(LogMode::Automatic, LogMode::Off, LogMode::Manual));

        OfferedWhile([this] { return mode_ == LogMode::Manual; });
        Reads(DeviceFeature::GetLogGainDefault, kDefaultGain);
        Reads(DeviceFeature::GetLogGainRange, kGains);
        Reads(DeviceFeature::GetLogGain, gain_);
        Writes(DeviceFeature::SetLogGain, gain_, kGains);
        Reads(DeviceFeature::GetLogValueDefault, kDefaultValue);
        Reads(DeviceFeature::GetLogValueRange, kValues);
        Reads(DeviceFeature::GetLogValue, value_);
        Writes(DeviceFeature::SetLogValue, value_, kValues);
    }

private:
    static constexpr Range<int> kGains{0, 15, 1};
    static constexpr Range<int> kValues{-4, 12, 1};
    static constexpr int kDefaultGain = 3;
    static constexpr int kDefaultValue = 6;

    LogMode mode_ = LogMode::Automatic;
    int gain_ = kDefaultGain;
    int value_ = kDefaultValue;
};

class SensorReadout : public Feature {
public:
    explicit SensorReadout(Camera& owner) : Feature(owner) {
        Trait("sensor_bit_depths", depths_);
        Saved("sensor_bit_depth", depth_);
        Saved("fpn_correction", fpn_);

        Reads(DeviceFeature::GetSensorBitDepths, depths_);
        Reads(DeviceFeature::GetSensorBitDepth, depth_);
        Writes(DeviceFeature::SetSensorBitDepth, depth_, [this] {
            return OneOf(VX_DEPTH_AUTOMATIC, depths_ & VX_DEPTH_8, depths_ & VX_DEPTH_10,
                         depths_ & VX_DEPTH_12);
        });
        Reads(DeviceFeature::GetFpnCorrection, fpn_);
        Writes(DeviceFeature::SetFpnCorrection, fpn_, OneOf(FpnCorrection::Off, FpnCorrection::Hardware));
    }

private:
    int depths_ = VX_DEPTH_8 | VX_DEPTH_10 | VX_DEPTH_12;
    int depth_ = VX_DEPTH_AUTOMATIC;
    FpnCorrection fpn_ = FpnCorrection::Hardware;
};

const Fitted<Gamma> gammaCurve;
const Fitted<KneepointHdr> hdr;
const Fitted<LogarithmicMode> logarithmic{Model::Mono};
const Fitted<SensorReadout> readout{Model::Mono};

}  // namespace
}  // namespace sim
