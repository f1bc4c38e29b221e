// The black level and the brightness, through both generations of the SDK.
#include <gmock/gmock.h>

#include "tests/support/fixture.h"

namespace acq::test {

using testing::ElementsAre;

// Checks offset, brightness, automatic mode and reference area of the black level against the
// simulator. With the newer SDK, mode and offset travel as separate commands of vx_Blacklevel; the
// older vx_SetBlCompensation takes both in one call, where -1 leaves a part as it is. The tests
// set a parameter, then look at the last command sent, the camera's property or the reading.
// Others remove abilities or inject failures to see which error results and when the older call
// steps in.
BOTH_EDITIONS_SUITE(BlackLevelParameters, MonoCameraTest);

TEST_P(BlackLevelParameters, SettingsReachTheCameraAndReadBack) {
    // The order of the entries matters. Brightness 150 comes after 250, so 50 is the last offset
    // sent by command 8, and the automatic mode is switched on last, which is why offset reads 0
    // afterwards.
    ExpectRoundTrips({
        {"black_level_compensation", {40}},
        {"offset", {-2}, {0}},
        {"brightness", {50}, {0}},
        {"brightness", {250}, {100}},
        {"brightness", {150}, {50}},
        {"black_reference", {"rows_top"}},
        {"auto_blacklevel_comp", {"TRUE"}, {"enable"}},
    });
    EXPECT_EQ(sdk().Last({"vx_Blacklevel", 8}).As(), 50);
    EXPECT_EQ(sdk().Last({"vx_Blacklevel", 4}).As(), 1);
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 38}).As(), 2);
    ExpectReadings({
        {"offset", {0}},  // In the automatic mode.
        {"offset_range", Ok(-2, 255, 1, 0)},
        {"brightness_range", Ok(0, 255, 1, 128)},
        {"auto_blacklevel_comp_values", Ok("disable", "enable")},
        {"black_reference_values", Ok("rows_top", "disable")},
    });
    // The list follows what the camera offers: with 1 the name becomes "columns_left", while
    // "disable" stays in it.
    SetProperty("offered_black_reference", 1);
    EXPECT_EQ(Get("black_reference_values"), Ok("columns_left", "disable"));
}

TEST_P(BlackLevelParameters, TheCommandCallLeavesTheModeToItsOwnSwitch) {
    Given("offset", {40});
    // Here -1 clears the offset of 40 and leaves the mode at 0. Likewise -2 below does not end the
    // automatic mode that was switched on before it.
    Given("offset", {-1});
    EXPECT_EQ(Property("black_level_mode"), 0);
    EXPECT_EQ(Property("black_level_offset"), 0);
    Given("auto_blacklevel_comp", {"enable"});
    Given("black_level_compensation", {-2});
    EXPECT_EQ(Property("black_level_mode"), 1);
}

TEST_P(BlackLevelParameters, TheOffsetLiftsTheFrame) {
    // Measured before the offset changes, as the test compares two frames of one camera and not
    // fixed grey values.
    const int plain = Grab()[0].At(320, 470);
    Given("offset", {100});
    EXPECT_GT(Grab()[0].At(320, 470), plain);
}

