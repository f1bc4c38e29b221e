// Synchronous and asynchronous grabs, and what each answers when camera or host let it down.
#include <cmath>
#include <future>

#include "acquisition/stopwatch.h"
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using namespace std::chrono_literals;

class GrabTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        OpenMono({.imageWidth = 64, .imageHeight = 16});
        ForgetHistory();
    }

    void TearDown() override {
        // Checked after every test of this fixture, so that a path which returns early without
        // unlocking its buffer shows up even where the test looks at something else.
        EXPECT_EQ(sdk().Held().lockedBuffers, 0);
        PluginTest::TearDown();
    }

    /// Leaves a captured image waiting for an asynchronous grab, and answers its number.
    int CaptureAhead() {
        EXPECT_EQ(camera().GrabStart(), ACQ_OK);
        EXPECT_TRUE(sdk().Await(device(), "queued_images", 1));
        return sdk().Integer(device(), "frame_number");
    }

    int NumberOf(const Frame& frame) {
        EXPECT_EQ(frame.code, ACQ_OK);
        return Get("frame_number").Integer();
    }
};

BOTH_EDITIONS_SUITE(Grabbing, GrabTest);

TEST_P(Grabbing, SynchronouslyTakesOneNewImageEachTimeRoundTheRing) {
    for (int number = 1; number <= 7; ++number) {
        EXPECT_EQ(NumberOf(Grab()), number);
        EXPECT_EQ(Property("armed"), 0);
    }
    EXPECT_EQ(sdk().Last("vx_FreezeVideo").arguments, std::vector<double>{0});
    EXPECT_EQ(sdk().Last("vx_WaitForNextImage").arguments, std::vector<double>{20});
    EXPECT_EQ(sdk().Count("vx_StopLiveVideo"), 0);

    const int ahead = CaptureAhead();
    EXPECT_EQ(NumberOf(Grab()), ahead + 1);
}

TEST_P(Grabbing, AsynchronouslyTakesTheArmedImageAndArmsTheNext) {
    const int ahead = CaptureAhead();
    EXPECT_EQ(NumberOf(camera().GrabAsync()), ahead);
    // One request came from GrabStart and one from the grab, which armed the next image. With that
    // arming disabled, the count stays at 2 while the image armed earlier is used up, and the
    // third grab finds nothing armed and requests its own.
    EXPECT_EQ(sdk().Count("vx_FreezeVideo"), 2);

    Given("start_async_after_grab_async", {"disable"});
    EXPECT_EQ(NumberOf(camera().GrabAsync()), ahead + 1);
    EXPECT_EQ(sdk().Count("vx_FreezeVideo"), 2);
    EXPECT_EQ(NumberOf(camera().GrabAsync()), ahead + 2);
}

TEST_P(Grabbing, ASecondStartDiscardsTheFirstImage) {
    const int first = CaptureAhead();
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    EXPECT_EQ(NumberOf(camera().GrabAsync()), first + 1);
}

