// White balance, by hand and automatic.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;
// Sets and reads white balance on a colour camera, and for contrast on a mono one, then checks the
// answers, the frames and the data that reached the simulated SDK. One SDK function carries most
// of the automatic settings, so the tests pick out its calls by this name together with a command
// number. Which command switches the control on depends on the capabilities the camera reports.
constexpr const char* kAuto = "vx_SetAutoParameter";

BOTH_EDITIONS_SUITE(WhiteBalance, ColorCameraTest);

TEST_P(WhiteBalance, AnyOtherKeywordIsOff) {
    // The "auto" in the third row is needed: without it "disable" would already be in force, and
    // the last row could not show that "daylight" switches the control off.
    ExpectRoundTrips({{"white_balance", {"AUTO_ONCE"}, {"auto_once"}},
                      {"white_balance", {"user"}, {"disable"}},
                      {"white_balance", {"auto"}},
                      {"white_balance", {"daylight"}, {"disable"}}});
    EXPECT_EQ(Get("white_balance_values"), Ok("disable", "auto", "auto_once", "user"));
    // With this capability alone, "auto" goes out as command 0x8816. The camera as it comes uses
    // 0x8804, as the failure rows of the last test show.
    SetProperty("auto_capabilities", 0x800);
    ExpectRoundTrips({{"white_balance", {"auto"}}});
    EXPECT_EQ(sdk().Last({kAuto, 0x8816}).As<double>(), 1.0);
    ExpectSdkFailures(
        {{"white_balance", {"auto"}, {kAuto, 0x8816}, 125, ACQ_ERR_SDK_CALL, LastError::NotRecorded}});
    EXPECT_EQ(Get("auto_whitebalance_speed_range"), Fails(ACQ_ERR_NOT_SUPPORTED, 0, 0, 0, 0));
    SetProperty("auto_capabilities", 0);
    // A number in place of a keyword is a wrong type even when the control is missing altogether.
    ExpectRefusals({{"white_balance", {"auto"}, ACQ_ERR_WRONG_VALUE},
                    {"white_balance", {5}, ACQ_ERR_WRONG_TYPE},
                    {"auto_whitebalance_speed", {5}, ACQ_ERR_REFUSED}});
}

TEST_P(WhiteBalance, MultipliersTintTheFramesUntilTheControlTakesOver) {
    const int grey = Grab()[0].At(320, 20);
    // An integer is accepted and reads back as a floating-point number. The blue 0.54 comes back
    // as 0.5, since the camera holds it in coarser steps.
    ExpectRoundTrips({{"white_balance_r", {1}, {1.0}}, {"white_balance_b", {0.54}, {0.5}}});
    EXPECT_EQ(Property("gain_red"), 20);
    // The red gain of 20 brightens by 1.6, so a grey of 100 should come out as 160, give or take 2
    // for rounding. Index 1 stays as it was, which makes this a tint and not a brighter picture.
    EXPECT_NEAR(Grab()[0].At(320, 20), grey * 1.6, 2);
    EXPECT_EQ(Grab()[1].At(320, 20), grey);
    // The automatic control discards the manual multipliers, so the frame returns to its first
    // grey.
    Given("white_balance", {"auto"});
    EXPECT_EQ(Grab()[0].At(320, 20), grey);
}

