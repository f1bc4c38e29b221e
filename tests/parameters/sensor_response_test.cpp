// Knee points, logarithmic mode, gamma, sensor depth and noise correction.
#include <limits>

#include "tests/support/fixture.h"

namespace acq::test {

// Drives the tone and depth settings through the parameter interface and checks both ends: the
// value read back and what the simulated SDK received. Properties set straight on the simulated
// camera create the states that the parameters then have to report or refuse. Steps within a test
// build on one another, since a mode set early, such as the logarithmic one, decides what later
// calls may do.
BOTH_EDITIONS_SUITE(SensorResponse, MonoCameraTest);

TEST_P(SensorResponse, SettingsReachTheCameraAndReadBack) {
    // Two read-backs differ from their input. Four knee-point numbers come back as six, with zeros
    // for the unused pair. Gamma is held in hundredths with the rest cut off: 2.509 gives 250.9,
    // is stored as 250 and reads 2.5, where rounding would have given 2.51.
    ExpectRoundTrips({
        {"hdr_kneepoints", {10, 20.5, 10, 20.5}, Ok(10.0, 20.5, 10.0, 20.5, 0.0, 0.0)},
        {"log_mode", {"manual"}},
        {"log_mode_gain", {7}},
        {"log_mode_value", {-1}},
        {"gamma", {2}, {2.0}},
        {"gamma", {2.509}, {2.5}},
        {"sensor_bit_depth", {-1}},
        {"sensor_bit_depth", {12}},
        {"fpn_correction_mode", {"disable"}},
    });
    Given("hdr_kneepoints_mode", {"enable"});

    EXPECT_EQ(Property("hdr_enabled"), 1);
    EXPECT_EQ(Property("gamma"), 250);
    // Selector 13 carries the log mode, 21 its gain, 44 the sensor depth and 31 the noise
    // correction. The depth travels as a code, not as a bit count: 12 arrives as 4.
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 13}).As(), 2);
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 21}).As(), 7);
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 44}).As(), 4);
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 31}).As(), 0);
    ExpectReadings({
        {"hdr_kneepoints_info", Ok(3, 2, 0.0, 100.0, 0.0, 100.0)},
        {"hdr_kneepoints_mode_values", Ok("enable", "disable")},
        {"log_mode_values", Ok("auto", "off", "manual")},
        {"log_mode_gain_range", Ok(0, 15, 1, 3)},
        {"log_mode_value_range", Ok(-4, 12, 1, 6)},
        {"gamma_range", Ok(0.01, 10.0, 0.01, 1.0)},
        {"sensor_bit_depth_values", Ok(8, 10, 12, -1)},
        {"fpn_correction_mode_values", Ok("hardware", "disable")},
    });
}

