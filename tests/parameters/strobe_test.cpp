// The flash output as a strobe and as a digital output, and the rear LED.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;

// Exercises the settings that share the flash output and follows them into one packed word,
// flash_mode, and a pair of times. Strobe and digital output exclude each other because both live
// in that word. Tests that compare SDK generations switch first and reopen the camera afterwards.
// Others inject failures and then check the printed message and the unchanged state.
BOTH_EDITIONS_SUITE(Strobe, MonoCameraTest);

TEST_P(Strobe, EachSettingChangesItsPartOfTheFlashWord) {
    struct Step {
        RoundTrip setting;
        int word;
        int olderWord;
    };
    // The steps build on each other, so their order matters. The low hex digit holds the mode: 1
    // enabled, 2 enabled and inverted, 3 and 4 output on and off, 5 and 6 free-running plain and
    // inverted. The next digit is the port mask. Port 3 on an inverted strobe therefore gives
    // 0x32, and free-running makes it 0x36. Only a plain disable differs between the SDKs, 0x20
    // against 0x30.
    const Step steps[] = {
        {{"strobe_mode", {"Enable"}, {"enable"}}, 0x01, 0x01},
        {{"strobe_invert", {"TRUE"}, {"true"}}, 0x02, 0x02},
        {{"strobe_io_port", {3}}, 0x32, 0x32},
        {{"strobe_mode", {"enable_freerun"}}, 0x36, 0x36},
        {{"strobe_invert", {"false"}}, 0x35, 0x35},
        {{"strobe_mode", {"enable_trigger"}, {"enable"}}, 0x31, 0x31},
        {{"strobe_mode", {"disable"}}, 0x20, 0x30},
        {{"digital_output", {1}}, 0x03, 0x03},
        {{"strobe_mode", {"disable"}, {"disable(output)"}}, 0x03, 0x03},
        {{"digital_output", {2}, {0}}, 0x04, 0x04},
    };
    for (const bool older : {false, true}) {
        // The older SDK has to be in place before OpenMono, so that the instance under test is
        // opened against it.
        if (older) UseOlderSdk();
        OpenMono();
        for (const Step& step : steps) {
            ExpectRoundTrips({step.setting});
            EXPECT_EQ(Property("flash_mode"), older ? step.olderWord : step.word) << step.setting.name;
        }
    }
}