TEST_P(WhiteBalance, NeedsAColourSensor) {
    OpenMono();
    ExpectRefusals(
        {{"white_balance", {"auto"}, ACQ_ERR_NOT_SUPPORTED}, {"white_balance_b", {1.0}, ACQ_ERR_REFUSED}});
    EXPECT_TRUE(
        Printed("Error in FGSetParam: White balancing only possible in combination with color cameras!"));
    // The answers differ in form: the list of values fails but still carries "disable", and the
    // range succeeds with four zeros.
    ExpectReadings({{"white_balance", ACQ_ERR_NOT_SUPPORTED},
                    {"white_balance_values", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
                    {"white_balance_b", ACQ_ERR_NOT_SUPPORTED},
                    {"white_balance_b_range", {0.0, 0.0, 0.0, 0.0}}});
    // Given the capability bits, even a mono camera accepts "auto", though reading the mode is
    // still not supported.
    SetProperty("auto_capabilities", 0x804);
    ExpectRoundTrips({{"white_balance", {"auto"}, ACQ_ERR_NOT_SUPPORTED}});
}

TEST_P(WhiteBalance, EachSettingOfAPairKeepsTheOther) {
    ExpectRoundTrips({{"auto_whitebalance_offset_r", {7}},
                      {"auto_whitebalance_offset_b", {-50}},
                      {"auto_whitebalance_min_gain", {20}},
                      {"auto_whitebalance_max_gain", {60}},
                      {"auto_whitebalance_speed", {80}},
                      {"auto_whitebalance_roi", {10, 20, 109, 219}}});
    // Both offsets travel in one call. Setting blue to -50 must therefore send the red 7 along, or
    // red would be lost; the two gain limits work the same way.
    EXPECT_EQ(sdk().Last({kAuto, 0x8008}).data, sim::BytesOf(7.0, -50.0));
    EXPECT_EQ(sdk().Last({kAuto, 0x800a}).data, sim::BytesOf(20.0, 60.0));
    EXPECT_EQ(sdk().Count({"vx_AOI", 50}), 1);
    // Each limit bounds the other: a maximum of 60 leaves at most 59 for the minimum, and a
    // minimum of 20 leaves at least 21 for the maximum.
    ExpectReadings({{"auto_whitebalance_min_gain_range", {0, 59, 1, 0}},
                    {"auto_whitebalance_max_gain_range", {21, 100, 1, 100}},
                    {"auto_whitebalance_offset_r_range", {-50, 50, 1, 0}}});
    ExpectRefusals({{"auto_whitebalance_min_gain", {61}, ACQ_ERR_WRONG_VALUE},
                    {"auto_whitebalance_max_gain", {19}, ACQ_ERR_WRONG_VALUE},
                    {"auto_whitebalance_offset_b", {51}, ACQ_ERR_WRONG_VALUE},
                    {"white_balance_g", {6}, ACQ_ERR_WRONG_VALUE}});
}

TEST_P(WhiteBalance, TheMeasuredAreaReachesAnOlderSdk) {
    UseOlderSdk();
    OpenColor();
    ForgetHistory();
    // A single 1 selects the whole image. The corners are inclusive, so 479 and 639 are the last
    // row and column of 480 by 640 pixels, and the first area covers 100 by 200.
    ExpectRoundTrips(
        {{"auto_whitebalance_roi", {10, 20, 109, 219}}, {"auto_whitebalance_roi", {1}, {0, 0, 479, 639}}});
    EXPECT_EQ(sdk().Count({"vx_SetAOI", 0x8004}), 2);
    ExpectSdkFailures(
        {{"auto_whitebalance_roi", {1}, "vx_SetAOI", 155, ACQ_ERR_NO_SDK_FUNCTION, LastError::NotRecorded}});
}

TEST_P(WhiteBalance, ReportsSdkFailures) {
    // The result code matters as much as the call: for command 0x8804 a 125 is an error, while -1
    // counts as success. Switching to "auto" also fails when command 0x800e does.
    ExpectSdkFailures({
        {"white_balance", {"auto"}, "vx_GetAutoInfo", -1, ACQ_ERR_REFUSED, Unchecked},
        {"white_balance", {"auto"}, {kAuto, 0x8804}, 125, ACQ_ERR_SDK_CALL, Recorded},
        {"white_balance", {"auto"}, {kAuto, 0x8804}, -1, ACQ_OK, NotRecorded},
        {"white_balance", {"auto"}, {kAuto, 0x800e}, -1, ACQ_ERR_SDK_CALL, Recorded},
        {"white_balance", {kAuto, 0x8817}, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"white_balance_r", {1.0}, "vx_SetHardwareGain", -1, ACQ_ERR_SDK_CALL, Recorded},
        {"white_balance_r", "vx_SetHardwareGain", 101, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"white_balance_g", "vx_SetHardwareGain", 155, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"auto_whitebalance_offset_r", {1}, {kAuto, 0x8009}, -1, ACQ_ERR_SDK_CALL, NotRecorded},
        {"auto_whitebalance_min_gain", {kAuto, 0x800b}, -1, ACQ_ERR_SDK_CALL, Recorded},
        {"auto_whitebalance_speed", kAuto, -1, ACQ_ERR_UNSPECIFIED, Recorded},
    });
    EXPECT_TRUE(Printed("Error in FGSetParam: Couldn't set white balance multipliers!"));
    EXPECT_TRUE(Printed("Error in FGGetParam: Couldn't query white balance multipliers!"));
}

}  // namespace
}  // namespace acq::test
