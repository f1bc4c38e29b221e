// The camera's own memory, network timings and standby.
#include <future>

#include "tests/support/fixture.h"
#include "tests/support/listener.h"

namespace acq::test {

// Checks where images are kept and how they travel, from plain network timings to a camera that
// stores whole sequences. The later tests hold frames back and deliver them by hand, so that
// waiting, fetching and releasing can be observed step by step. Switching the destination changes
// the buffers and the events that the plug-in holds, and the counts of both reveal whether a
// failed switch was undone. An asynchronous grab fetches from camera memory, whereas a synchronous
// one first switches back to user memory.
BOTH_EDITIONS_SUITE(TransferParameters, ColorCameraTest);

TEST_P(TransferParameters, SettingsReachTheCameraAndReadBack) {
    // With no memory module in play, a setting of 5 is accepted and reads as "disable".
    ExpectRoundTrips({
        {"image_delay", {1500}},
        {"packet_interval", {40}},
        {"standby", {"ENABLE"}, {"enable"}},
        {"memory_module", {5}, {"disable"}},
    });
    EXPECT_EQ(sdk().Last({"vx_Transfer", 1000}).As(), 1500);
    EXPECT_EQ(sdk().Last({"vx_Transfer", 1005}).As(), 40);
    EXPECT_EQ(Property("standby"), 1);
    ExpectReadings({
        {"image_delay_range", Ok(0, 2'000'000'000, 1, 0)},
        {"packet_interval_range", Ok(0, 500, 1, 20)},
        {"standby_values", Ok("disable", "enable")},
        {"memory_module_values", {"disable"}},
        {"memory_mode_values", Ok("enable", "disable")},
        {"transfer_image_destination_values", Ok("user_memory", "device_memory")},
        {"transfer_info", Ok(0, 0, 0, 0)},
    });
}

TEST_P(TransferParameters, Refusals) {
    // With standby unsupported, "on" is still a wrong value while "enable" is refused, so the word
    // is checked as well as the ability. Likewise "Device_memory" fails on its spelling, although
    // the camera offers that destination.
    SetProperty("standby_supported", 0);
    SetProperty("destinations", VX_TO_CAMERA_MEMORY);
    ExpectRefusals({
        {"image_delay", {-1}, ACQ_ERR_WRONG_VALUE},
        {"packet_interval", {1001}, ACQ_ERR_WRONG_VALUE},
        {"packet_interval", {1, 2}, ACQ_ERR_NOT_SUPPORTED},
        {"standby", {"on"}, ACQ_ERR_WRONG_VALUE},
        {"standby", {"enable"}, ACQ_ERR_REFUSED},
        {"transfer_image_destination", {"user_memory"}, ACQ_ERR_NOT_SUPPORTED},
        {"transfer_image_destination", {"Device_memory"}, ACQ_ERR_WRONG_VALUE},
    });

    OpenMono();
    for (const char* name :
         {"image_delay", "packet_interval_range", "transfer_info", "transfer_image_destination"}) {
        EXPECT_EQ(Get(name), ACQ_ERR_NOT_SUPPORTED) << name;
    }

    // What an SDK without the function answers is neither standby nor the means to it.
    sdk().Fail("vx_CameraStatus", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Set("standby", {"enable"}), ACQ_ERR_REFUSED);
    ExpectReadings({{"standby", {"disable"}}, {"standby_values", {"disable"}}});
}

TEST_P(TransferParameters, SdkFailures) {
    ExpectSdkFailures({
        {"image_delay", {"vx_Transfer", 2000}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, LastError::NotRecorded},
        {"standby",
         {"disable"},
         {"vx_CameraStatus", 24},
         RESULT_FAILURE,
         ACQ_ERR_SDK_CALL,
         LastError::Recorded},
    });
    // This failure stays in force, unlike FailOnce, so the call below meets it as well.
    sdk().Fail({"vx_CameraStatus", 24}, RESULT_FAILURE);
    EXPECT_EQ(Set("standby", {"enable"}), ACQ_ERR_SDK_CALL);
    EXPECT_TRUE(Printed("Error in FGSetParam: Can not power down to standby mode!"));
}

TEST_P(TransferParameters, TheMemoryModuleOfAnOldSdkChangesHowTheCameraIsArmedAndStopped) {
    // The module is driven only with an older SDK, so the version is set before anything else.
    // Without a connected module, setting is unsupported and reading is refused.
    sdk().SetVersion(SdkVersion(3, 29, 0));
    EXPECT_EQ(Set("memory_module", {"enable"}), ACQ_ERR_NOT_SUPPORTED);
    EXPECT_EQ(Get("memory_module"), ACQ_ERR_REFUSED);

    SetProperty("memory_module_connected", 1);
    // Continuous grabbing and the memory module exclude each other; the refusal is tested from
    // both sides, and each has to be switched off before the other goes on.
    Given("continuous_grabbing", {"enable"});
    EXPECT_EQ(Set("memory_module", {"enable"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("Error in FGSetParam: Please disable 'continuous_grabbing'!"));
    Given("continuous_grabbing", {"disable"});

    ExpectRoundTrips({{"memory_module", {"TRUE"}, {"enable"}}});
    EXPECT_EQ(Set("continuous_grabbing", {"enable"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("Error in FGSetParam: Please disable Memory Module!"));
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    EXPECT_EQ(Grab().code, ACQ_OK);
    // One arming comes from GrabStart and one from the grab, both through the module's own
    // function instead of the usual one.
    EXPECT_EQ(sdk().Count("vx_MemoryFreezeVideo"), 2);
    EXPECT_EQ(sdk().Last("vx_StopLiveVideo").arguments.at(0), 500);

    EXPECT_EQ(Get("memory_module_values"), Ok("disable", "enable"));
    sdk().FailOnce("vx_SetMemoryMode", RESULT_FAILURE);
    EXPECT_EQ(Set("memory_module", {"disable"}), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Get("memory_module"), "disable") << "a failed switch-off still ends the special arming";
    // After the failure the plug-in already reads "disable", yet setting it again still has to
    // reach the camera, whose property is checked next.
    ExpectRoundTrips({{"memory_module", {"false"}, {"disable"}}});
    EXPECT_EQ(Property("memory_module"), 0);
    Given("continuous_grabbing", {"enable"});
}

TOLVANE_SUITE(DeferredMemoryMode, ColorCameraTest);

TEST_P(DeferredMemoryMode, IsAppliedAfterTheCameraIsExited) {
    // The memory mode is refused until the compatibility switch is on; only then are its values
    // and the camera's capability looked at.
    Given("image_memory_compatibility_mode", {"disable"});
    EXPECT_EQ(Set("memory_mode", {"enable"}), ACQ_ERR_REFUSED);
    Given("image_memory_compatibility_mode", {"enable"});
    ExpectRefusals({
        {"memory_mode", {"Enable"}, ACQ_ERR_WRONG_VALUE},
        {"memory_mode", {"enable", "enable"}, ACQ_ERR_WRONG_VALUE},
        {"memory_mode", {1}, ACQ_ERR_WRONG_TYPE},
    });
    sdk().SetBits(kColorCamera, "capabilities", VX_CAN_MEMORY_MODE, false);
    EXPECT_EQ(Set("memory_mode", {"enable"}), ACQ_ERR_NOT_SUPPORTED);
    sdk().SetBits(kColorCamera, "capabilities", VX_CAN_MEMORY_MODE, true);
    // The setting is accepted but only noted, so the reading still shows the mode in force.
    ExpectRoundTrips({{"memory_mode", {"enable"}, {"disable"}}});

    ASSERT_EQ(camera().Close(), ACQ_OK);
    // It has to be the very last call received, which places it after those that shut the camera
    // down, and it is addressed by camera number.
    EXPECT_TRUE(sim::Calls("vx_DeviceFeature", 91).To(kColorCamera).Match(sdk().Received().back()));
    OpenColor();
    EXPECT_EQ(Get("memory_mode"), "enable");

    // The history is cleared so that the count covers only this reopening. With no change pending,
    // the mode must not be written again.
    ForgetHistory();
    OpenColor();
    EXPECT_EQ(sdk().Count({"vx_DeviceFeature", 91}), 0);
}

BRISOLT_SUITE(ImmediateMemoryMode, ColorCameraTest);

// In this edition the new mode reads back at once, with no closing in between.
TEST_P(ImmediateMemoryMode, IsAppliedAtOnce) { ExpectRoundTrips({{"memory_mode", {"enable"}}}); }

/// The camera stores only the frames that a test delivers.
class CameraMemoryTest : public ColorCameraTest {
protected:
    // The base class opens the camera, so it has to run first. Frames are held back before the
    // destination changes and the grab starts; otherwise images could arrive that no test asked
    // for.
    void SetUp() override {
        ColorCameraTest::SetUp();
        sdk().HoldFrames(kColorCamera);
        Given("transfer_image_destination", {"device_memory"});
        ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    }
};

BOTH_EDITIONS_SUITE(CameraMemory, CameraMemoryTest);

TEST_P(CameraMemory, FetchesASequenceImageByImageAndThenReleasesIt) {
    Given("burst_size", {3});
    SetProperty("images_per_sequence", 3);
    // Six frames at three per sequence make two stored sequences, the first number of
    // transfer_info.
    ASSERT_EQ(sdk().DeliverFrames(kColorCamera, 6), 6);
    EXPECT_EQ(Get("transfer_info"), Ok(2, 0, 0, 0));

    for (int image = 0; image < 3; ++image) {
        // The count stays at 2 while the first sequence is being fetched. Its release shows only
        // with the fourth grab, after which one sequence is left.
        EXPECT_EQ(Property("stored_sequences"), 2);
        const Frame frame = camera().GrabAsync();
        ASSERT_EQ(frame.code, ACQ_OK);
        EXPECT_GT(frame[0].At(160, 240), frame[2].At(160, 240)) << "the red disc";
        // Images are counted from 0 within a sequence, while frame_number counts from 1.
        EXPECT_EQ(sdk().Last({"vx_ImageBuffer", 3}).As<StoredImage>().image, image);
        EXPECT_EQ(Get("frame_number"), image + 1);
    }
    ASSERT_EQ(camera().GrabAsync().code, ACQ_OK);
    EXPECT_EQ(Get("transfer_info"), Ok(1, 0, 2, 1));
}

TEST_P(CameraMemory, HasOneBufferUntilASynchronousGrabLeavesIt) {
    // Choosing the destination already in use must not allocate more buffers.
    Given("transfer_image_destination", {"device_memory"});
    EXPECT_EQ(sdk().Held().buffers, 1);
    const int events = sdk().Held().events;

    // Frames have to flow again, or the synchronous grab would have nothing to return. It goes
    // back to user memory, with the ring of three buffers, and gives up one event.
    sdk().ReleaseFrames(kColorCamera);
    EXPECT_EQ(Grab().code, ACQ_OK);
    EXPECT_EQ(Get("transfer_image_destination"), "user_memory");
    EXPECT_EQ(sdk().Held().buffers, 3);
    EXPECT_EQ(sdk().Held().events, events - 1);
}

TEST_P(CameraMemory, LendsTheFrameEventBackToACallbackBoundMeanwhile) {
    Listener listener;
    // The callback is bound while the plug-in itself uses the frame event for camera memory.
    // Leaving that mode must keep the event alive for the listener, which the wait below proves.
    ASSERT_EQ(listener.Bind(camera(), "frame_ready"), ACQ_OK);
    ASSERT_EQ(sdk().DeliverFrames(kColorCamera), 1);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
    sdk().ReleaseFrames(kColorCamera);
    EXPECT_EQ(Grab().code, ACQ_OK);
    EXPECT_TRUE(WaitUntil([&] { return listener.calls > 0; }));
    // The listener is a local variable and ends before the fixture does, so it has to be unbound
    // here.
    EXPECT_EQ(camera().SetCallback("frame_ready", nullptr, nullptr), ACQ_OK);
}

TEST_P(CameraMemory, AFetchThatFailsDeliversNothing) {
    // Nothing has been delivered yet, so the first grab runs into this short limit.
    Given("grab_timeout", {100});
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_TIMEOUT);

    sdk().DeliverFrames(kColorCamera, 2);
    // A failed fetch ends as a timeout, but a buffer that is not the plug-in's own, or one that
    // cannot be identified, is a failed grab. The failures apply once, so the last grab shows that
    // the mode recovers.
    sdk().FailOnce({"vx_ImageBuffer", 3}, RESULT_FAILURE);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_TIMEOUT);
    sdk().HandOutForeignBuffer(kColorCamera);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
    sdk().FailOnce("vx_GetActiveImageMem", RESULT_INVALID_PARAMETER);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
}

TEST_P(CameraMemory, AnAbortEndsTheWait) {
    // Ten minutes is long enough that only the abort can end the wait.
    Given("grab_timeout", {600'000});
    ForgetHistory();
    auto grab = std::async(std::launch::async, [&] { return camera().GrabAsync().code; });
    // The history was cleared so that this call can only come from the grab in the other thread;
    // the abort is sent once that grab has reached the SDK.
    EXPECT_TRUE(sdk().AwaitCalls({"vx_ImageBuffer", 1}));
    Given("do_abort_grab", {});
    EXPECT_EQ(grab.get(), ACQ_ERR_GRAB_FAILED);

    // An abort while nothing waits is kept for the next wait of this kind.
    Given("do_abort_grab", {});
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
}

TEST_P(CameraMemory, ASequenceLeftHalfFetchedCostsTheNextStayNoImage) {
    SetProperty("images_per_sequence", 3);
    ASSERT_EQ(sdk().DeliverFrames(kColorCamera, 3), 3);
    // Fetches one image of three and leaves the sequence unfinished.
    ASSERT_EQ(camera().GrabAsync().code, ACQ_OK);

    Given("transfer_image_destination", {"user_memory"});
    Given("transfer_image_destination", {"device_memory"});
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    ASSERT_EQ(sdk().DeliverFrames(kColorCamera, 3), 3);
    ASSERT_EQ(camera().GrabAsync().code, ACQ_OK);
    // Fetching starts again at image 0; a position kept from before would ask for image 1. The
    // frame number is 4, since the first sequence held frames 1 to 3.
    EXPECT_EQ(sdk().Last({"vx_ImageBuffer", 3}).As<StoredImage>().image, 0);
    EXPECT_EQ(Get("frame_number"), 4);
}

TEST_P(CameraMemory, ASynchronousGrabThatCannotLeaveItSaysWhy) {
    sdk().ReleaseFrames(kColorCamera);
    const std::tuple<sim::Calls, Status, HostCode> cases[] = {
        {"vx_StopLiveVideo", RESULT_FAILURE, ACQ_ERR_UNSPECIFIED},
        {{"vx_Transfer", 5000}, RESULT_INVALID_PARAMETER, ACQ_ERR_WRONG_VALUE},
    };
    for (const auto& [calls, status, code] : cases) {
        // The status of the failing step decides the code of the grab. One buffer afterwards means
        // that the camera is still in camera memory mode, and because the failure applies once,
        // the final grab can leave it.
        sdk().FailOnce(calls, status);
        EXPECT_EQ(Grab().code, code) << calls.function;
        EXPECT_EQ(sdk().Held().buffers, 1);
    }
    EXPECT_EQ(Grab().code, ACQ_OK);
}

TEST_P(CameraMemory, AFailedSwitchKeepsTheMode) {
    // Leaving is tried with two steps failing in turn, the switch itself and the release of the
    // event. Both times the single buffer has to remain.
    sdk().FailOnce({"vx_Transfer", 5000}, RESULT_FAILURE);
    EXPECT_EQ(Set("transfer_image_destination", {"user_memory"}), ACQ_ERR_UNSPECIFIED);
    EXPECT_EQ(sdk().Held().buffers, 1);

    sdk().FailOnce("vx_DisableEvent", RESULT_INVALID_PARAMETER);
    EXPECT_EQ(Set("transfer_image_destination", {"user_memory"}), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(Get("transfer_image_destination"), "device_memory");
    EXPECT_EQ(sdk().Held().buffers, 1);

    Given("transfer_image_destination", {"user_memory"});
    sdk().ReleaseFrames(kColorCamera);
    // Counted after returning to user memory, as the baseline that a failed entry has to restore.
    const int events = sdk().Held().events;
    for (const char* refused : {"vx_InitEvent", "vx_EnableEvent"}) {
        sdk().FailOnce(refused, RESULT_INVALID_PARAMETER);
        EXPECT_EQ(Set("transfer_image_destination", {"device_memory"}), ACQ_ERR_WRONG_VALUE) << refused;
        EXPECT_EQ(sdk().Held().events, events);
        EXPECT_EQ(sdk().Held().buffers, 3);
        EXPECT_EQ(Get("transfer_image_destination"), "user_memory");
        // A successful grab proves that the ring of three is usable, not merely allocated.
        EXPECT_EQ(Grab().code, ACQ_OK);
    }
}

TEST_P(CameraMemory, ARingThatCannotBeRebuiltFailsTheSwitch) {
    // Here the old state cannot be kept: without a buffer ring the switch fails, and so does the
    // grab after it.
    sdk().FailOnce("vx_AllocImageMem", RESULT_FAILURE);
    EXPECT_EQ(Set("transfer_image_destination", {"user_memory"}), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
}

}  // namespace acq::test
