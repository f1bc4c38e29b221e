// Closing a camera.
#include <algorithm>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

BOTH_EDITIONS_SUITE(Close, MonoCameraTest);

TEST_P(Close, StopsThenReleasesThenExits) {
    // With the frames held back, the capture that GrabStart requests is still pending when Close
    // runs, so the order checked below has to begin with vx_StopLiveVideo.
    sdk().HoldFrames(device());
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    ForgetHistory();
    ASSERT_EQ(camera().Close(), ACQ_OK);

    std::vector<std::string> calls;
    for (const sim::Call& call : sdk().Received(sim::Calls().To(kMonoCamera))) {
        if (call.function != "vx_DisableEvent") calls.push_back(call.function);
    }
    // std::unique drops neighbouring repeats and no others. A run of vx_FreeImageMem calls counts
    // as one step, but a function that comes back after a different one stays in the list twice
    // and fails the comparison.
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"vx_StopLiveVideo", "vx_ExitEvent", "vx_ExitImageQueue",
                                               "vx_ClearSequence", "vx_FreeImageMem", "vx_ExitCamera"}));
    EXPECT_TRUE(sdk().Held() == sim::Resources{});
    EXPECT_TRUE(corvax::Outstanding() == corvax::Holdings{});
}

TEST_P(Close, LeavesOtherCamerasAlone) {
    // camera() means the camera opened last, so the mono camera is kept by reference before
    // OpenColor changes that. The final GrabAsync therefore collects from the colour camera, which
    // was armed before the other one closed.
    Instance& mono = camera();
    ASSERT_EQ(OpenColor().GrabStart(), ACQ_OK);
    ASSERT_EQ(mono.Close(), ACQ_OK);
    EXPECT_TRUE(sdk().Raise(kColorCamera, CameraEvent::Temperature));
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
}

TEST_P(Close, SucceedsWhateverTheSdkRefuses) {
    sdk().Unplug(device());
    for (const char* function : {"vx_GetCameraList", "vx_ExitImageQueue", "vx_ClearSequence"}) {
        sdk().Fail(function, RESULT_FAILURE);
    }
    EXPECT_EQ(camera().Close(), ACQ_OK);
    EXPECT_TRUE(sdk().Held() == sim::Resources{});
}

TEST_P(Close, ReleasesEverythingElseAndAnswersTheHostsFirstFailure) {
    constexpr auto kSecondFailure = static_cast<HostCode>(7100);
    corvax::Fail(Service::HXFree);
    // Both services are made to fail, with different codes. The answer has to be that of HXFree,
    // not 7100, and on Tolvane the mutex must still be destroyed after the earlier failure.
    corvax::Fail(Service::HpThreadMutexDestroy, {.code = kSecondFailure});
    EXPECT_EQ(camera().Close(), corvax::kServiceFailed);
    EXPECT_EQ(corvax::CallCount(Service::HpThreadMutexDestroy), IsTolvane() ? 1 : 0);
    EXPECT_TRUE(sdk().Held() == sim::Resources{});

    EXPECT_EQ(OpenMono().entry(), plugin().record().instance);
    // Now the mutex service fails alone: Tolvane passes 7100 on, while the other edition, which
    // made no call to it above, answers ACQ_OK.
    corvax::Fail(Service::HpThreadMutexDestroy, {.code = kSecondFailure});
    EXPECT_EQ(camera().Close(), IsTolvane() ? kSecondFailure : ACQ_OK);
}

// What the camera was last told counts, not what the instance asked for: a start that failed still has to
// be stopped.
TEST_P(Close, ContinuousGrabbingReachesTheCameraOnlyWhenItChanges) {
    // Pairs the number of forced stops with the number of image queue set-ups. (1, 1) means that
    // the camera was stopped and its queue built anew, (0, 0) that a setting left it alone.
    const auto stops = [&] {
        return std::pair(sdk().Count({"vx_StopLiveVideo", VX_STOP_BY_FORCE}),
                         sdk().Count("vx_InitImageQueue"));
    };
    Given("continuous_grabbing", {"enable"});
    ForgetHistory();
    Given("continuous_grabbing", {"disable"});
    EXPECT_EQ(stops(), std::pair(1, 1));
    EXPECT_EQ(Property("live"), 0);

    sdk().FailOnce("vx_CaptureVideo", RESULT_FAILURE);
    EXPECT_EQ(Set("continuous_grabbing", {"enable"}), ACQ_ERR_GRAB_FAILED);
    EXPECT_EQ(Get("continuous_grabbing"), "disable");
    ForgetHistory();
    // grab_timeout has nothing to do with the stream, but it is the next setting after the failed
    // start, so it brings the forced stop that is still due. The 800 after it finds that done and
    // sends none.
    Given("grab_timeout", {700});
    EXPECT_EQ(stops(), std::pair(1, 1));
    ForgetHistory();
    Given("grab_timeout", {800});
    EXPECT_EQ(stops(), std::pair(0, 0));
}

TOLVANE_SUITE(CloseWithMemoryMode, ColorCameraTest);

TEST_P(CloseWithMemoryMode, HandsTheRequestToTheDeviceThatItFindsInTheList) {
    const std::pair<const char*, int> requests[] = {{"enable", 1}, {"disable", 0}};
    for (const auto& [request, value] : requests) {
        SCOPED_TRACE(request);
        Given("image_memory_compatibility_mode", {"enable"});
        Given("memory_mode", {request});
        ForgetHistory();
        ASSERT_EQ(camera().Close(), ACQ_OK);
        const auto sent = sdk().Received(sim::Calls("vx_DeviceFeature", DeviceFeature::SetMemoryMode));
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].camera, kColorCamera);
        EXPECT_EQ(sent[0].As(), value);
        EXPECT_EQ(sdk().Received().back().function, "vx_DeviceFeature") << "after the camera is exited";
        OpenColor();
    }

    // Another serial number in the list: the device that was opened is not there any more.
    Given("image_memory_compatibility_mode", {"enable"});
    Given("memory_mode", {"enable"});
    sdk().SetText(kColorCamera, "serial_number", "VX49999999");
    ForgetHistory();
    ASSERT_EQ(camera().Close(), ACQ_OK);
    EXPECT_EQ(sdk().Count({"vx_DeviceFeature", DeviceFeature::SetMemoryMode}), 0);
}

// A count that failed proves nothing, whatever it left behind, so the request finds no device to go to.
TEST_P(CloseWithMemoryMode, SendsNothingWhenTheCountFails) {
    Given("image_memory_compatibility_mode", {"enable"});
    Given("memory_mode", {"enable"});
    // The override reports failure but fills in a believable count of 2. Code that read the count
    // without checking the result would go on to vx_GetCameraList, hence the zero expected there.
    sdk().Add({.calls = "vx_GetNumberOfCameras", .result = RESULT_FAILURE, .data = sim::BytesOf(2)});
    ForgetHistory();
    ASSERT_EQ(camera().Close(), ACQ_OK);
    EXPECT_EQ(sdk().Count("vx_GetNumberOfCameras"), 1);
    EXPECT_EQ(sdk().Count("vx_GetCameraList"), 0);
    EXPECT_EQ(sdk().Count({"vx_DeviceFeature", DeviceFeature::SetMemoryMode}), 0);
}

}  // namespace
}  // namespace acq::test