TEST_P(Grabbing, DropsOneImageThatIsTooOld) {
    Given("start_async_after_grab_async", {"disable"});
    // An image is dropped when its age in milliseconds exceeds the maximum: 24 h is 86,400,000,
    // above 3,600,000, and 366 days is 31,622,400,000, more than 32 bits can hold. A comparison
    // with NaN is false, so that image stays. Against -1e300 any image is too old, yet the
    // difference is 1, since the replacement is taken whatever its age.
    const struct {
        std::chrono::milliseconds age;
        double maximum;
        int dropped;
    } cases[] = {
        {5ms, 0, 1},        {1min, 30'000, 1}, {24h, 3'600'000, 1}, {366 * 24h, 1e9, 1},    {50s, 110'000, 0},
        {100s, 200'000, 0}, {-1h, 0, 0},       {24h, 1e300, 0},     {24h, std::nan(""), 0}, {0ms, -1e300, 1},
    };
    for (const auto& row : cases) {
        sdk().AgeFrames(device(), row.age);
        const int ahead = CaptureAhead();
        EXPECT_EQ(NumberOf(camera().GrabAsync(row.maximum)) - ahead, row.dropped)
            << row.age.count() << " ms against " << row.maximum;
    }
}

TEST_P(Grabbing, StampsEveryChannelWithTheCaptureTime) {
    OpenColor({.imageHeight = 16});
    // 2024 is a leap year, so 31 December is day 366. 1 March is day 31 + 28 + 1 = 60 in 2023 and
    // also in 2100, which four divides but which is no leap year; a rule that looked at four alone
    // would give 61.
    const std::pair<CaptureTime, int> cases[] = {
        {{2024, 12, 31, 23, 59, 58, 999}, 366},
        {{2023, 3, 1, 0, 1, 2, 3}, 60},
        {{2100, 3, 1, 4, 5, 6, 7}, 60},
    };
    for (const auto& [time, dayOfYear] : cases) {
        sdk().DateFrames(device(), time);
        const Frame frame = Grab();
        for (int channel = 0; channel < 3; ++channel) {
            const AcqImage& image = frame[channel].record();
            const CaptureTime stamp{image.year,   image.month,  image.day,        image.hour,
                                    image.minute, image.second, image.millisecond};
            EXPECT_EQ(sim::BytesOf(stamp), sim::BytesOf(time));
            EXPECT_EQ(image.day_of_year, dayOfYear);
        }
    }
    EXPECT_EQ(sdk().Last("vx_GetImageInfo").arguments.back(), IsTolvane() ? 88 : 80);

    // A grab does not fail for want of image information: the year is 0, and frame_number keeps
    // the 3 of the last grab that got any.
    sdk().Fail("vx_GetImageInfo", RESULT_FAILURE);
    EXPECT_EQ(camera().GrabAsync(0)[0].record().year, 0);
    EXPECT_EQ(Get("frame_number"), 3);

    sdk().ClearOverrides();
    sdk().SetVersion(SdkVersion(3, 40, 15) - 1);  // Its image information has no capture time.
    EXPECT_EQ(Grab()[0].record().year, 0);
    EXPECT_EQ(Get("frame_number"), 3);
}

TEST_P(Grabbing, WaitsForTheTrigger) {
    OpenMono({.imageHeight = 16, .externalTrigger = true});
    Given("grab_timeout", {60'000});
    auto grab = std::async(std::launch::async, [&] { return Grab().code; });
    // The second wait call shows that the grab went on after a first wait had brought no image.
    // With a trigger sent sooner, the test would not prove that.
    EXPECT_TRUE(sdk().AwaitCalls("vx_WaitForNextImage", 2));
    sdk().Trigger(device());
    EXPECT_EQ(grab.get(), ACQ_OK);
}

TEST_P(Grabbing, ForcesARunningCaptureToStopAndAsksAgain) {
    sdk().FailOnce("vx_FreezeVideo", RESULT_CAPTURE_RUNNING);
    EXPECT_EQ(Grab().code, ACQ_OK);
    EXPECT_EQ(sdk().Last("vx_StopLiveVideo").arguments, std::vector<double>{0x4000});
    EXPECT_EQ(Get("last_error"), 140);
}

TEST_P(Grabbing, Sensor541AlwaysWaitsInTheRequest) {
    SetProperty("sensor_id", 541);
    ASSERT_EQ(OpenMono().GrabStart(), ACQ_OK);
    EXPECT_EQ(sdk().Last("vx_FreezeVideo").arguments, std::vector<double>{1});
}

BOTH_EDITIONS_SUITE(GrabFailure, GrabTest);

TEST_P(GrabFailure, ATimeOutStopsTheCameraAndIsNotCutShort) {
    static_assert(Stopwatch::Clock::is_steady, "setting the machine's clock must not move a time-out");
    Given("grab_timeout", {100});
    sdk().HoldFrames(device());
    SetProperty("last_capture_error", 178);
    const auto watch = Stopwatch::Started();
    const Frame frame = Grab();
    EXPECT_GE(watch.ElapsedMs(), 100);
    EXPECT_EQ(frame.code, ACQ_ERR_TIMEOUT);
    EXPECT_TRUE(frame.IsUntouched());
    // The first figure is 0 for a synchronous grab and 1 for the asynchronous one below. The 178
    // is the capture error planted in the camera above, which the message has to quote.
    EXPECT_TRUE(Printed("Grab Timeout while waiting for next buffer (0, error: 178, live: 0)!"));
    EXPECT_EQ(Get("last_error"), 122);
    EXPECT_EQ(Property("armed"), 0);

    sdk().AgeFrames(device(), 1min);
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    // The one image delivered is a minute old against a maximum of 0, so the grab drops it and
    // needs another, which stays held back until the time runs out.
    ASSERT_EQ(sdk().DeliverFrames(device()), 1);
    EXPECT_EQ(camera().GrabAsync(0).code, ACQ_ERR_TIMEOUT);
    EXPECT_TRUE(Printed("Grab Timeout while waiting for next buffer (1, error: 178, live: 0)!"));
}

TEST_P(GrabFailure, ACaptureErrorIsReportedWithItsCounters) {
    // The counters get 11 to 17 in the order of the list, a different number each, so that two
    // swapped lines in the message would show. The USB counter gets its 1 from the lost frame
    // below, and the device time-out stays at 0.
    int count = 10;
    for (const int error : {0xa3, 0xa5, 0xa2, 0xb4, 0xb2, 0xe4, 0xe5}) {
        SetProperty("capture_errors." + std::to_string(error), ++count);
    }
    sdk().LoseNextFrame(device(), VX_CAP_STATUS_USB_TRANSFER_FAILED);
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_TRUE(
        Printed("Acquisition aborted: \t3!\nVX_CAP_STATUS_API_CONVERSION_FAILED: \t11\n"
                "VX_CAP_STATUS_API_IMAGE_LOCKED:    \t\t12\nVX_CAP_STATUS_API_NO_DEST_MEM:     \t\t13\n"
                "VX_CAP_STATUS_DEV_TIMEOUT:         \t\t0\nVX_CAP_STATUS_DRV_DEVICE_NOT_READY:  \t14\n"
                "VX_CAP_STATUS_DRV_OUT_OF_BUFFERS:    \t15\nVX_CAP_STATUS_ETH_BUFFER_OVERRUN:    \t16\n"
                "VX_CAP_STATUS_ETH_MISSED_IMAGES:   \t\t17\nVX_CAP_STATUS_USB_TRANSFER_FAILED:   \t1\n"));
    EXPECT_TRUE(Printed("Acquisition aborted due to capture error 199!"));
    EXPECT_EQ(Get("last_error"), 199);
    EXPECT_EQ(Grab().code, ACQ_OK);
}

TEST_P(GrabFailure, ACaptureErrorEndsTheCaptureWhoseImageItLost) {
    Given("grab_timeout", {100});
    sdk().LoseNextFrame(device(), VX_CAP_STATUS_USB_TRANSFER_FAILED);  // Before the frame can come.
    // The image of this request is lost. GrabAsync has to report that and count the capture as
    // ended, without a stop. Otherwise the grab after it would wait for an image that is not
    // coming and time out.
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_EQ(sdk().Count("vx_StopLiveVideo"), 0);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK) << "the next grab asks for an image of its own";
}

TEST_P(GrabFailure, OnlyANewDeviceTimeOutCountsAsATimeOut) {
    sdk().LoseNextFrame(device(), VX_CAP_STATUS_DEV_TIMEOUT);
    EXPECT_EQ(Grab().code, ACQ_ERR_TIMEOUT);
    EXPECT_EQ(corvax::Messages().size(), 1U) << "the counters, and nothing more";
    // The time-out counter still stands at 1 from the grab before. A check of its value instead of
    // its change would call this failure a time-out too.
    sdk().LoseNextFrame(device(), VX_CAP_STATUS_ETH_MISSED_IMAGES);
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
}

TEST_P(GrabFailure, ARefusedRequestTellsALostDeviceFromTheRest) {
    for (const Status status : {RESULT_FAILURE, RESULT_INVALID_PARAMETER}) {
        const bool lost = status == RESULT_FAILURE;
        const HostCode code = lost ? ACQ_ERR_DEVICE_LOST : ACQ_ERR_GRAB_FAILED;
        ForgetHistory();
        // Lets one request through and refuses the next three. The first grab gets its image and
        // fails when it arms the next; the second has nothing pending and fails when it asks.
        // GrabStart meets the third refusal and prints nothing, hence two messages for three
        // failures.
        sdk().Fail("vx_FreezeVideo", status, 1, 3);
        EXPECT_EQ(camera().GrabAsync().code, code) << "arming the next";
        EXPECT_EQ(sdk().Held().lockedBuffers, 0);
        EXPECT_EQ(camera().GrabAsync().code, code) << "nothing is pending, so it asks anew";
        EXPECT_EQ(camera().GrabStart(), code);
        EXPECT_EQ(corvax::Messages(),
                  (std::vector<std::string>{
                      lost ? "Error device lost!" : "Error requesting new asynchronous grab!",
                      lost ? "Error device lost!" : "Error requesting new synchronous grab!"}));
        EXPECT_EQ(Get("last_error"), status);
        EXPECT_EQ(Grab().code, ACQ_OK);
    }
}

TEST_P(GrabFailure, ALiveStreamThatCannotStartAgainFailsTheGrab) {
    Given("continuous_grabbing", {"enable"});
    Given("grab_timeout", {sim::Control::kPatience.count()});
    sdk().HoldFrames(device());
    auto aborted = std::async(std::launch::async, [&] { return camera().GrabAsync().code; });
    ASSERT_TRUE(sdk().AwaitWaiter(device()));
    Given("do_abort_grab", {});  // Stops the stream, and leaves continuous grabbing on.
    EXPECT_EQ(aborted.get(), IsTolvane() ? ACQ_ERR_GRAB_ABORTED : ACQ_OK);
    sdk().ReleaseFrames(device());

    ForgetHistory();
    // Continuous grabbing is still on while the stream stands, so the next grab has to start it
    // again. That start is refused once, and the grab after it tries anew and succeeds.
    sdk().FailOnce("vx_CaptureVideo", RESULT_INVALID_PARAMETER);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_EQ(corvax::Messages(), std::vector<std::string>{"Error reenabling coninuous grabbing!"});
    EXPECT_EQ(Get("last_error"), RESULT_INVALID_PARAMETER);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
}

TEST_P(GrabFailure, ABrokenWaitLeavesNoImageBehindForTheNextGrab) {
    // The hook delivers the frame just before the wait reports failure, so image 1 is there
    // although its grab has failed. The next grab must answer image 2, not this leftover.
    sdk().Add({.calls = "vx_WaitForNextImage", .result = RESULT_FAILURE, .times = 1, .before = [&] {
                   sdk().DeliverFrames(device());
               }});
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_TRUE(Printed("Error while waiting for next image!"));
    EXPECT_EQ(Get("last_error"), -1);
    EXPECT_EQ(NumberOf(Grab()), 2);

    sdk().HoldFrames(device());
    sdk().FailOnce("vx_WaitForNextImage", RESULT_INVALID_PARAMETER);
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_EQ(Property("armed"), 0) << "a close would free the ring under this capture";
}

TEST_P(GrabFailure, AFailedAsynchronousGrabLeavesTheNextOneSynchronous) {
    const int ahead = CaptureAhead();
    // The image numbered ahead is already queued when the wait fails. The synchronous grab that
    // follows must pass over it, and async_flag at 0 says that no asynchronous grab is pending.
    sdk().FailOnce("vx_WaitForNextImage", RESULT_FAILURE);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
    EXPECT_EQ(camera().record().async_flag, 0);
    EXPECT_EQ(NumberOf(Grab()), ahead + 1);
}

TEST_P(GrabFailure, ABufferOutsideTheRingIsNotRead) {
    for (const bool asynchronous : {false, true}) {
        sdk().HandOutForeignBuffer(device());
        const Frame frame = asynchronous ? camera().GrabAsync() : Grab();
        EXPECT_EQ(frame.code, ACQ_ERR_GRAB_FAILED);
        EXPECT_TRUE(frame.IsUntouched());
    }
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
}

TEST_P(GrabFailure, AFailingHostGetsItsCodeAndTheCameraItsBuffer) {
    OpenColor({.imageHeight = 16});
    // The number says how many calls succeed before the failure. HNewImage after 2 fails on the
    // third channel, when two images exist already. The third HAccessGlVar call is the one that
    // puts the switch back, so its failure leaves 0, while after the other cases the switch has to
    // stand at 5 again.
    const std::pair<Service, int> cases[] = {
        {Service::HAccessGlVar, 0}, {Service::HAccessGlVar, 1}, {Service::HNewImage, 0},
        {Service::HNewImage, 2},    {Service::HAccessGlVar, 2},
    };
    for (const auto& [service, skip] : cases) {
        SCOPED_TRACE(std::string(NameOf(service)) + " after " + std::to_string(skip));
        corvax::SetNewImageSwitch(5);
        corvax::Fail(service, {.skip = skip});
        EXPECT_EQ(Grab().code, corvax::kServiceFailed);
        EXPECT_EQ(sdk().Held().lockedBuffers, 0);
        const bool restoreFailed = service == Service::HAccessGlVar && skip == 2;
        EXPECT_EQ(corvax::NewImageSwitch(), restoreFailed ? 0 : 5);
    }
    EXPECT_EQ(corvax::ImagesCreatedWithSwitchOn(), 0);
}

TOLVANE_SUITE(CancelMutex, GrabTest);

TEST_P(CancelMutex, ItsFailureEndsTheCallAndLeavesTheInstanceUsable) {
    for (const Service service : {Service::HpThreadMutexLock, Service::HpThreadMutexUnlock}) {
        SCOPED_TRACE(NameOf(service));
        corvax::Fail(service);
        EXPECT_EQ(camera().GrabStart(), corvax::kServiceFailed);

        // The first unlock of a grab is that around its wait, which is not tested.
        corvax::Fail(service, {.skip = service == Service::HpThreadMutexUnlock});
        EXPECT_EQ(Grab().code, corvax::kServiceFailed);
        // The injected failure is spent by now. This grab would hang or fail if the one before had
        // left the mutex locked or a capture half armed.
        EXPECT_EQ(Grab().code, ACQ_OK);
    }
}

}  // namespace
}  // namespace acq::test
