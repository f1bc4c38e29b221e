// Shutter modes, wide dynamic range and the focus zone.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Selects calls of vx_DeviceFeature by command number, so a test can read what one command last
// carried or make that command alone fail.
sim::Calls DeviceCommand(int number) { return {"vx_DeviceFeature", number}; }

}  // namespace

BOTH_EDITIONS_SUITE(ShutterChoice, MonoCameraTest);

TEST_P(ShutterChoice, EveryModeReachesTheCameraAndEndsLineScan) {
    EXPECT_EQ(Get("shutter_mode_values"), Ok("rolling_global_start", "global_alternative_timing",
                                             "rolling_shutter", "global_shutter", "linescan"));
    // Pairs each keyword with the code that command 6 must carry. Line scan has no row because it
    // goes through command 2 with the value 4, checked in the loop.
    const std::pair<const char*, int> modes[] = {{"rolling_global_start", 0x40},
                                                 {"global_alternative_timing", 0x80},
                                                 {"rolling_shutter", 1},
                                                 {"global_shutter", 2}};
    for (const auto& [text, code] : modes) {
        // Goes back to line scan before each mode. Without this only the first row would start
        // from line scan, and a later mode that failed to end it would go unnoticed.
        ExpectRoundTrips({{"shutter_mode", {"linescan"}}});
        EXPECT_EQ(sdk().Last(DeviceCommand(2)).As(), 4);
        ExpectRoundTrips({{"shutter_mode", {text}}});
        EXPECT_EQ(sdk().Last(DeviceCommand(6)).As(), code);
    }
}

// Asking to disable a feature the camera lacks counts as success, while enabling it is refused.
// Reading global_shutter fails, yet still hands out "disable", so both the status and the value
// are compared.
TEST_P(ShutterChoice, ACameraWithoutGlobalStartCanOnlyHaveItDisabled) {
    Given("shutter_mode", {"linescan"});
    // The third field is the expected reading where it differs from what was set: the disable
    // keyword takes the camera out of line scan and reads back as "global_shutter".
    ExpectRoundTrips({{"shutter_mode", {"global_start_shutter_disable"}, {"global_shutter"}}});
    EXPECT_EQ(Set("global_shutter", {"disable"}), ACQ_OK);
    EXPECT_EQ(Get("global_shutter"), Fails(ACQ_ERR_NOT_SUPPORTED, "disable"));
    EXPECT_EQ(Get("global_shutter_values"), Fails(ACQ_ERR_NOT_SUPPORTED, "disable"));
    // Shutter keywords are case-sensitive, so "Linescan" is a wrong value. An unknown word for
    // global_shutter is reported as a wrong type instead, although it is a string.
    ExpectRefusals({
        {"shutter_mode", {"global_start_shutter_enable"}, ACQ_ERR_NOT_SUPPORTED},
        {"shutter_mode", {"Linescan"}, ACQ_ERR_WRONG_VALUE},
        {"shutter_mode", {4}, ACQ_ERR_WRONG_TYPE},
        {"shutter_mode", {"linescan", "linescan"}, ACQ_ERR_NOT_SUPPORTED},
        {"global_shutter", {"enable"}, ACQ_ERR_NOT_SUPPORTED},
        {"global_shutter", {"on"}, ACQ_ERR_WRONG_TYPE},
    });

    // With no capabilities left, even the disable keyword that was accepted above is refused.
    SetProperty("capabilities", 0);
    EXPECT_EQ(Set("shutter_mode", {"global_start_shutter_disable"}), ACQ_ERR_NOT_SUPPORTED);
    EXPECT_EQ(Get("shutter_mode"), Fails(ACQ_ERR_NOT_SUPPORTED, ""));
    EXPECT_EQ(Get("shutter_mode_values"), Fails(ACQ_ERR_NOT_SUPPORTED));
}

TEST_P(ShutterChoice, GlobalStartHidesTheShutterAndNeedsNoNewerSdk) {
    OpenColor();
    EXPECT_EQ(Get("shutter_mode_values"),
              Ok("rolling_shutter", "global_start_shutter_enable", "global_start_shutter_disable"));
    // On this camera the reading tells the state of the global start, not the shutter chosen:
    // "rolling_shutter" is accepted and reads back as "global_start_shutter_disable".
    ExpectRoundTrips({{"shutter_mode", {"rolling_shutter"}, {"global_start_shutter_disable"}}});
    EXPECT_EQ(Set("shutter_mode", {"global_shutter"}), ACQ_ERR_NOT_SUPPORTED);

    UseOlderSdk();
    OpenColor();
    // Both parameters work on one setting. Unlike the shutter_mode keywords, the one for
    // global_shutter is accepted in capitals and read back in lower case.
    ExpectRoundTrips({{"shutter_mode", {"global_start_shutter_enable"}},
                      {"global_shutter", {"disable"}},
                      {"global_shutter", {"ENABLE"}, {"enable"}}});
    EXPECT_EQ(Property("global_start"), 1);
    EXPECT_EQ(Get("global_shutter_values"), Ok("disable", "enable"));
    // The same SDK call failing with the same result gives a different status for each parameter:
    // a wrong value through global_shutter, a failed SDK call through shutter_mode. The number
    // beside the call limits the failure to that argument.
    ExpectSdkFailures({
        {"global_shutter",
         {"enable"},
         {"vx_SetGlobalShutter", 1},
         -1,
         ACQ_ERR_WRONG_VALUE,
         LastError::Recorded},
        {"shutter_mode",
         {"global_start_shutter_disable"},
         {"vx_SetGlobalShutter", 0},
         -1,
         ACQ_ERR_SDK_CALL,
         LastError::Recorded},
    });
}

