// The automatic white balance. The scene is lit in white, so it settles on equal gains, but for the offsets.
#include "camera/features/auto_control.h"
#include "camera/features/gain.h"

namespace sim {
namespace {

// Holds the settings of the automatic white balance and acts on them in OnFrame. While a switch is
// on, each frame sets the red, green and blue gains kept by the Gain feature. The picture is not
// measured: the gains follow from the offsets and the two gain limits, so they reach their final
// values in one frame.
class AutoWhiteBalance : public AutoControl {
public:
    explicit AutoWhiteBalance(Camera& owner) : AutoControl(owner) {
        using enum AutoParameter;
        Switch("auto_white_balance", first_, SetAutoWhiteBalance, GetAutoWhiteBalance, VX_AUTO_WHITE_BALANCE);
        Switch("second_auto_white_balance", second_, SetSecondAutoWhiteBalance, GetSecondAutoWhiteBalance,
               VX_AUTO_SECOND_WHITE_BALANCE);
        Switch("white_balance_once", once_, SetWhiteBalanceOnce, GetWhiteBalanceOnce,
               VX_AUTO_WHITE_BALANCE | VX_AUTO_SECOND_WHITE_BALANCE);

        // Narrows the condition that the last Switch left in force, where either of two
        // capabilities was enough.
        OfferedWith(VX_AUTO_WHITE_BALANCE);
        Adjustable("white_balance_speed", speed_, SetWhiteBalanceSpeed, GetWhiteBalanceSpeed, kSpeeds);

        Saved("white_balance_red_offset", redOffset_);
        Saved("white_balance_blue_offset", blueOffset_);
        ReadsTwo(GetWhiteBalanceOffsets, redOffset_, blueOffset_);
        WritesTwo(SetWhiteBalanceOffsets, redOffset_, blueOffset_,
                  [](double red, double blue) { return Allows(kOffsets, red) && Allows(kOffsets, blue); });

        Saved("white_balance_lowest_gain", lowest_);
        Saved("white_balance_highest_gain", highest_);
        ReadsTwo(GetWhiteBalanceGainLimits, lowest_, highest_);
        // Both limits arrive together, so their order can be checked before either is stored.
        // OnFrame relies on the lowest not exceeding the highest.
        WritesTwo(SetWhiteBalanceGainLimits, lowest_, highest_, [](double lowest, double highest) {
            return lowest >= 0 && lowest <= highest && highest <= VX_MAXIMUM_GAIN;
        });
    }

    void OnFrame(Frame&) override {
        if (!first_ && !second_) return;
        // Clears the switches, yet this frame is still balanced below. The next one returns at the
        // line above.
        if (once_) first_ = second_ = false;

        auto& percents = camera.Get<Gain>().percents;
        const auto before = percents;
        // The 0.0 stands for green, which has no offset. With offsets -2 and 3 and a lowest gain
        // of 0, green gets 2, red 0 and blue 5, so no channel starts below the limit.
        const double green = lowest_ - std::min({redOffset_, blueOffset_, 0.0});
        percents[VX_RED] = std::min(green + redOffset_, highest_);
        percents[VX_GREEN] = std::min(green, highest_);
        percents[VX_BLUE] = std::min(green + blueOffset_, highest_);
        // Once the balance has settled, further frames announce no change.
        if (percents != before) camera.Changed();
    }

private:
    static constexpr Range<double> kOffsets{-VX_MAXIMUM_WHITE_BALANCE_OFFSET, VX_MAXIMUM_WHITE_BALANCE_OFFSET,
                                            1};

    bool first_ = false;
    bool second_ = false;
    bool once_ = false;
    double speed_ = VX_DEFAULT_AUTO_SPEED;
    double redOffset_ = 0;
    double blueOffset_ = 0;
    double lowest_ = 0;
    double highest_ = VX_MAXIMUM_GAIN;
};

const Fitted<AutoWhiteBalance> fitted;

}  // namespace
}  // namespace sim
