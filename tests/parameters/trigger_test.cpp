// The trigger: mode and signal, the forced trigger, delay, debouncing, bursts and the counters.
#include <future>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;

// Sets and reads the trigger parameters of a simulated camera and compares up to three views of
// the result: the answer, the state and calls the simulated SDK saw, and the trigger flag in the
// host's record. Failures scripted into single SDK calls show how each result code is translated
// and whether it is recorded. Within a test the order of the lines counts, because properties and
// scripted answers set earlier shape what follows.
class TriggerTest : public MonoCameraTest {
protected:
    // Reads the record kept for the host and not the camera, since the two can differ: after a
    // failed switch-on this is false while trigger_signal still reads back the old signal.
    bool HostSeesTrigger() { return camera().record().external_trigger != 0; }

    /// Such a sensor takes an exposure of 0 in either form.
    void OpenSensorThatNeedsExposureReset() {
        // Set before OpenMono, so that the camera already has this sensor when it is opened.
        SetProperty("sensor_id", 3);
        OpenMono();
        // Fail scripts any answer, here success, for the two calls that can carry the exposure of
        // 0.
        sdk().Fail({"vx_Exposure", Exposure::SetTime}, RESULT_SUCCESS);
        sdk().Fail("vx_SetExposureTime", RESULT_SUCCESS);
        // Drops the calls made while opening, so that front() in the test below finds the first
        // call of the parameter under test.
        ForgetHistory();
    }
};

BOTH_EDITIONS_SUITE(Triggering, TriggerTest);

// Reads everything twice, first with the camera as it comes and then with its features taken away.
// The first two numbers of a range are its limits: a burst of 429'496'729 is the largest allowed,
// and RefusesBadValuesWithoutSendingThem sees 429'496'730 turned down.
TEST_P(Triggering, OffersWhatTheCameraHas) {
    ExpectReadings({
        {"external_trigger", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"external_trigger_values", {"false", "true"}},
        {"trigger_signal", {"falling"}},
        {"trigger_signal_values", {"falling", "rising", "software", "sync_falling", "sync_rising"}},
        {"do_force_trigger_values", {-1}},
        {"trigger_delay_range", {15, 4'000'000, 1, 0}},
        {"trigger_debouncing_delay_range", {10, 5000, 2, 50}},
        {"burst_size_range", {1, 429'496'729, 1, 1}},
        {"level_controlled_trigger_values", {"enable", "disable"}},
    });

    // With no signals in the mask the trigger can only be off: "false" is the one value left, and
    // the list of signals is empty but still a success.
    SetProperty("trigger_signals", 0);
    // Two bits are set and three names come back, so the list is more than a copy of the mask.
    SetProperty("debounce_modes", 0x2 | 0x8);
    SetProperty("has_bursts", 0);
    sdk().SetBits(device(), "capabilities", 0x200000, false);
    ExpectReadings({
        {"external_trigger_values", {"false"}},
        {"trigger_signal_values", Ok()},
        {"trigger_debouncing_mode_values", {"disable", "rising edge", "automatic"}},
        {"burst_size_range", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"level_controlled_trigger", ACQ_ERR_NOT_SUPPORTED},
        {"level_controlled_trigger_values", Fails(ACQ_ERR_NOT_SUPPORTED)},
    });
    EXPECT_EQ(Set("level_controlled_trigger", {"enable"}), ACQ_ERR_NOT_SUPPORTED);

    // What an SDK without the function answers is no mask of signals.
    OpenMono();
    sdk().Fail("vx_SetExternalTrigger", RESULT_NOT_SUPPORTED);
    ExpectReadings({{"external_trigger_values", {"false"}}, {"trigger_signal_values", Ok()}});
    // A known signal that the camera lacks counts as a wrong value, not as an unsupported
    // parameter.
    EXPECT_EQ(Set("trigger_signal", {"falling"}), ACQ_ERR_WRONG_VALUE);
}

