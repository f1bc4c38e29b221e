// Time-outs, continuous grabbing, aborting, volatile mode, and what a grab leaves behind.
#include <future>
#include <set>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Drives a simulated camera through the parameter interface and checks what grabs return and what
// state they leave. Tests set a parameter, steer frame arrival with HoldFrames and DeliverFrames,
// grab, and then compare the results with the simulator's properties and its count of SDK calls. A
// grab that has to wait runs on a second thread, so that the test thread can abort it or unplug
// the camera meanwhile. Suites run for both editions unless declared for Tolvane alone, and
// IsTolvane() picks the expectation where the two differ. kInfinite is the highest api_timeout
// accepted; one more is refused.
constexpr int kInfinite = 429496729;

BOTH_EDITIONS_SUITE(AcquisitionControl, MonoCameraTest);

TEST_P(AcquisitionControl, AnswersDefaultsRangesAndLists) {
    // A name is paired with either the values read or the error code. In grab_timeout_range the
    // last entry, 5000, agrees with the reading of grab_timeout itself.
    ExpectReadings({
        {"continuous_grabbing", {"disable"}},
        {"continuous_grabbing_values", {"enable", "disable"}},
        {"start_async_after_grab_async", {"enable"}},
        {"start_async_after_grab_async_values", {"disable", "enable"}},
        {"do_abort_grab", ACQ_ERR_NOT_SUPPORTED},
        {"do_abort_grab_values", {-1}},
        {"grab_timeout", {5000}},
        {"grab_timeout_range", {100, 214748360, 10, 5000}},
        {"api_timeout_range", {4, kInfinite, 1, 0, "infinite"}},
        {"volatile", {"disable"}},
        {"volatile_values", {"disable", "enable"}},
        {"num_buffers", {3}},
        {"num_buffers_description", ACQ_ERR_NOT_SUPPORTED},
        {"add_user_mem", {0}},
        {"add_user_mem_range", {0, 0, 0, 0}},
        {"last_error", {0}},
    });
}

TEST_P(AcquisitionControl, KeepsWhatIsSet) {
    // Two-part entries must read back as set, three-part ones as the last part says. An
    // api_timeout of 0 is accepted although the range starts at 4, while 3 is refused further
    // down.
    ExpectRoundTrips({
        {"grab_timeout", {100}},
        {"grab_timeout", {214748360, "ignored"}, {214748360}},
        {"api_timeout", {4}},
        {"api_timeout", {0}},
        {"api_timeout", {"INFINITE"}, {kInfinite}},
        {"start_async_after_grab_async", {"False"}, {"disable"}},
        {"start_async_after_grab_async", {"ENABLE"}, {"enable"}},
    });
    // Depends on "INFINITE" being the last api_timeout in the list above; an entry added after it
    // would change the camera's value.
    EXPECT_EQ(Property("api_timeout"), kInfinite);
}

TEST_P(AcquisitionControl, RefusesBadValues) {
    // A value of the wrong type and one out of bounds give different codes: 500.0 lies well within
    // the limits of grab_timeout but fails as a floating-point number. Texts are less uniform, as
    // "on" is a wrong type for continuous_grabbing and a wrong value for volatile.
    ExpectRefusals({
        {"grab_timeout", {99}, ACQ_ERR_WRONG_VALUE},
        {"grab_timeout", {214748361}, ACQ_ERR_WRONG_VALUE},
        {"grab_timeout", {500.0}, ACQ_ERR_WRONG_TYPE},
        {"api_timeout", {3}, ACQ_ERR_WRONG_VALUE},
        {"api_timeout", {-1}, ACQ_ERR_WRONG_VALUE},
        {"api_timeout", {kInfinite + 1}, ACQ_ERR_WRONG_VALUE},
        {"api_timeout", {"never"}, ACQ_ERR_WRONG_VALUE},
        {"api_timeout", {4.0}, ACQ_ERR_WRONG_TYPE},
        {"continuous_grabbing", {"on"}, ACQ_ERR_WRONG_TYPE},
        {"start_async_after_grab_async", {"on"}, ACQ_ERR_WRONG_VALUE},
        {"volatile", {"on"}, ACQ_ERR_WRONG_VALUE},
        {"volatile", {1}, ACQ_ERR_WRONG_TYPE},
        {"num_buffers", {5}, ACQ_ERR_NOT_SUPPORTED},
        {"add_user_mem", {"here"}, ACQ_ERR_WRONG_TYPE},
        {"add_user_mem", {0}, ACQ_ERR_SDK_CALL},
    });
    // Two copies, one for 99 and one for 214748361. The refusal of 500.0 and those of the other
    // parameters must add no message here.
    EXPECT_EQ(corvax::Messages(),
              std::vector<std::string>(2, "grab_timeout could only be set between 100 and 214748360!"));
    // The api_timeout values were turned down before the SDK was asked, so the camera's time-out
    // was not touched.
    EXPECT_EQ(sdk().Count("vx_SetTimeout"), 0);
}