TEST_P(ShutterChoice, AnSdkWithoutTheGlobalStartOffersNone) {
    OpenColor();
    sdk().Fail("vx_SetGlobalShutter", RESULT_NOT_SUPPORTED);
    // The two parameters answer differently when the call is missing. global_shutter fails with
    // "disable" as its value, while shutter_mode succeeds and falls back to the rolling shutter as
    // its only mode.
    ExpectReadings({
        {"global_shutter", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
        {"global_shutter_values", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
        {"shutter_mode", {"rolling_shutter"}},
        {"shutter_mode_values", {"rolling_shutter"}},
    });
    ExpectRefusals({{"global_shutter", {"enable"}, ACQ_ERR_NOT_SUPPORTED},
                    {"shutter_mode", {"global_start_shutter_enable"}, ACQ_ERR_NOT_SUPPORTED}});
}

TEST_P(ShutterChoice, SdkFailures) {
    using enum LastError;
    // A row with a value after the name sets the parameter, one without reads it. Then come the
    // failing call, its forced result, the expected outcome and whether last_error takes the
    // result over. A failure of command 1 is not recorded on either path; those of commands 2, 3,
    // 6 and 7 are.
    ExpectSdkFailures({
        {"shutter_mode", {"linescan"}, DeviceCommand(1), -1, ACQ_ERR_SDK_CALL, NotRecorded},
        {"shutter_mode", {"rolling_shutter"}, DeviceCommand(2), 155, ACQ_ERR_SDK_CALL, Recorded},
        {"shutter_mode", {"rolling_shutter"}, DeviceCommand(6), 125, ACQ_ERR_SDK_CALL, Recorded},
        {"shutter_mode", DeviceCommand(1), -1, Fails(ACQ_ERR_UNSPECIFIED, ""), NotRecorded},
        {"shutter_mode", DeviceCommand(7), -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"shutter_mode", DeviceCommand(3), -1, ACQ_ERR_SDK_CALL, Recorded},
        {"shutter_mode_values", DeviceCommand(1), -1, Fails(ACQ_ERR_UNSPECIFIED), NotRecorded},
    });
}

BOTH_EDITIONS_SUITE(WideDynamicRange, MonoCameraTest);

TEST_P(WideDynamicRange, LiftsTheShadowsOfACameraThatHasIt) {
    // The brightness must be taken before the mode is switched on, as it is the baseline for the
    // comparison below.
    const int shadow = Grab()[0].At(0, 0);
    ExpectRoundTrips({{"wdr_mode", {"enable"}}});
    EXPECT_EQ(sdk().Last(DeviceCommand(78)).As(), 1);
    EXPECT_GT(Grab()[0].At(0, 0), shadow);
    EXPECT_EQ(Get("wdr_mode_values"), Ok("enable", "disable"));

    // Clears a single capability bit and leaves the others, so the refusals that follow depend on
    // this bit alone.
    sdk().SetBits(device(), "capabilities", 0x100000, false);
    EXPECT_EQ(Set("wdr_mode", {"enable"}), ACQ_ERR_NOT_SUPPORTED);
    EXPECT_EQ(Get("wdr_mode"), ACQ_ERR_NOT_SUPPORTED);
}

BOTH_EDITIONS_SUITE(FocusZones, ColorCameraTest);

TEST_P(FocusZones, EveryOfferedZoneReachesTheCamera) {
    const std::string name = "focus_zone_aoi_preset";
    // The order matters twice: it is the order in which the list is reported, and the position of
    // a zone decides the code expected for it in the loop.
    const Values zones{"center",       "upper_left",    "bottom_left", "upper_right", "bottom_right",
                       "upper_center", "bottom_center", "center_left", "center_right"};
    EXPECT_EQ(Get(name + "_values"), Expected(zones));
    int code = 0;
    for (const Value& zone : zones) {
        ExpectRoundTrips({{name, {zone}}});
        EXPECT_EQ(sdk().Last({"vx_Focus", 30}).As(), code) << zone;
        // Steps through 0, 1, 2, 4 and so on up to 128 for the ninth zone. Shifting 0 gives 0
        // again, so the maximum with 1 is what gets from the first code to the second.
        code = std::max(1, code << 1);
    }
}

TEST_P(FocusZones, RefusalsAndSdkFailures) {
    const std::string name = "focus_zone_aoi_preset";
    ExpectRefusals({{name, {"Center"}, ACQ_ERR_WRONG_VALUE},
                    {name, {}, ACQ_ERR_WRONG_VALUE},
                    {name, {0}, ACQ_ERR_WRONG_TYPE}});
    // A failure of command 31 is unspecified when the zone is read, but turns into "not supported"
    // when the list is read.
    ExpectSdkFailures({
        {name, {"center"}, {"vx_Focus", 0}, -1, ACQ_ERR_NOT_SUPPORTED, LastError::NotRecorded},
        {name, {"center"}, {"vx_Focus", 30}, 125, ACQ_ERR_WRONG_VALUE, LastError::NotRecorded},
        {name, {"vx_Focus", 31}, -1, ACQ_ERR_UNSPECIFIED, LastError::NotRecorded},
        {name + "_values", {"vx_Focus", 31}, -1, Fails(ACQ_ERR_NOT_SUPPORTED), LastError::NotRecorded},
    });
    // The zone codes are 0 or a single bit, so 3 matches no zone and the reading has to fail
    // rather than name one.
    sdk().Answer({"vx_Focus", 31}, 3);
    EXPECT_EQ(Get(name), ACQ_ERR_UNSPECIFIED);
    sdk().Answer({"vx_Focus", 0}, 0x1f);
    EXPECT_EQ(Get(name), ACQ_ERR_NOT_SUPPORTED);
}

}  // namespace acq::test