TEST_P(Triggering, ASignalSwitchesTheTriggerOnAndIsRemembered) {
    // "rising" has to stay last. Switching the trigger on again below restores the signal used
    // last, and the test expects its mode, 0x1002.
    const std::pair<const char*, int> signals[] = {{"falling", 0x1001},
                                                   {"software", 0x1008},
                                                   {"sync_falling", 0x10},
                                                   {"sync_rising", 0x20},
                                                   {"rising", 0x1002}};
    for (const auto& [signal, mode] : signals) {
        ExpectRoundTrips({{"trigger_signal", {signal}}});
        EXPECT_EQ(Property("trigger_mode"), mode) << signal;
        EXPECT_TRUE(HostSeesTrigger());
    }
    Given("external_trigger", {"false"});
    EXPECT_EQ(Property("trigger_mode"), 0);
    EXPECT_FALSE(HostSeesTrigger());
    // Upper case is accepted, and no signal is named, so the mode must come from what was
    // remembered while the trigger was off.
    Given("external_trigger", {"TRUE"});
    EXPECT_EQ(Property("trigger_mode"), 0x1002);
    EXPECT_TRUE(HostSeesTrigger());
}

// A row with a third entry reads back differently from what was set: "Software" returns as
// "software". Debouncing mode and delay are each set before the checks below, which look at the
// last call of each command.
TEST_P(Triggering, SettingsReachTheCamera) {
    ExpectRoundTrips({
        {"trigger_signal", {"Software"}, {"software"}},
        {"trigger_delay", {0}},
        {"trigger_delay", {32772}},
        {"trigger_debouncing_mode", {"disable"}},
        {"trigger_debouncing_mode", {"Both Edges"}, {"both edges"}},
        {"trigger_debouncing_delay", {5000}},
        {"burst_size", {7}},
        {"level_controlled_trigger", {"enable"}},
    });
    // The allowed delays have a gap. 32772 is taken here, while 32768 and 32771 are refused in the
    // next test.
    EXPECT_EQ(Property("trigger_delay"), 32772);
    EXPECT_EQ(sdk().Last({"vx_TriggerDebounce", 0}).As(), 4);
    EXPECT_EQ(sdk().Last({"vx_TriggerDebounce", 1}).As(), 5000);
    EXPECT_EQ(sdk().Last({"vx_Trigger", 4}).As(), 7);
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 82}).As(), 1);
}

TEST_P(Triggering, RefusesBadValuesWithoutSendingThem) {
    // The mask 0x1f lacks 0x20, the mode that sync_rising uses, so this signal is refused although
    // its name is known.
    SetProperty("trigger_signals", 0x1f);
    ExpectRefusals({
        {"external_trigger", {1}, ACQ_ERR_WRONG_TYPE},
        {"external_trigger", {"yes"}, ACQ_ERR_WRONG_VALUE},
        {"trigger_signal", {}, ACQ_ERR_WRONG_TYPE},
        {"trigger_signal", {"none"}, ACQ_ERR_WRONG_VALUE},
        {"trigger_signal", {"Sync_Rising"}, ACQ_ERR_WRONG_VALUE},
        {"trigger_delay", {-1}, ACQ_ERR_WRONG_VALUE},
        {"trigger_delay", {32768}, ACQ_ERR_WRONG_VALUE},
        {"trigger_delay", {32771}, ACQ_ERR_WRONG_VALUE},
        {"trigger_delay", {20.0}, ACQ_ERR_WRONG_TYPE},
        {"trigger_debouncing_mode", {"both"}, ACQ_ERR_WRONG_VALUE},
        {"trigger_debouncing_delay", {8}, ACQ_ERR_WRONG_VALUE},
        {"trigger_debouncing_delay", {-2}, ACQ_ERR_WRONG_VALUE},
        {"burst_size", {2, 2}, ACQ_ERR_NOT_SUPPORTED},
        {"burst_size", {-1}, ACQ_ERR_WRONG_VALUE},
        {"burst_size", {429'496'730}, ACQ_ERR_WRONG_VALUE},
        {"trigger_event_count", {0}, ACQ_ERR_NOT_SUPPORTED},
    });
    // The message repeats the name as the caller wrote it, capitals included.
    EXPECT_TRUE(Printed("Specified trigger signal (Sync_Rising) is not available for this camera!"));
    EXPECT_EQ(Property("trigger_mode"), 0);
    // A count of 0 shows that the refusal came before the SDK was asked to set anything. For
    // debouncing and bursts only the setting command is counted, because the same function also
    // answers queries.
    EXPECT_EQ(sdk().Count("vx_SetTriggerDelay"), 0);
    EXPECT_EQ(sdk().Count({"vx_TriggerDebounce", TriggerDebounce::SetDelay}), 0);
    EXPECT_EQ(sdk().Count({"vx_Trigger", Trigger::SetBurstSize}), 0);
}