TEST_P(AcquisitionControl, KeepsEachCamerasLastError) {
    ExpectSdkFailures({
        {"api_timeout", "vx_GetTimeout", RESULT_FAILURE, Fails(ACQ_ERR_UNSPECIFIED, 0),
         LastError::NotRecorded},
        {"api_timeout", {10}, "vx_SetTimeout", RESULT_NOT_SUPPORTED, ACQ_ERR_SDK_CALL, LastError::Recorded},
    });
    // Taken before the second camera opens, because Get() without an instance then addresses the
    // new one. The old camera must still hold the RESULT_NOT_SUPPORTED recorded by the last table
    // entry, and the new one starts at 0.
    Instance& mono = camera();
    OpenColor();
    EXPECT_EQ(Get("last_error"), 0);
    EXPECT_EQ(mono.Get("last_error"), RESULT_NOT_SUPPORTED);
}

TEST_P(AcquisitionControl, AGrabEndsAtItsTimeout) {
    // The shortest time-out allowed keeps the test quick, since with frames held the grab has to
    // wait it out in full.
    Given("grab_timeout", {100});
    sdk().HoldFrames(device());
    EXPECT_EQ(Grab().code, ACQ_ERR_TIMEOUT);
    EXPECT_EQ(Get("last_error"), RESULT_TIMED_OUT);
}

TEST_P(AcquisitionControl, AnImageIsAvailableFromItsArrivalToItsDelivery) {
    // Otherwise GrabAsync would start the next capture on delivery, and the camera would not be
    // found disarmed at the end.
    Given("start_async_after_grab_async", {"disable"});
    sdk().HoldFrames(device());
    EXPECT_EQ(Get("image_available"), 0);  // Although an idle camera reports that it has finished.
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    EXPECT_EQ(Get("image_available"), 0);
    sdk().DeliverFrames(device());
    EXPECT_EQ(Get("image_available"), 1);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
    EXPECT_EQ(Get("image_available"), 0);
    EXPECT_EQ(Property("armed"), 0);
}

TEST_P(AcquisitionControl, TheFrameNumberIsASignedWord) {
    SetProperty("frame_number", 0x1'ffff'fffdLL);
    ASSERT_EQ(Grab().code, ACQ_OK);
    // The grab advances the counter to 0x1'ffff'fffe. Its low 32 bits, 0xffff'fffe, read as a
    // signed number give -2.
    EXPECT_EQ(Get("frame_number"), -2);
}

BOTH_EDITIONS_SUITE(ContinuousGrabbing, MonoCameraTest);