TEST_P(SensorResponse, Refusals) {
    // Leaves 8 bits as the only numbered depth on offer, so 10 is refused as unsupported, while 16
    // is a wrong value whatever the camera offers.
    SetProperty("sensor_bit_depths", 0x1);
    // Knee-point numbers come in pairs, so an odd count is unsupported. The first number of a pair
    // must not fall below that of the pair before: 10 then 5 is refused, though 10 then 10 passes
    // above. NaN compares false with both limits, so a plain range comparison could let it
    // through. The wrapped gamma of 4 hundredths would likewise look valid, as 0.04.
    ExpectRefusals({
        {"hdr_kneepoints", {1, 2, 3}, ACQ_ERR_NOT_SUPPORTED},
        {"hdr_kneepoints", {1, "2"}, ACQ_ERR_WRONG_TYPE},
        {"hdr_kneepoints", {10, 20, 5, 30}, ACQ_ERR_WRONG_VALUE},
        {"hdr_kneepoints", {10, 101}, ACQ_ERR_WRONG_VALUE},
        {"hdr_kneepoints", {10, std::numeric_limits<double>::quiet_NaN()}, ACQ_ERR_WRONG_VALUE},
        {"hdr_kneepoints", Values(22, 50), ACQ_ERR_WRONG_VALUE},
        {"hdr_kneepoints_mode", {1}, ACQ_ERR_WRONG_TYPE},
        {"hdr_kneepoints_mode", {"ENABLE"}, ACQ_ERR_WRONG_VALUE},
        {"log_mode", {"off", "off"}, ACQ_ERR_NOT_SUPPORTED},
        {"log_mode_gain", {1}, ACQ_ERR_NOT_SUPPORTED},
        {"gamma", {0.005}, ACQ_ERR_WRONG_VALUE},
        {"gamma", {42'949'673}, ACQ_ERR_WRONG_VALUE},  // Times 100, this wraps to 4.
        {"gamma", {"x"}, ACQ_ERR_WRONG_TYPE},
        {"sensor_bit_depth", {10}, ACQ_ERR_NOT_SUPPORTED},
        {"sensor_bit_depth", {16}, ACQ_ERR_WRONG_VALUE},
    });
    EXPECT_EQ(sdk().Count("vx_SetHdrKneepoints"), 0);
    EXPECT_EQ(Get("log_mode_gain"), Fails(ACQ_ERR_NOT_SUPPORTED));

    // The gain can be used only in manual mode. Before this line a gain of 1 is unsupported; after
    // it the value itself is judged, and -1 lies below the range's 0.
    Given("log_mode", {"manual"});
    EXPECT_EQ(Set("log_mode_gain", {-1}), ACQ_ERR_WRONG_VALUE);
    constexpr auto kQuiet = LastError::NotRecorded;
    // A default that cannot be read does not spoil log_mode_value_range: the limits still come
    // back, with 0 in place of 6.
    ExpectSdkFailures({
        {"log_mode_gain",
         {1},
         {"vx_DeviceFeature", 21},
         RESULT_INVALID_PARAMETER,
         ACQ_ERR_WRONG_VALUE,
         kQuiet},
        {"log_mode_value", {1}, {"vx_DeviceFeature", 17}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, kQuiet},
        {"log_mode_value_range", {"vx_DeviceFeature", 14}, RESULT_FAILURE, Ok(-4, 12, 1, 0), kQuiet},
    });
}