// A row with a value list sets the parameter, one without it reads it. The same result can mean
// different things: 155 becomes "not supported" for the delay but a failed SDK call for the forced
// trigger. Setting the debouncing delay also fails when command 5 or 6 does, so it depends on more
// than the setting command 1.
TEST_P(Triggering, ReportsWhatTheSdkRefuses) {
    // One SDK function serves all debouncing, told apart by its first argument, so a failure must
    // name the command or it would hit the other steps as well.
    const auto debounce = [](int command) { return sim::Calls("vx_TriggerDebounce", command); };
    ExpectSdkFailures({
        {"do_force_trigger", {}, "vx_ForceTrigger", 155, ACQ_ERR_SDK_CALL, Recorded},
        {"trigger_delay", {20}, "vx_SetTriggerDelay", 155, ACQ_ERR_NOT_SUPPORTED, Recorded},
        {"trigger_delay", {20}, "vx_SetTriggerDelay", 3, ACQ_ERR_SDK_CALL, Recorded},
        {"trigger_debouncing_mode", {"disable"}, debounce(0), 155, ACQ_ERR_NOT_SUPPORTED, Recorded},
        {"trigger_debouncing_mode", {"disable"}, debounce(0), 125, ACQ_ERR_WRONG_VALUE, Recorded},
        {"trigger_debouncing_mode", {"disable"}, debounce(0), 3, ACQ_ERR_SDK_CALL, Recorded},
        {"trigger_debouncing_delay", {20}, debounce(5), 3, ACQ_ERR_SDK_CALL, Recorded},
        {"trigger_debouncing_delay", {20}, debounce(6), 155, ACQ_ERR_NOT_SUPPORTED, Recorded},
        {"trigger_debouncing_delay", {20}, debounce(1), 125, ACQ_ERR_WRONG_VALUE, Recorded},
        {"trigger_debouncing_delay", {20}, debounce(1), 3, ACQ_ERR_SDK_CALL, Recorded},
        {"trigger_debouncing_mode", debounce(3), 155, Fails(ACQ_ERR_UNSPECIFIED, "none"), NotRecorded},
        {"trigger_debouncing_mode_values", debounce(2), 155, Fails(ACQ_ERR_UNSPECIFIED), NotRecorded},
        {"trigger_debouncing_delay", debounce(4), 125, Fails(ACQ_ERR_WRONG_VALUE, 0), NotRecorded},
        {"trigger_debouncing_delay_range", debounce(7), 3, Fails(ACQ_ERR_NOT_SUPPORTED, 10, 5000, 0, 0),
         NotRecorded},
        {"burst_size", {2}, {"vx_Trigger", 1}, 3, ACQ_ERR_SDK_CALL, NotRecorded},
        {"burst_size", {2}, {"vx_Trigger", 4}, 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"burst_size", {"vx_Trigger", 3}, 3, Fails(ACQ_ERR_SDK_CALL), NotRecorded},
        {"burst_size_range", {"vx_Trigger", 2}, 125, Fails(ACQ_ERR_WRONG_VALUE), NotRecorded},
        {"trigger_missed_count", {"vx_CameraStatus", 20}, -1, Fails(ACQ_ERR_UNSPECIFIED, 0), NotRecorded},
    });
    // Here the call succeeds but answers a mode without a name, which is reported just like a
    // failed query.
    SetProperty("debounce_mode", 3);
    EXPECT_EQ(Get("trigger_debouncing_mode"), Fails(ACQ_ERR_UNSPECIFIED, "none"));
}