TEST_P(ContinuousGrabbing, StreamsFromTheSetOnAndDeliversInOrder) {
    // Held before the stream starts, so that exactly the two frames delivered below are waiting
    // and their order can be checked.
    sdk().HoldFrames(device());
    Given("continuous_grabbing", {"TRUE"});
    EXPECT_EQ(Property("live"), 1);
    ASSERT_EQ(sdk().DeliverFrames(device(), 2), 2);
    for (const int number : {1, 2}) {
        EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
        EXPECT_EQ(Get("frame_number"), number);
    }
    // Changing the time-out in mid-stream must neither stop nor restart the capture: one
    // vx_CaptureVideo in total and no vx_FreezeVideo.
    Given("grab_timeout", {1000});
    EXPECT_EQ(sdk().Count("vx_CaptureVideo"), 1);
    EXPECT_EQ(sdk().Count("vx_FreezeVideo"), 0);

    EXPECT_EQ(Set("add_user_mem", {0}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("Error in FGSetParam: Please disable 'continuous_grabbing'!"));

    Given("continuous_grabbing", {"disable"});
    EXPECT_EQ(Property("armed"), 0);
}

TEST_P(ContinuousGrabbing, EndsWithASynchronousGrabAndCanBeginAgain) {
    Given("continuous_grabbing", {"enable"});
    // The synchronous grab switches the mode itself off, not just the stream, so the parameter has
    // to be set again before images flow.
    EXPECT_EQ(Grab().code, ACQ_OK);
    EXPECT_EQ(Get("continuous_grabbing"), "disable");
    EXPECT_EQ(Property("live"), 0);
    Given("continuous_grabbing", {"enable"});
    EXPECT_EQ(Property("live"), 1);
}

TEST_P(ContinuousGrabbing, GoesWithATrigger) {
    OpenMono({.externalTrigger = true});
    Given("continuous_grabbing", {"enable"});
    for (const int number : {1, 2}) {
        // One trigger yields one frame; without it GrabAsync would have nothing to fetch and would
        // run into its time-out.
        sdk().Trigger(device());
        EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
        EXPECT_EQ(Get("frame_number"), number);
    }
}

class AbortTest : public MonoCameraTest {
protected:
    /// Aborts `grab` once it waits on another thread, and checks the edition's way of saying so.
    void ExpectAbortOf(const std::function<Frame()>& grab, const std::function<void()>& meanwhile = {}) {
        // The order matters: frames are held first so that the grab cannot finish by itself, and
        // the abort waits for AwaitWaiter, as an earlier one would find no waiting grab to end.
        sdk().HoldFrames(device());
        auto running = std::async(std::launch::async, grab);
        EXPECT_TRUE(sdk().AwaitWaiter(device()));
        if (meanwhile) meanwhile();
        EXPECT_EQ(Set("do_abort_grab", {}), ACQ_OK);

        const Frame frame = running.get();
        // Tolvane reports the abort as an error. The other edition returns ACQ_OK, and there a
        // count of -1 is what tells an aborted grab from a delivered image.
        EXPECT_EQ(frame.code, IsTolvane() ? ACQ_ERR_GRAB_ABORTED : ACQ_OK);
        EXPECT_TRUE(IsTolvane() || frame.count == -1);
        EXPECT_TRUE(frame.IsUntouched());
        EXPECT_EQ(Property("armed"), 0);
        sdk().ReleaseFrames(device());
    }

    void SetUp() override {
        MonoCameraTest::SetUp();
        // Set to the simulator's own patience, so that the abort ends the grab and not an early
        // ACQ_ERR_TIMEOUT.
        Given("grab_timeout", {sim::Control::kPatience.count()});
    }
};

BOTH_EDITIONS_SUITE(Abort, AbortTest);

TEST_P(Abort, EndsAWaitingGrabOfAnyKindAndOnlyThatOne) {
    const auto synchronous = [this] { return Grab(); };
    const auto asynchronous = [this] { return camera().GrabAsync(); };
    // Clears the call counts, so that the three allocations below belong to the aborted
    // synchronous grab alone; three is also the default num_buffers.
    ForgetHistory();
    ExpectAbortOf(synchronous);
    EXPECT_EQ(sdk().Count("vx_AllocImageMem"), 3) << "a synchronous grab starts again from a new ring";
    EXPECT_EQ(Grab().count, 1);

    ForgetHistory();
    ExpectAbortOf(asynchronous);
    EXPECT_EQ(sdk().Count("vx_AllocImageMem"), 0);
    EXPECT_EQ(Grab().count, 1);

    // Holding before the stream starts keeps a frame from arriving ahead of the abort, which would
    // satisfy the asynchronous grab at once.
    sdk().HoldFrames(device());
    Given("continuous_grabbing", {"enable"});
    ExpectAbortOf(asynchronous);
    EXPECT_EQ(asynchronous().count, 1);  // Captured singly; the stream is back with the next.
    EXPECT_EQ(asynchronous().count, 1);
    EXPECT_EQ(Property("live"), 1);
    // The mutex guards the abort in the Tolvane edition only, so the other one must not have
    // called the service.
    EXPECT_EQ(corvax::CallCount(Service::HpThreadMutexLock) > 0, IsTolvane());
}

// Nothing else is set while the camera is away, and without the abort the grab would wait out its time-out.
TEST_P(Abort, ReachesAGrabThatWaitsForARemovedCamera) {
    ExpectAbortOf([this] { return Grab(); },
                  [this] {
                      sdk().Unplug(device());
                      // An unknown parameter serves as a probe that changes nothing: it answers
                      // ACQ_ERR_DEVICE_LOST while the camera is away and ACQ_ERR_NOT_SUPPORTED
                      // once it is back. Polling is needed because the change is not noticed at
                      // once.
                      EXPECT_TRUE(WaitUntil([this] { return Set("unknown", {}) == ACQ_ERR_DEVICE_LOST; }));
                  });
    EXPECT_EQ(Set("grab_timeout", {700}), ACQ_ERR_DEVICE_LOST);
    sdk().Replug(device());
    EXPECT_TRUE(WaitUntil([this] { return Set("unknown", {}) == ACQ_ERR_NOT_SUPPORTED; }));
    EXPECT_EQ(Grab().count, 1);
}

TEST_P(Abort, WithoutAWaitingGrabStopsOnlyWhatRuns) {
    Given("do_abort_grab", {});
    EXPECT_EQ(sdk().Count("vx_StopLiveVideo"), 0);
    EXPECT_EQ(Grab().count, 1);

    // When the SDK cannot say whether video runs, the abort stops it anyway, hence one
    // vx_StopLiveVideo where the idle camera before had none.
    sdk().FailOnce("vx_HasVideoStarted", RESULT_FAILURE);
    Given("do_abort_grab", {});
    EXPECT_EQ(sdk().Count("vx_StopLiveVideo"), 1);

    sdk().HoldFrames(device());
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    Given("do_abort_grab", {});
    EXPECT_EQ(Property("armed"), 0);
}

// Mostly for the thread sanitizer: aborts land on every stage of a grab.
TEST_P(Abort, AtAnyMomentLeavesAnImageOrAnAbort) {
    // Small images at a high frame rate make the 60 rounds short, so aborts about every 500
    // microseconds hit many different points. Every third round is synchronous, 20 in all.
    OpenMono({.imageWidth = 64, .imageHeight = 32});
    SetProperty("frame_rate", 2000);
    auto grabbing = std::async(std::launch::async, [this] {
        for (int round = 0; round < 60; ++round) {
            const Frame frame = round % 3 == 0 ? Grab() : camera().GrabAsync();
            EXPECT_TRUE(frame.ok() || (IsTolvane() && frame.code == ACQ_ERR_GRAB_ABORTED)) << frame.code;
        }
    });
    while (grabbing.wait_for(std::chrono::microseconds(500)) != std::future_status::ready) {
        EXPECT_EQ(Set("do_abort_grab", {}), ACQ_OK);
        EXPECT_TRUE(Get("image_available").ok());
    }
    EXPECT_EQ(Grab().count, 1);
}

TOLVANE_SUITE(AbortUnderTheHostsMutex, MonoCameraTest);

TEST_P(AbortUnderTheHostsMutex, DoesNothingWithoutIt) {
    sdk().HoldFrames(device());
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    // A failed lock must end the call before anything is stopped, so the camera stays armed. A
    // failed unlock comes after the work: the same error is returned, but the camera is already
    // disarmed.
    corvax::Fail(Service::HpThreadMutexLock);
    EXPECT_EQ(Set("do_abort_grab", {}), corvax::kServiceFailed);
    EXPECT_EQ(corvax::ProcessedErrors().at(0).text, "HpThreadMutexLock(&currInst->cancel_mutex)");
    EXPECT_EQ(Property("armed"), 1);

    corvax::Fail(Service::HpThreadMutexUnlock);
    EXPECT_EQ(Set("do_abort_grab", {}), corvax::kServiceFailed);
    EXPECT_EQ(Property("armed"), 0);
}

BOTH_EDITIONS_SUITE(Volatile, PluginTest);

TEST_P(Volatile, HandsOutTheRingsOwnBuffersUntilSwitchedOff) {
    for (const int bits : {8, 12}) {
        OpenMono({.imageWidth = 320, .imageHeight = 240, .bitsPerChannel = bits});
        // Taken with volatile mode still off, as the reference for pixels and bit depth of the
        // frames handed out without copying.
        const Frame copy = Grab();
        const std::vector<int> copied = copy[0].Pixels();
        ForgetHistory();

        ExpectRoundTrips({{"volatile", {"True"}, {"enable"}}, {"volatile", {"enable"}}});
        EXPECT_EQ(camera().record().copy_flag, 0);
        std::set<const void*> buffers;
        for (int grabs = 0; grabs < 4; ++grabs) {
            const Frame frame = Grab();
            EXPECT_EQ(frame[0].Pixels(), copied);
            EXPECT_EQ(frame[0].bits(), copy[0].bits());
            buffers.insert(frame[0].data());
        }
        // Four grabs from a ring of three must reuse an address. No HNewImage call confirms that
        // the images wrap the ring's memory.
        EXPECT_LE(buffers.size(), 3U);
        EXPECT_EQ(corvax::CallCount(Service::HNewImage), 0);
        EXPECT_EQ(Set("add_user_mem", {0}), ACQ_ERR_REFUSED);

        ExpectRoundTrips({{"volatile", {"false"}, {"disable"}}, {"volatile", {"disable"}}});
        EXPECT_EQ(camera().record().copy_flag, 1);
        // With copying back on, the image must lie outside the ring. The zero sum below shows that
        // neither switch allocated or freed a buffer.
        EXPECT_FALSE(buffers.contains(Grab()[0].data()));
        EXPECT_EQ(sdk().Count("vx_AllocImageMem") + sdk().Count("vx_FreeImageMem"), 0);
    }
    Given("volatile", {"enable"});  // The close must release buffers that were taken over, too.
}

TEST_P(Volatile, AnImageOutlivesTheNewRingThatFollowsAnAbort) {
    OpenMono({.imageWidth = 320, .imageHeight = 240});
    Given("volatile", {"enable"});
    const Frame held = Grab();
    const std::vector<int> pixels = held[0].Pixels();

    sdk().HoldFrames(device());
    auto running = std::async(std::launch::async, [this] { return Grab(); });
    EXPECT_TRUE(sdk().AwaitWaiter(device()));
    Given("do_abort_grab", {});
    running.get();
    sdk().ReleaseFrames(device());

    // An assertion that ends the test, because the next line reads the held image, whose pixels
    // lie in the old ring and would be gone if it had been freed.
    ASSERT_EQ(sdk().Count("vx_FreeImageMem"), 0);
    EXPECT_EQ(held[0].Pixels(), pixels);
    EXPECT_EQ(Grab()[0].Pixels(), pixels);
    ExpectRoundTrips({{"volatile", {"disable"}}, {"volatile", {"enable"}}});
}

TEST_P(Volatile, NeedsThreeWholeUnpaddedGreyBuffers) {
    // A refused enable must leave the mode off, offer "disable" alone together with an error code,
    // and still accept "disable".
    const auto expectObstacle = [this](HostCode code, const std::string& message) {
        EXPECT_EQ(Set("volatile", {"enable"}), code);
        EXPECT_TRUE(Printed("Error in FGSetParam: " + message));
        EXPECT_EQ(Get("volatile"), "disable");
        EXPECT_EQ(Get("volatile_values"), Fails(ACQ_ERR_NOT_SUPPORTED, "disable"));
        EXPECT_EQ(Set("volatile", {"disable"}), ACQ_OK);
    };
    // This camera is both cropped and a colour one. The message about 'roi' shows that cropping is
    // checked before colour.
    OpenColor({.imageWidth = 320, .imageHeight = 240, .startRow = 16});
    expectObstacle(ACQ_ERR_REFUSED, "Please disable 'roi'.");
    OpenColor();
    expectObstacle(ACQ_ERR_NOT_SUPPORTED, "Volatile mode not possible when grabbing color images!");
    sdk().Set(kMonoCamera, "line_padding", 12);
    OpenMono();
    expectObstacle(ACQ_ERR_WRONG_VALUE,
                   "Volatile mode not possible with currently used image size (bad alignment)!");

    OpenMono({.generic = {"num_buffers=5"}});
    EXPECT_EQ(Get("num_buffers"), 5);
    // Shows the order of the checks: type first, then the obstacle, then the text. "any text" is
    // therefore refused for the five buffers and not as a wrong value.
    ExpectRefusals({{"volatile", {"any text"}, ACQ_ERR_REFUSED}, {"volatile", {1}, ACQ_ERR_WRONG_TYPE}});
    EXPECT_TRUE(
        Printed("Error in FGSetParam: Number of used buffers do not match. "
                "Do not use parameter 'generic' in open_framegrabber()."));
}

}  // namespace
}  // namespace acq::test
