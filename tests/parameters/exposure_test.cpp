// Exposure time, frame rate and pixel clock.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;
// One SDK function serves many automatic controls, told apart by a command number, so the tests
// name it together with that number.
constexpr const char* kAuto = "vx_SetAutoParameter";

// Begins with the mono camera open. Several tests open it anew to get its initial settings back,
// or switch to the colour camera for what that one lacks.
BOTH_EDITIONS_SUITE(Timing, MonoCameraTest);

TEST_P(Timing, ReachesTheCameraThroughEitherSdk) {
    for (const bool older : {false, true}) {
        // The second pass repeats everything on the older SDK, with the camera opened again after
        // the switch. The older SDK also remains in use for the failures after the loop.
        if (older) {
            UseOlderSdk();
            OpenMono();
        }
        const int before = Grab()[0].At(320, 20);
        ExpectRoundTrips({{"exposure", {5}, {5.0}}, {"frame_rate", {250}, {250.0}}, {"pixel_clock", {20}}});
        // The exposure went from its initial 10 to 5, so the same pixel must be half as bright,
        // give or take rounding.
        EXPECT_NEAR(Grab()[0].At(320, 20), before / 2.0, 1);
        EXPECT_EQ(Property("frame_rate"), 250);
        EXPECT_EQ(Property("pixel_clock"), 20);
        EXPECT_EQ(Get("exposure_range"), Ok(0.01, 1000.0, 0.01, 5.0, "auto", "manual"));
        // The last number stays 30 although the clock was just set to 20, whereas the exposure
        // range above ends with the 5.0 that was just set. Only the step depends on the SDK.
        EXPECT_EQ(Get("pixel_clock_range"), Ok(10, 40, older ? 1 : 5, 30));
        ExpectRefusals({{"exposure", {32768}, ACQ_ERR_WRONG_VALUE},
                        {"frame_rate", {32768}, ACQ_ERR_WRONG_VALUE},
                        {"pixel_clock", {32768}, ACQ_ERR_WRONG_VALUE},
                        {"pixel_clock", {32769}, ACQ_ERR_WRONG_VALUE}});
    }
    // A row with values is a set, one without is a reading. Then follow the SDK call that is made
    // to fail, its answer, the code the host gets, and whether last_error keeps the answer. Here
    // 155 must become ACQ_ERR_NO_SDK_FUNCTION.
    ExpectSdkFailures({
        {"exposure", {5}, "vx_SetExposureTime", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"exposure", "vx_SetExposureTime", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"exposure_range", "vx_GetExposureRange", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"pixel_clock", {20}, "vx_SetPixelClock", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"pixel_clock_range", "vx_GetPixelClockRange", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
    });
}

TEST_P(Timing, TheOlderCallsNeverSeeTheirQueryCodes) {
    UseOlderSdk();
    OpenMono();
    // A recognisable number to start from. If one of the refused values reached the SDK and failed
    // there, last_error would no longer hold it.
    PlantLastError(4242);
    ExpectRefusals(
        {{"exposure", {32768.0}, ACQ_ERR_WRONG_VALUE}, {"pixel_clock", {32769}, ACQ_ERR_WRONG_VALUE}});
    // The older setters answer queries when given certain numbers instead of a setting. Such a
    // value has to be stopped before the call, since the SDK would take it for a question and not
    // for a bad time or clock.
    EXPECT_EQ(sdk().Count("vx_SetExposureTime") + sdk().Count("vx_SetPixelClock"), 0);
    EXPECT_EQ(Get("last_error"), 4242);  // The camera refused nothing.
}

TEST_P(Timing, SwitchesWidenTheRanges) {
    // The order matters: 32768 ms is far above the usual 1000 and a clock of 60 above the usual
    // 40, so each is accepted only between the enabling and the disabling of its switch.
    ExpectRoundTrips({{"exposure_longterm", {"enable"}},
                      {"exposure", {32768.0}},
                      {"exposure_longterm", {"disable"}},
                      {"extended_pixelclock", {"enable"}},
                      {"pixel_clock", {60}},
                      {"extended_pixelclock", {"disable"}}});
    ExpectReadings({{"exposure_longterm_values", {"enable", "disable"}},
                    {"extended_pixelclock_values", {"enable", "disable"}}});
    // The two switches treat a surplus value differently, one as a wrong value and the other as
    // not supported. A clock of 30.0 is within range, but a floating-point number is the wrong
    // type for it.
    ExpectRefusals({{"exposure", {"fast"}, ACQ_ERR_WRONG_VALUE},
                    {"exposure", {}, ACQ_ERR_WRONG_TYPE},
                    {"exposure_longterm", {"ENABLE"}, ACQ_ERR_WRONG_VALUE},
                    {"exposure_longterm", {"enable", "enable"}, ACQ_ERR_WRONG_VALUE},
                    {"extended_pixelclock", {"enable", "enable"}, ACQ_ERR_NOT_SUPPORTED},
                    {"pixel_clock", {30.0}, ACQ_ERR_WRONG_TYPE}});
    // The colour camera has neither switch, so setting, reading and listing the values are all
    // refused.
    OpenColor();
    for (const std::string name : {"exposure_longterm", "extended_pixelclock"}) {
        EXPECT_EQ(Set(name, {"enable"}), ACQ_ERR_NOT_SUPPORTED);
        EXPECT_EQ(Get(name), ACQ_ERR_NOT_SUPPORTED);
        EXPECT_EQ(Get(name + "_values"), Fails(ACQ_ERR_NOT_SUPPORTED));
    }
}

TEST_P(Timing, PicksTheFirstAutomaticExposureThatTheCameraHas) {
    // Each mask lacks one bit of the mask before it: 0x281, then 0x81, then 0x80. The choice has
    // to fall back to the next command each time, which shows the order of preference.
    for (const auto& [flags, command] : {std::pair{0x281, 34834}, {0x81, 34818}, {0x80, 34832}}) {
        SetProperty("auto_capabilities", flags);
        ExpectRoundTrips({{"exposure", {"AUTO"}, {"auto"}}});
        EXPECT_EQ(sdk().Last({kAuto, command}).As<double>(), 1.0);
        // A time ends only the combined control.
        ExpectRoundTrips(
            {{"exposure", {7.0}, flags == 0x281 ? Ok(7.0) : Ok("auto")}, {"exposure", {"off"}, {7.0}}});
    }
    // With no automatic control at all, even the plain reading of the exposure fails.
    SetProperty("auto_capabilities", 0);
    EXPECT_EQ(Set("exposure", {"auto"}), ACQ_ERR_UNSPECIFIED);
    EXPECT_EQ(Get("exposure"), ACQ_ERR_UNSPECIFIED);
}

TEST_P(Timing, AutomaticFrameRateNeedsAutomaticExposureAndManualGain) {
    // The exposure is still manual here. The conditions are then met one by one, so that each
    // refusal has a single cause and its own message.
    EXPECT_EQ(Set("frame_rate", {"auto"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("You have to enable auto exposure before setting auto framerate!"));
    Given("exposure", {"auto"});
    Given("agc", {"enable"});
    EXPECT_EQ(Set("frame_rate", {"auto"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("You have to disable auto gain before setting auto framerate!"));
    Given("agc", {"disable"});
    ExpectRoundTrips({{"frame_rate", {"auto"}}});
    // The dependency holds in the other direction too: while the frame rate is automatic, neither
    // may the exposure become manual nor the gain automatic.
    EXPECT_EQ(Set("exposure", {"manual"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("You have to enable auto exposure to enable auto framerate!"));
    EXPECT_EQ(Set("gain_master", {"auto"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("You have to disable auto framerate before setting auto gain!"));
    // A fixed rate first has to end the automatic one. When that fails the set fails, and the same
    // rate is accepted right afterwards.
    ExpectSdkFailures({{"frame_rate", {30}, {kAuto, 34822}, -1, ACQ_ERR_SDK_CALL, Recorded}});
    ExpectRoundTrips({{"frame_rate", {30.0}}});
}

TEST_P(Timing, RangesWithoutAnIncrementHaveNoStep) {
    // The three numbers are minimum, maximum and increment. An increment of zero is reported to
    // the host as a step of -1.
    sdk().Answer({"vx_Exposure", 6}, 0.5, 100.0, 0.0);
    EXPECT_EQ(Get("exposure_range"), Ok(0.5, 100.0, -1.0, 10.0, "auto", "manual"));
    // The SDK gives frame times, the host wants rates, so the limits are inverted and change
    // places: 1 / 1.0 = 1 is the lowest rate and 1 / 0.25 = 4 the highest.
    sdk().Answer("vx_GetFrameTimeRange", 0.25, 1.0, 0.25);
    EXPECT_EQ(Get("frame_rate_range"), Ok(1.0, 4.0, 1.0, 100.0, "auto", "manual"));
    sdk().Answer("vx_GetFrameTimeRange", 0.25, 1.0, 0.0);
    EXPECT_EQ(Get("frame_rate_range"), Ok(1.0, 4.0, -1.0, 100.0, "auto", "manual"));
    // A shortest time of zero has no inverse. The reading fails, yet all its values are filled in,
    // with 0.0 as the maximum.
    sdk().Answer("vx_GetFrameTimeRange", 0.0, 1.0, 0.25);
    EXPECT_EQ(Get("frame_rate_range"), Fails(ACQ_ERR_UNSPECIFIED, 1.0, 0.0, -1.0, 0.0, "auto", "manual"));
}

TEST_P(Timing, ReportsSdkFailures) {
    // The same SDK call can lead to different answers depending on the step it fails in: for
    // exposure_range, command 6 is recorded in last_error but command 7 is not. The code also
    // depends on the parameter: 155 means ACQ_ERR_NOT_SUPPORTED for extended_pixelclock, not
    // ACQ_ERR_NO_SDK_FUNCTION as for the exposure.
    ExpectSdkFailures({
        {"exposure", {5}, "vx_GetAutoInfo", -1, ACQ_ERR_REFUSED, NotRecorded},
        {"exposure", {5}, {"vx_Exposure", 12}, -1, ACQ_ERR_WRONG_VALUE, Recorded},
        {"exposure", {"vx_Exposure", 7}, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"exposure_range", {"vx_Exposure", 6}, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"exposure_range", {"vx_Exposure", 7}, -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"frame_rate", {30}, {kAuto, 34823}, -1, ACQ_ERR_REFUSED, Recorded},
        {"frame_rate", {"auto"}, {kAuto, 34817}, -1, ACQ_ERR_REFUSED, NotRecorded},
        {"exposure", {"manual"}, {kAuto, 34823}, -1, ACQ_ERR_REFUSED, NotRecorded},
        {"frame_rate_range", "vx_GetFrameTimeRange", -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"frame_rate", "vx_SetFrameRate", -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"pixel_clock", {"vx_PixelClock", 5}, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"pixel_clock_range", {"vx_PixelClock", 4}, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"pixel_clock_range", {"vx_PixelClock", 3}, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"extended_pixelclock", {"enable"}, {"vx_DeviceFeature", 70}, 125, ACQ_ERR_WRONG_TYPE, NotRecorded},
        {"extended_pixelclock", {"enable"}, {"vx_DeviceFeature", 70}, -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"extended_pixelclock", {"vx_DeviceFeature", 69}, -1, Fails(ACQ_ERR_SDK_CALL), NotRecorded},
        {"extended_pixelclock", {"enable"}, {"vx_DeviceFeature", 1}, 155, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"extended_pixelclock", {"enable"}, {"vx_DeviceFeature", 1}, 125, ACQ_ERR_WRONG_TYPE, NotRecorded},
        {"extended_pixelclock_values", {"vx_DeviceFeature", 1}, -1, Fails(ACQ_ERR_SDK_CALL), NotRecorded},
    });
}

}  // namespace
}  // namespace acq::test