TEST_P(Triggering, ASynchronousSignalIsKnownAgainAfterAParameterFile) {
    const std::string file = TempFile("trigger.ini");
    Given("trigger_signal", {"sync_rising"});
    Given("do_save_parameters", {file});
    // Switched off between saving and loading, so that only the loaded file can make the host see
    // the trigger again.
    Given("external_trigger", {"false"});
    Given("do_load_parameters", {file});
    EXPECT_TRUE(HostSeesTrigger());
    EXPECT_EQ(Get("trigger_signal"), "sync_rising");
}

// A failed switch-off leaves the trigger running, so the host must go on seeing it. A failed
// switch-on clears the flag.
TEST_P(Triggering, OnlyAFailedSwitchOnClearsWhatTheHostSees) {
    Given("trigger_signal", {"rising"});
    ExpectSdkFailures(
        {{"external_trigger", {"false"}, "vx_SetExternalTrigger", 3, ACQ_ERR_SDK_CALL, Recorded}});
    EXPECT_TRUE(HostSeesTrigger());
    // Only the call with 0x1008, the software mode, fails; calls of the same function with other
    // arguments still work.
    ExpectSdkFailures(
        {{"trigger_signal", {"software"}, {"vx_SetExternalTrigger", 0x1008}, 3, ACQ_ERR_SDK_CALL, Recorded}});
    EXPECT_FALSE(HostSeesTrigger());
    EXPECT_EQ(Get("trigger_signal"), "rising");
}