TEST_P(BlackLevelParameters, ACameraWithoutTheAbilitiesRefuses) {
    // Without abilities even -1 and 10 are refused, which lie inside the usual range of -2 to 255.
    // That range then reads as four zeros.
    SetProperty("black_level_capabilities", 0);
    ExpectRefusals({
        {"offset", {-3}, ACQ_ERR_WRONG_VALUE},
        {"offset", {-1}, ACQ_ERR_WRONG_VALUE},
        {"offset", {10}, ACQ_ERR_WRONG_VALUE},
        {"auto_blacklevel_comp", {"enable"}, ACQ_ERR_NOT_SUPPORTED},
        {"brightness", {256}, ACQ_ERR_WRONG_VALUE},
        {"black_reference", {"Disable"}, ACQ_ERR_WRONG_VALUE},
    });
    ExpectReadings({
        {"offset_range", Ok(0, 0, 0, 0)},
        {"auto_blacklevel_comp", ACQ_ERR_NOT_SUPPORTED},
        {"auto_blacklevel_comp_values", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
    });
}

TEST_P(BlackLevelParameters, SdkFailures) {
    constexpr auto kQuiet = LastError::NotRecorded;
    // The number next to vx_Blacklevel selects the command that fails. A failing command 1 does
    // not hinder setting the offset, but a plain failure of command 8 is reported and recorded.
    // For the list of values, the same failure of command 1 only shortens it to "disable".
    ExpectSdkFailures({
        {"offset", {10}, {"vx_Blacklevel", 1}, RESULT_FAILURE, ACQ_OK, kQuiet},
        {"offset", {10}, {"vx_Blacklevel", 8}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, LastError::Recorded},
        {"offset", {"vx_Blacklevel", 3}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, kQuiet},
        {"offset", {"vx_Blacklevel", 7}, RESULT_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED, kQuiet},
        {"offset_range", {"vx_Blacklevel", 5}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, kQuiet},
        {"auto_blacklevel_comp", {"vx_Blacklevel", 3}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, kQuiet},
        {"auto_blacklevel_comp", {"vx_Blacklevel", 1}, RESULT_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED, kQuiet},
        {"auto_blacklevel_comp_values", {"vx_Blacklevel", 1}, RESULT_FAILURE, Ok("disable"), kQuiet},
        {"black_reference",
         {"vx_DeviceFeature", 37},
         RESULT_NOT_SUPPORTED,
         Fails(ACQ_ERR_NOT_SUPPORTED),
         kQuiet},
        {"black_reference", {"rows_top"}, {"vx_DeviceFeature", 38}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, kQuiet},
        {"brightness", {"vx_Blacklevel", 7}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, kQuiet},
    });

    // Without an answer on the abilities, the older call still gets what was asked for.
    sdk().FailOnce({"vx_Blacklevel", 1}, RESULT_FAILURE);
    // RESULT_NOT_SUPPORTED matters here: it sends the offset on to the older call, whereas
    // RESULT_FAILURE from command 8 ends in ACQ_ERR_SDK_CALL. The arguments mean mode unchanged,
    // offset 30.
    sdk().FailOnce({"vx_Blacklevel", 8}, RESULT_NOT_SUPPORTED);
    Given("offset", {30});
    EXPECT_THAT(sdk().Last("vx_SetBlCompensation").arguments, ElementsAre(-1, 30, 0));
}

TEST_P(BlackLevelParameters, AnOlderSdkTakesModeAndOffsetTogether) {
    UseOlderSdk();
    OpenMono();
    // Returns the arguments of the last older call after a setting, so that parameter and
    // transmitted triple stand side by side.
    const auto sent = [&](const char* name, const Values& values) {
        Given(name, values);
        return sdk().Last("vx_SetBlCompensation").arguments;
    };
    // Unlike with the newer SDK, the negative offsets do switch the mode here: -2 sends mode 0 and
    // -1 sends mode 1. A real offset of 30 sends -1 for the mode, so the automatic mode still
    // reads "enable" afterwards.
    EXPECT_THAT(sent("offset", {-2}), ElementsAre(0, 0, 0));
    EXPECT_THAT(sent("offset", {-1}), ElementsAre(1, 0, 0));
    EXPECT_THAT(sent("offset", {30}), ElementsAre(-1, 30, 0));
    ExpectReadings(
        {{"offset", {30}}, {"auto_blacklevel_comp", {"enable"}}, {"offset_range", Ok(-2, 255, 1, 0)}});
    // The reverse case: the mode is sent as 0 and the offset place holds -1. Brightness still
    // reads 30.
    EXPECT_THAT(sent("auto_blacklevel_comp", {"disable"}), ElementsAre(0, -1, 0));
    ExpectReadings({{"offset", {0}}, {"brightness", {30}}});

    // Fails on every call, not once, because the two settings and the readings below must all meet
    // it.
    sdk().Fail("vx_SetBlCompensation", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Set("brightness", {120}), ACQ_ERR_NO_SDK_FUNCTION);
    // What an SDK without the older call answers is no ability.
    EXPECT_EQ(Set("auto_blacklevel_comp", {"enable"}), ACQ_ERR_NOT_SUPPORTED);
    ExpectReadings({
        {"offset_range", Ok(0, 0, 0, 0)},
        {"auto_blacklevel_comp", ACQ_ERR_NOT_SUPPORTED},
        {"auto_blacklevel_comp_values", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
    });
    // The failure above is not lifted, so with this version the brightness must reach the camera
    // by a way other than vx_SetBlCompensation.
    sdk().SetVersion(SdkVersion(3, 39, 0));
    Given("brightness", {120});
    EXPECT_EQ(Property("brightness"), 120);
}

}  // namespace acq::test