TEST_P(Strobe, FollowsAParameterFileAndTheCamerasMode) {
    const std::string file = TempFile("strobe.ini");
    // Written straight to the camera, so the plug-in can learn of it only through the file: 0x26
    // is port mask 2 with mode 6, the inverted free-running strobe.
    SetProperty("flash_mode", 0x26);
    SetProperty("flash_delay", 70);
    Given("do_save_parameters", {file});
    OpenMono();
    Given("do_load_parameters", {file});
    ExpectReadings({{"strobe_invert", {"true"}}, {"strobe_io_port", {2}}, {"strobe_delay", {70}}});
    // Mode 6 is an active strobe, which blocks the digital output. Mode 3 further down is the
    // output itself, so setting it is allowed again.
    EXPECT_EQ(Set("digital_output", {1}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(
        Printed("Error in FGSetParam: Cant set digital output while strobe is active (ports are shared)!"));

    SetProperty("flash_mode", 3);
    EXPECT_EQ(Get("digital_output"), 1);
    EXPECT_EQ(Set("digital_output", {0}), ACQ_OK);
}

TEST_P(Strobe, ListsWhatTheCameraOffers) {
    for (const bool older : {false, true}) {
        if (older) UseOlderSdk();
        // SDK and shutter change together: the newer SDK is paired with a camera lacking a global
        // shutter, and only that pair lists the simulated one.
        sdk().Set(kMonoCamera, "has_global_shutter", older);
        OpenMono();
        EXPECT_EQ(Get("strobe_mode_values"),
                  older ? Ok("disable", "enable", "enable_freerun")
                        : Ok("disable", "enable", "enable_freerun", "simulate_global_shutter"));
        ExpectReadings({
            {"strobe_delay_range", {0, 1'000'000, 1, 0}},
            {"strobe_duration_range", {0, 2'000'000, 1, 0}},
            {"strobe_io_port_values", {0, 1, 2, 3}},
        });
        // The list is 0, then the single ports, then their sum. The ports are four bits starting
        // at bit 4: 0x10 gives port 1 and the sum 1, so the number appears twice, while -1 gives
        // 1, 2, 4, 8 and the sum 15.
        SetProperty("flash_gpios", 0x10);
        EXPECT_EQ(Get("strobe_io_port_values"), Ok(0, 1, 1));
        SetProperty("flash_gpios", -1);
        EXPECT_EQ(Get("strobe_io_port_values"), Ok(0, 1, 2, 4, 8, 15));
        SetProperty("flash_gpios", 0);
        EXPECT_EQ(Get("strobe_io_port_values"), 0);
    }
}

TEST_P(Strobe, ARefusedTimeIsNotReadBack) {
    ExpectRoundTrips({{"strobe_delay", {100}}, {"strobe_duration", {32768}}});
    ExpectRefusals({
        {"strobe_delay", {1'000'001}, ACQ_ERR_WRONG_VALUE},
        {"strobe_duration", {2'000'001}, ACQ_ERR_WRONG_VALUE},
    });
    // Delay and duration go to the SDK as a pair. The second message shows 100 as the delay, not
    // 1000001, so the refused delay was not kept for the next call.
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not set flash delay (1000001l, 32768l)"));
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not set flash duration (100l, 2000001l)"));
    ExpectReadings({{"strobe_delay", {100}}, {"strobe_duration", {32768}}});
    EXPECT_EQ(Property("flash_delay"), 100);
    EXPECT_EQ(Property("flash_duration"), 32768);
}

TEST_P(Strobe, TwoModesTakeTheGlobalTiming) {
    Given("strobe_mode", {"enable"});
    // Plain enabling leaves the times alone; the simulated global shutter and the free-running
    // strobe fetch them from the SDK.
    EXPECT_EQ(sdk().Count("vx_SetFlashDelay"), 0);
    Given("strobe_mode", {"simulate_global_shutter"});
    ExpectReadings({{"strobe_mode", {"enable"}}, {"strobe_delay", {1200}}, {"strobe_duration", {3400}}});
    EXPECT_EQ(Property("flash_duration"), 3400);

    // Without the global delays the simulated shutter fails, but the free-running strobe carries
    // on, only recording the error.
    ExpectSdkFailures({
        {"strobe_mode",
         {"simulate_global_shutter"},
         "vx_GetGlobalFlashDelays",
         155,
         ACQ_ERR_SDK_CALL,
         Recorded},
        {"strobe_mode", {"enable_freerun"}, "vx_SetFlashDelay", 125, ACQ_ERR_SDK_CALL, Recorded},
        {"strobe_mode", {"enable_freerun"}, "vx_GetGlobalFlashDelays", 155, ACQ_OK, Recorded},
    });
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not get global flash delays"));
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not set flash delay"));
    // The last row above succeeded without global delays, which leaves both times at zero.
    ExpectReadings({{"strobe_delay", {0}}, {"strobe_duration", {0}}});
}

TEST_P(Strobe, WhatIsRefusedChangesNothing) {
    // "disable(output)" can be read but not set, because it describes the digital output being in
    // use.
    ExpectRefusals({
        {"strobe_mode", {"disable(output)"}, ACQ_ERR_WRONG_VALUE},
        {"strobe_invert", {"enable"}, ACQ_ERR_WRONG_VALUE},
        {"strobe_io_port", {5}, ACQ_ERR_WRONG_VALUE},
        {"strobe_delay", {-1}, ACQ_ERR_WRONG_VALUE},
        {"strobe_duration", {1.0}, ACQ_ERR_WRONG_TYPE},
        {"digital_output", {}, ACQ_ERR_WRONG_TYPE},
    });
    const sim::Calls flashWord{"vx_IO", 20};
    // The last row is a reading: when the flash word cannot be fetched, the mode counts as
    // "disable" and no error is recorded.
    ExpectSdkFailures({
        {"strobe_mode", {"enable"}, flashWord, 125, ACQ_ERR_SDK_CALL, Recorded},
        {"strobe_invert", {"true"}, flashWord, 3, ACQ_ERR_SDK_CALL, Recorded},
        {"digital_output", {1}, flashWord, 3, ACQ_ERR_SDK_CALL, Recorded},
        {"strobe_io_port", {1}, flashWord, 3, ACQ_ERR_SDK_CALL, Recorded},
        {"strobe_io_port", {1}, {"vx_IO", 1}, 3, ACQ_ERR_SDK_CALL, Recorded},
        {"strobe_delay", {1}, "vx_SetFlashDelay", 155, ACQ_ERR_NOT_SUPPORTED, Recorded},
        {"strobe_duration", {1}, "vx_SetFlashDelay", 3, ACQ_ERR_SDK_CALL, Recorded},
        {"strobe_mode", {"vx_IO", 19}, 3, Ok("disable"), NotRecorded},
    });
    // The second number is the part of the request that is available: with ports 1 and 2 on offer,
    // 5 is 4 + 1, and only 1 remains.
    EXPECT_TRUE(Printed("Error in FGSetParam: Some io ports are not available (set: 5, avail: 1)"));
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not set flash strobe (mode: 1, invert: 0)"));
    // Mode 0 here shows that the failed enabling just before was not remembered.
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not set flash strobe (mode: 0, invert: 1)"));
    // The mask is printed in its place within the word: port 1 shifted by four bits is 16.
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not set flash io ports (mode: 0, portmask: 16)"));
    Given("strobe_mode", {"enable"});
    // A word of exactly 1 proves that no inversion, port or output from the failed calls was left
    // behind.
    EXPECT_EQ(Property("flash_mode"), 1);
}

TEST_P(Strobe, OnlyTheEarliestUsbBoardsHaveTheRearLed) {
    ExpectRefusals(
        {{"camera_led", {1}, ACQ_ERR_WRONG_TYPE}, {"camera_led", {"blue"}, ACQ_ERR_NOT_SUPPORTED}});
    ExpectReadings(
        {{"camera_led", ACQ_ERR_NOT_SUPPORTED}, {"camera_led_values", Fails(ACQ_ERR_NOT_SUPPORTED, "off")}});

    // The board type is changed before reopening, so that the new instance finds a board with the
    // LED.
    SetProperty("board_type", 0x41);
    OpenMono();
    // Each toggle depends on the row before it: "red" leaves the LED off, so the first toggle
    // turns it on and the second off.
    ExpectRoundTrips({
        {"camera_led", {"Green"}, {"on"}},
        {"camera_led", {"red"}, {"off"}},
        {"camera_led", {"toggle"}, {"on"}},
        {"camera_led", {"toggle"}, {"off"}},
    });
    EXPECT_EQ(Get("camera_led_values"), Ok("off", "on", "toggle"));
    EXPECT_EQ(Set("camera_led", {"blue"}), ACQ_ERR_WRONG_VALUE);
    ExpectSdkFailures({{"camera_led", {"on"}, {"vx_SetLED", 1}, 155, ACQ_ERR_SDK_CALL, Recorded},
                       {"camera_led", "vx_SetLED", 155, ACQ_ERR_NOT_SUPPORTED, NotRecorded}});
}

}  // namespace
}  // namespace acq::test
