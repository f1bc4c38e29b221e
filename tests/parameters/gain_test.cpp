// Gains in percent and as factors, and the automatic gain control.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;

// Begins with the mono camera open, which has a master gain and a boost but no colour gains. The
// colour camera is opened where those are needed.
BOTH_EDITIONS_SUITE(Gain, MonoCameraTest);

TEST_P(Gain, BrightensTheFrames) {
    const int before = Grab()[0].At(320, 20);
    ExpectRoundTrips({{"gain_factor_master", {160}}});
    // Factors are in hundredths, so 160 must make the pixel 1.6 times as bright.
    EXPECT_NEAR(Grab()[0].At(320, 20), before * 1.6, 2);
    ExpectRoundTrips(
        {{"gain_master", {50}}, {"gain_boost", {"ENABLE"}, {"enable"}}, {"sensor_source_gain", {150}}});
    // The first range ends with the 50 that was just set, but sensor_source_gain_range ends with
    // 100 although 150 was set.
    ExpectReadings({{"gain_master_range", {0, 100, 1, 50, "auto", "manual"}},
                    {"gain_factor_master_range", {100, 400, 1, 100}},
                    {"gain_boost_values", {"disable", "enable"}},
                    {"sensor_source_gain_range", {50, 200, 10, 100}}});
}

TEST_P(Gain, EachColourHasItsOwnAmplifier) {
    // A missing colour is not supported, yet the range of its factor still comes with four zeros.
    ExpectReadings({{"gain_r", ACQ_ERR_NOT_SUPPORTED},
                    {"gain_factor_g_range", Fails(ACQ_ERR_NOT_SUPPORTED, 0, 0, 0, 0)}});
    OpenColor();
    ExpectRoundTrips({{"gain_r", {10}}, {"gain_g", {20}}, {"gain_b", {30}}});
    // Setting one colour passes -1 for the other three amplifiers, which leaves them as they are.
    // The readings below confirm it: 10, 20 and 30 percent are the factors 130, 160 and 190, so
    // none was overwritten.
    EXPECT_EQ(sdk().Last({"vx_SetHardwareGain", -1}).arguments, (std::vector<double>{-1, -1, -1, 30}));
    ExpectReadings({{"gain_factor_r", {130}}, {"gain_factor_g", {160}}, {"gain_factor_b", {190}}});
    ExpectRoundTrips({{"gain_factor_r", {250}}});
    EXPECT_EQ(sdk().Count({"vx_SetHWGainFactor", 32773}), 1);
    // This function returns what it is asked for as its result. Planting a "failure" of 17 or 33
    // is therefore a way to choose the answer, which becomes the last number of the range.
    sdk().Fail({"vx_SetHardwareGain", 32773}, 17);
    sdk().Fail({"vx_SetHardwareGain", 32775}, 33);
    EXPECT_EQ(Get("gain_b_range"), Ok(0, 100, 1, 17));
    EXPECT_EQ(Get("gain_r_range"), Ok(0, 100, 1, 33));
    EXPECT_EQ(Set("gain_boost", {"enable"}), ACQ_ERR_NOT_SUPPORTED);
    ExpectReadings(
        {{"gain_boost_values", {"disable"}}, {"sensor_source_gain", Fails(ACQ_ERR_NOT_SUPPORTED)}});

    // What an SDK without the function answers is no capability.
    OpenMono();
    // The mono camera does have a boost, as the first test shows, so the refusal can only come
    // from the planted answer.
    sdk().Fail("vx_SetGainBoost", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Set("gain_boost", {"enable"}), ACQ_ERR_NOT_SUPPORTED);
    ExpectReadings({{"gain_boost", ACQ_ERR_NOT_SUPPORTED}, {"gain_boost_values", {"disable"}}});

    // Without a master amplifier its range is empty, but not refused.
    sdk().Set(kMonoCamera, "has_master_gain", 0);
    OpenMono();
    ExpectReadings({{"gain_master_range", Ok(0, 0, 0, 0)},
                    {"gain_factor_master_range", Fails(ACQ_ERR_NOT_SUPPORTED, 0, 0, 0, 0)}});
}