TEST_P(SensorResponse, KneepointsNeedTheKneepointMode) {
    // Mode 0 means no HDR at all, and mode 2 an HDR mode without knee points; setting tells them
    // apart by error code, while the list of values does not.
    for (const auto& [mode, code] : {std::pair{0, ACQ_ERR_NOT_SUPPORTED}, {2, ACQ_ERR_SDK_CALL}}) {
        SetProperty("hdr_mode", mode);
        EXPECT_EQ(Set("hdr_kneepoints", {1, 1}), code) << mode;
        EXPECT_EQ(Set("hdr_kneepoints_mode", {"enable"}), code) << mode;
        EXPECT_EQ(Get("hdr_kneepoints_mode_values"), Fails(ACQ_ERR_NOT_SUPPORTED)) << mode;
    }
    // The loop left the camera in mode 2, where the failed reading still carries six zeros.
    EXPECT_EQ(Get("hdr_kneepoints"), Fails(ACQ_ERR_SDK_CALL, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    SetProperty("hdr_mode", 0);
    EXPECT_EQ(Get("hdr_kneepoints"), ACQ_ERR_NOT_SUPPORTED);
    // Counts cannot be negative, so a sum of zero proves that neither function was called.
    EXPECT_EQ(sdk().Count("vx_SetHdrKneepoints") + sdk().Count("vx_EnableHdr"), 0);
}

TEST_P(SensorResponse, SdkFailures) {
    constexpr auto kQuiet = LastError::NotRecorded;
    // The same SDK failure can map to different codes: a failing vx_GetHdrMode is an SDK call
    // error when setting but unspecified when reading. Gamma is also read through vx_SetGamma, so
    // that function can fail a reading too. A depth of -1 needs no offered depth and succeeds even
    // when the depths cannot be queried.
    ExpectSdkFailures({
        {"hdr_kneepoints", {1, 1}, "vx_GetHdrMode", RESULT_FAILURE, ACQ_ERR_SDK_CALL, kQuiet},
        {"hdr_kneepoints", "vx_GetHdrMode", RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, kQuiet},
        {"hdr_kneepoints_mode", {"enable"}, "vx_GetHdrMode", RESULT_FAILURE, ACQ_ERR_SDK_CALL, kQuiet},
        {"log_mode",
         {"off"},
         {"vx_DeviceFeature", 13},
         RESULT_INVALID_PARAMETER,
         ACQ_ERR_UNSPECIFIED,
         kQuiet},
        {"hdr_kneepoints", "vx_GetHdrKneepoints", RESULT_NOT_SUPPORTED, Fails(ACQ_ERR_NOT_SUPPORTED), kQuiet},
        {"hdr_kneepoints", "vx_GetHdrKneepoints", RESULT_FAILURE, Fails(ACQ_ERR_UNSPECIFIED), kQuiet},
        {"hdr_kneepoints_info", "vx_GetHdrKneepointInfo", RESULT_FAILURE, Fails(ACQ_ERR_NOT_SUPPORTED),
         kQuiet},
        {"gamma", {2}, "vx_SetGamma", RESULT_FAILURE, ACQ_ERR_SDK_CALL, LastError::Recorded},
        {"gamma", {2}, "vx_SetGamma", RESULT_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED, LastError::Recorded},
        // A depth that cannot be asked for counts as not offered.
        {"sensor_bit_depth", {8}, {"vx_DeviceFeature", 41}, RESULT_FAILURE, ACQ_ERR_NOT_SUPPORTED, kQuiet},
        {"sensor_bit_depth", {-1}, {"vx_DeviceFeature", 41}, RESULT_FAILURE, ACQ_OK, kQuiet},
        {"gamma", "vx_SetGamma", RESULT_FAILURE, ACQ_ERR_SDK_CALL, kQuiet},
        {"fpn_correction_mode",
         {"disable"},
         {"vx_DeviceFeature", 31},
         RESULT_FAILURE,
         ACQ_ERR_SDK_CALL,
         kQuiet},
    });
}

TEST_P(SensorResponse, TrustsNoCountOrDepthFromTheCamera) {
    // Zero knee points is a valid, empty answer, but a count of 11 must be rejected rather than
    // used to fill the result.
    SetProperty("hdr_kneepoints", 0);
    EXPECT_EQ(Get("hdr_kneepoints"), Ok());
    SetProperty("hdr_kneepoints", 11);
    EXPECT_EQ(Get("hdr_kneepoints"), ACQ_ERR_UNSPECIFIED);
    SetProperty("sensor_bit_depths", 0);
    EXPECT_EQ(Get("sensor_bit_depth"), ACQ_ERR_UNSPECIFIED);
}

TEST_P(SensorResponse, KneepointsLeaveTheCallersValuesAlone) {
    // The integers have to be converted to floating point on the way to the camera. Passing the
    // array straight to set_param shows that this happens on a copy, leaving the caller's type and
    // number as they were.
    Hcpar values[] = {{.par = {.i = 10}, .type = PAR_INTEGER}, {.par = {.i = 20}, .type = PAR_INTEGER}};
    AcqInstance& record = camera().record();
    ASSERT_EQ(record.fgclass->set_param(nullptr, &record, "hdr_kneepoints", values, 2), ACQ_OK);
    EXPECT_EQ(values[0].type, PAR_INTEGER);
    EXPECT_EQ(values[1].par.i, 20);
}

TEST_P(SensorResponse, GammaBrightensTheFrameAndIsASwitchInCompatibilityMode) {
    // The reference pixel has to be taken before gamma changes.
    const int plain = Grab()[0].At(320, 470);
    Given("gamma", {2.2});
    EXPECT_GT(Grab()[0].At(320, 470), plain);

    Given("compatibility_mode", {"enable"});
    // Outside compatibility mode the string "x" is a wrong type for gamma; here it is accepted and
    // reads as "disable".
    ExpectRoundTrips({{"gamma", {"x"}, {"disable"}}});
    EXPECT_EQ(Get("gamma_range"), Ok(0.01, 10.0, 0.01, 1.0, "enable", "disable"));
}

}  // namespace acq::test