TEST_P(Triggering, LiveCaptureIsStoppedForTheChangeAndResumed) {
    Given("continuous_grabbing", {"enable"});
    // The check runs inside the SDK call, just before the new mode takes effect. Looking after the
    // set would be too late, as capture is running again by then.
    sdk().Add(
        {.calls = {"vx_SetExternalTrigger", 0x1008}, .before = [this] { EXPECT_EQ(Property("live"), 0); }});
    Given("trigger_signal", {"software"});
    EXPECT_EQ(Property("live"), 1);
    Given("external_trigger", {"true"});
    EXPECT_EQ(Property("live"), 1);
    // A refused value must not leave the capture stopped.
    EXPECT_EQ(Set("external_trigger", {"yes"}), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(Property("live"), 1);
    // With the trigger off, the grab gets its frame without anyone sending a signal.
    Given("external_trigger", {"false"});
    EXPECT_TRUE(Grab().ok());
}

TEST_P(Triggering, SomeSensorsGetTheirExposureResetFirst) {
    OpenSensorThatNeedsExposureReset();
    Given("external_trigger", {"true"});
    EXPECT_EQ(sdk().Last({"vx_Exposure", 12}).As<double>(), 0.0);
    // The first call after the history was dropped passes 0, so the trigger is switched off before
    // the new mode is sent.
    EXPECT_EQ(sdk().Received("vx_SetExternalTrigger").front().arguments[0], 0);
    // A failed switch-off beforehand is only recorded for external_trigger, which still succeeds,
    // but it makes trigger_signal fail.
    ExpectSdkFailures({
        {"external_trigger", {"true"}, {"vx_Exposure", 12}, 3, ACQ_ERR_SDK_CALL, Recorded},
        {"external_trigger", {"true"}, {"vx_SetExternalTrigger", 0}, 3, ACQ_OK, Recorded},
        {"trigger_signal", {"rising"}, {"vx_SetExternalTrigger", 0}, 3, ACQ_ERR_SDK_CALL, Recorded},
    });

    // Without the newer exposure command the reset falls back to vx_SetExposureTime, again with 0.
    // If that fails too, the two parameters answer with different errors.
    sdk().Fail({"vx_Exposure", 12}, RESULT_NOT_SUPPORTED);
    Given("trigger_signal", {"rising"});
    EXPECT_EQ(sdk().Last("vx_SetExposureTime").arguments[0], 0.0);
    ExpectSdkFailures({
        {"trigger_signal", {"rising"}, "vx_SetExposureTime", 155, ACQ_ERR_SDK_CALL, Recorded},
        {"external_trigger", {"true"}, "vx_SetExposureTime", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
    });

    // Without any way to reset the exposure, live capture is not resumed either.
    Given("continuous_grabbing", {"enable"});
    sdk().Fail("vx_SetExposureTime", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Set("external_trigger", {"true"}), ACQ_ERR_NO_SDK_FUNCTION);
    EXPECT_EQ(Property("live"), 0);
}

TEST_P(Triggering, AForcedTriggerFromAnotherThreadReleasesAWaitingGrab) {
    // Far longer than the test should need, so that the forced trigger and not the timeout ends
    // the grab.
    Given("grab_timeout", {30'000});
    Given("trigger_signal", {"software"});
    for (const char* continuous : {"disable", "enable"}) {
        Given("continuous_grabbing", {continuous});
        const double framesBefore = Property("frame_number");
        auto grab = std::async(std::launch::async, [&] { return camera().GrabAsync().code; });
        // The trigger may only be sent once the grab is waiting, or it could come too early to
        // release it. If this assertion fails, the destructor of the future still waits for the
        // grab to end.
        ASSERT_TRUE(sdk().AwaitWaiter(device()));
        // The unchanged frame number shows that no frame arrived before the trigger did.
        EXPECT_EQ(Property("frame_number"), framesBefore);
        EXPECT_EQ(Set("do_force_trigger", {}), ACQ_OK);
        EXPECT_EQ(grab.get(), ACQ_OK) << continuous;
    }
}

TEST_P(Triggering, OneTriggerBringsAWholeBurst) {
    Given("trigger_signal", {"rising"});
    Given("burst_size", {2});
    // Live capture takes the frames here, as the test never calls a grab. One trigger has to bring
    // the frame number to 2.
    Given("continuous_grabbing", {"enable"});
    sdk().Trigger(device());
    EXPECT_TRUE(sdk().Await(device(), "frame_number", 2));
}

TEST_P(Triggering, CountsEventsOnUsbAndMissedTriggersEverywhere) {
    sdk().Trigger(device());
    sdk().Trigger(device());
    // The order matters: reading the missed count resets it, so the first read gives 2 and the
    // second 0. The event count is still 2 afterwards.
    ExpectReadings(
        {{"trigger_missed_count", {2}}, {"trigger_missed_count", {0}}, {"trigger_event_count", {2}}});

    OpenColor();
    sdk().Trigger(device());
    ExpectReadings({{"trigger_event_count", Fails(ACQ_ERR_NOT_SUPPORTED, 0)}, {"trigger_missed_count", {1}}});
}

TEST_P(Triggering, DebouncingNeedsSdk370) {
    // The version holds 3 and 0x46, which is 70, in its upper bytes. This is the lowest one
    // accepted, and 0x0345ffff below is the highest one refused. The camera stays open throughout,
    // so the change must take effect without opening it again.
    sdk().SetVersion(0x03460000);
    EXPECT_EQ(Get("trigger_debouncing_mode"), "automatic");
    sdk().SetVersion(0x0345ffff);
    ExpectRefusals({
        {"trigger_debouncing_mode", {"disable"}, ACQ_ERR_NOT_SUPPORTED},
        {"trigger_debouncing_delay", {20}, ACQ_ERR_NOT_SUPPORTED},
    });
    // Without debouncing the range still answers successfully, only with no numbers, while the
    // other three queries fail.
    ExpectReadings({
        {"trigger_debouncing_mode", Fails(ACQ_ERR_NOT_SUPPORTED, "none")},
        {"trigger_debouncing_mode_values", Fails(ACQ_ERR_UNSPECIFIED)},
        {"trigger_debouncing_delay", Fails(ACQ_ERR_NOT_SUPPORTED, 0)},
        {"trigger_debouncing_delay_range", Ok()},
    });
}

}  // namespace
}  // namespace acq::test