TEST_P(Gain, AutomaticGainReadsAsAutoAndLocksTheFactor) {
    // While the control is on, a gain can be set but still reads as "auto". The factor is stricter
    // and refuses the set with a message.
    ExpectRoundTrips({{"agc", {"TRUE"}, {"enable"}}, {"gain_master", {50}, {"auto"}}});
    EXPECT_EQ(Get("gain_factor_master"), "auto");
    EXPECT_EQ(Set("gain_factor_master", {200}), ACQ_ERR_SDK_CALL);
    EXPECT_TRUE(Printed("Error in FGSetParam: Please disable 'agc'."));

    // The second mask adds one bit, 0x200, to the first, and the choice moves to the command that
    // also serves the exposure.
    for (const auto& [flags, command] : {std::pair{0x102, 34824}, {0x302, 34834}}) {
        SetProperty("auto_capabilities", flags);
        Given("gain_master", {"auto"});
        EXPECT_EQ(sdk().Last({"vx_SetAutoParameter", command}).As<double>(), 1.0);
    }
    // Under that command a fixed gain ends the control, whereas with the capabilities at the start
    // of this test it stayed on.
    Given("gain_master", {50});
    EXPECT_EQ(Get("agc"), "disable");

    SetProperty("auto_capabilities", 0);
    ExpectRefusals({{"agc", {"enable"}, ACQ_ERR_REFUSED}, {"gain_master", {"off"}, ACQ_ERR_UNSPECIFIED}});
    EXPECT_EQ(Get("agc_values"), "disable");
}

TEST_P(Gain, ContrastIsTheMasterGainUnlessTheSdkIsOld) {
    // The gain counts in whole percents, so a contrast need not read back as it was set: 511 ends
    // up as 98 percent, which reads as 509.
    ExpectRoundTrips({{"contrast", {100}, {215}}, {"contrast", {511}, {509}}});
    EXPECT_EQ(Property("gain_master"), 98);
    sdk().SetVersion(SdkVersion(3, 39, 0));
    // With this version the contrast reads back unchanged, and the gain of 98 is left over from
    // before.
    ExpectRoundTrips({{"contrast", {100}}});
    EXPECT_EQ(Property("gain_master"), 98);
}

TEST_P(Gain, RefusesBadValuesAndReportsSdkFailures) {
    // Some of these would do harm if passed on. The SDK would take 32775 for a query, and -1 for
    // an amplifier to leave alone, so the set would seem to succeed without any effect. 99 and 512
    // lie just outside their limits.
    ExpectRefusals({{"agc", {1}, ACQ_ERR_WRONG_TYPE},
                    {"gain_master", {50.0}, ACQ_ERR_WRONG_TYPE},
                    {"gain_master", {32768}, ACQ_ERR_WRONG_VALUE},
                    {"gain_master", {32775}, ACQ_ERR_WRONG_VALUE},
                    {"gain_master", {-1}, ACQ_ERR_WRONG_VALUE},
                    {"gain_r", {-1}, ACQ_ERR_WRONG_VALUE},
                    {"gain_factor_master", {99}, ACQ_ERR_WRONG_VALUE},
                    {"gain_factor_r", {200}, ACQ_ERR_NOT_SUPPORTED},
                    {"gain_boost", {"on"}, ACQ_ERR_WRONG_TYPE},
                    {"contrast", {512}, ACQ_ERR_WRONG_VALUE},
                    {"sensor_source_gain", {100, 100}, ACQ_ERR_NOT_SUPPORTED}});
    // A result is not always a failure. 199 is the factor the SDK says it reached when asked for
    // 200, and so the set succeeds. Conversely, 101 is no possible percentage, and reading the
    // contrast fails. When the capabilities cannot be asked, agc_values falls back to "disable".
    ExpectSdkFailures({
        {"agc", {"enable"}, "vx_SetAutoParameter", -1, ACQ_ERR_SDK_CALL, Recorded},
        {"agc_values", "vx_GetAutoInfo", -1, Ok("disable"), NotRecorded},
        {"gain_master", {"auto"}, {"vx_SetAutoParameter", 34823}, -1, ACQ_ERR_REFUSED, NotRecorded},
        {"gain_factor_master", {200}, {"vx_SetAutoParameter", 34817}, -1, ACQ_ERR_SDK_CALL, Recorded},
        {"gain_master", {5}, "vx_SetHardwareGain", -1, ACQ_ERR_WRONG_VALUE, Recorded},
        {"gain_factor_master", {200}, "vx_SetHWGainFactor", 199, ACQ_OK, NotRecorded},
        {"contrast", {300}, "vx_SetHardwareGain", -1, ACQ_ERR_SDK_CALL, Recorded},
        {"contrast", "vx_SetHardwareGain", 101, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"sensor_source_gain", {100}, {"vx_DeviceFeature", 35}, 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
    });
}

}  // namespace
}  // namespace acq::test
