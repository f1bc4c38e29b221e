// A change of the image on another thread while a grab waits: the grab gets the image that the change asked
// for, and no buffer of the ring that the change freed is used again.
#include <future>

#include "host/lifetime.h"
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

enum class Way { Synchronous, AfterStart, Continuous };

/// How a grab waits, a change that lands in its wait, and the width of the image that the grab delivers.
struct Landing {
    Way way;
    const char* name;
    Values values;
    int width;
};

const Landing kLandings[] = {
    {Way::Synchronous, "image_width", {320}, 320},
    {Way::AfterStart, "image_format", {"Binned"}, 320},
    {Way::Continuous, "image_width", {320}, 320},
    {Way::Synchronous, "grab_timeout", {2000}, 640},  // Nothing of the image changes.
};

std::string Describe(const Landing& landing) {
    const char* ways[] = {"a synchronous grab", "an asynchronous grab after a start", "live capture"};
    return landing.name + (" during " + std::string(ways[static_cast<int>(landing.way)]));
}

/// Stops a grab on its way back from a call of its wait, before it sees what the call brought: the first time
/// that such a call answers `result`. It goes on when the test lets go.
class HandOver {
public:
    explicit HandOver(sim::Control& sdk, Status result = RESULT_SUCCESS,
                      const sim::Calls& calls = "vx_WaitForNextImage")
        : sdk_(sdk) {
        sdk.Add({.calls = calls, .after = [this, result](int answered) {
                     if (answered != result || std::exchange(handed_, true)) return;
                     reached_.set_value();
                     letGo_.wait();
                 }});
    }
    HandOver(const HandOver&) = delete;
    ~HandOver() { sdk_.ClearOverrides(); }

    [[nodiscard]] bool Reached() {
        return reachedFuture_.wait_for(sim::Control::kPatience) == std::future_status::ready;
    }

    void LetGo() {
        if (!std::exchange(released_, true)) release_.set_value();
    }

private:
    sim::Control& sdk_;
    bool handed_ = false;  // Only the grab's thread reads and writes it.
    bool released_ = false;
    std::promise<void> reached_;
    std::future<void> reachedFuture_ = reached_.get_future();
    std::promise<void> release_;
    std::shared_future<void> letGo_ = release_.get_future().share();
};

class ChangeTest : public PluginTest {
protected:
    /// A grab that waits out its time-out is a failure, so the time-out is short.
    void OpenFresh() {
        OpenMono();
        Given("grab_timeout", {1000});
    }

    /// Starts a grab on a thread of its own, the way it waits.
    std::future<Frame> StartGrab(Way way) {
        if (way == Way::AfterStart) Require(camera().GrabStart());
        if (way == Way::Continuous) Given("continuous_grabbing", {"enable"});
        return std::async(std::launch::async,
                          [this, way] { return way == Way::Synchronous ? Grab() : camera().GrabAsync(); });
    }

    static void Require(HostCode code) {
        if (code != ACQ_OK) throw std::runtime_error("cannot start: " + corvax::Describe(code));
    }

    /// Starts a set on a thread of its own, and returns once the set holds the instance's lock: every set
    /// asks the camera this first.
    std::future<HostCode> StartSet(const char* name, const Values& values) {
        sdk().ClearLog();
        auto set = std::async(std::launch::async, [this, name, values] { return Set(name, values); });
        if (!sdk().AwaitCalls({"vx_ImageFormat", ImageFormat::GetArbitraryAoiSupported})) {
            throw std::runtime_error(std::string("the set of ") + name + " never began");
        }
        return set;
    }

    void ExpectAborted(const Frame& frame) {
        if (IsTolvane()) {
            EXPECT_EQ(frame.code, ACQ_ERR_GRAB_ABORTED);
        } else {
            EXPECT_EQ(frame.count, -1) << "how this edition's host learns of an abort";
        }
    }

    void ExpectWidth(std::future<Frame>& grab, int width) {
        const Frame frame = grab.get();
        ASSERT_EQ(frame.code, ACQ_OK);
        EXPECT_EQ(frame[0].width(), width);
    }
};

BOTH_EDITIONS_SUITE(ChangeDuringAGrab, ChangeTest);

TEST_P(ChangeDuringAGrab, AfterTheCameraHandedOverTheImageTakesItBackAndDeliversTheNext) {
    for (const Landing& landing : kLandings) {
        SCOPED_TRACE(Describe(landing));
        OpenFresh();
        HandOver handOver(sdk());
        auto grab = StartGrab(landing.way);
        const ScopeExit release([&] { handOver.LetGo(); });
        ASSERT_TRUE(handOver.Reached());

        auto change = StartSet(landing.name, landing.values);
        handOver.LetGo();
        EXPECT_EQ(change.get(), ACQ_OK);
        ExpectWidth(grab, landing.width);
        EXPECT_EQ(sdk().Held().unknownBuffers, 0);
    }
}

TEST_P(ChangeDuringAGrab, LeavesAnAbortThatTheGrabHasSeenStanding) {
    OpenFresh();
    sdk().HoldFrames(device());
    HandOver handOver(sdk(), RESULT_TIMED_OUT);
    auto grab = StartGrab(Way::Synchronous);
    const ScopeExit release([&] { handOver.LetGo(); });
    ASSERT_TRUE(handOver.Reached());

    Given("do_abort_grab", {});
    auto change = StartSet("image_width", {320});
    handOver.LetGo();
    EXPECT_EQ(change.get(), ACQ_OK);
    ExpectAborted(grab.get());
}

TEST_P(ChangeDuringAGrab, WhileTheGrabWaitsDeliversTheImageThatTheCameraWasArmedForAgain) {
    for (const Landing& landing : kLandings) {
        SCOPED_TRACE(Describe(landing));
        OpenFresh();
        sdk().HoldFrames(device());
        auto grab = StartGrab(landing.way);
        ASSERT_TRUE(sdk().AwaitWaiter(device()));

        EXPECT_EQ(Set(landing.name, landing.values), ACQ_OK);
        sdk().ReleaseFrames(device());
        ExpectWidth(grab, landing.width);
    }
}

class TransferChangeTest : public ChangeTest {
protected:
    void SetUp() override {
        ChangeTest::SetUp();
        OpenColor();
        ForgetHistory();
    }
};

BOTH_EDITIONS_SUITE(ChangeDuringATransfer, TransferChangeTest);

TEST_P(ChangeDuringATransfer, FetchesTheStoredImageAgainIntoTheNewRing) {
    const struct {
        const char* name;
        Values values;
        bool stopped;  ///< The camera keeps what it stored, but captures no more.
    } kChanges[] = {{"image_width", {320}, false}, {"roi", {0, 0, 239, 319}, true}};
    for (const auto& [name, values, stopped] : kChanges) {
        SCOPED_TRACE(name);
        OpenColor();
        Given("grab_timeout", {1000});
        sdk().HoldFrames(kColorCamera);
        Given("transfer_image_destination", {"device_memory"});
        ASSERT_EQ(camera().GrabStart(), ACQ_OK);
        ASSERT_EQ(sdk().DeliverFrames(kColorCamera), 1);
        if (stopped) Given("transfer_image_destination", {"device_memory"});
        sdk().HoldTransfers(kColorCamera);
        ForgetHistory();

        auto grab = std::async(std::launch::async, [&] { return camera().GrabAsync(); });
        const ScopeExit release([&] { sdk().ReleaseTransfers(kColorCamera); });
        ASSERT_TRUE(sdk().AwaitCalls({"vx_ImageBuffer", ImageBuffer::TransferImage}));
        EXPECT_EQ(Set(name, values), ACQ_OK);
        sdk().ReleaseTransfers(kColorCamera);

        const Frame frame = grab.get();
        ASSERT_EQ(frame.code, ACQ_OK);
        EXPECT_EQ(frame[0].width(), 320);
        EXPECT_EQ(Get("frame_number"), 1) << "the image that the camera stored";
    }
}

TEST_P(ChangeDuringATransfer, AChangeOfTheDestinationArmsTheCameraForTheGrabThatWaits) {
    Given("grab_timeout", {1000});
    sdk().HoldFrames(kColorCamera);
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    auto grab = std::async(std::launch::async, [&] { return camera().GrabAsync(); });
    ASSERT_TRUE(sdk().AwaitWaiter(kColorCamera));
    EXPECT_EQ(Set("transfer_image_destination", {"device_memory"}), ACQ_OK);
    EXPECT_EQ(sdk().DeliverFrames(kColorCamera), 1) << "live capture into the camera's memory";
    EXPECT_EQ(grab.get().code, ACQ_OK);

    ForgetHistory();
    grab = std::async(std::launch::async, [&] { return camera().GrabAsync(); });
    ASSERT_TRUE(sdk().AwaitCalls({"vx_ImageBuffer", ImageBuffer::GetSequences}, 2));
    EXPECT_EQ(Set("transfer_image_destination", {"user_memory"}), ACQ_OK);
    EXPECT_EQ(sdk().DeliverFrames(kColorCamera), 1) << "a capture of one image";
    EXPECT_EQ(grab.get().code, ACQ_OK);

    sdk().ReleaseFrames(kColorCamera);
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
    EXPECT_EQ(Grab().code, ACQ_OK);
}

TEST_P(ChangeDuringATransfer, AnAbortThatTheWaitForAStoredImageSawOutlastsAChangeOfTheDestination) {
    Given("grab_timeout", {1000});
    sdk().HoldFrames(kColorCamera);
    Given("transfer_image_destination", {"device_memory"});
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    HandOver handOver(sdk(), RESULT_SUCCESS, {"vx_ImageBuffer", ImageBuffer::GetSequences});
    auto grab = std::async(std::launch::async, [&] { return camera().GrabAsync(); });
    const ScopeExit release([&] { handOver.LetGo(); });
    ASSERT_TRUE(handOver.Reached());

    Given("do_abort_grab", {});
    auto change = StartSet("transfer_image_destination", {"user_memory"});
    handOver.LetGo();
    EXPECT_EQ(change.get(), ACQ_OK);
    ExpectAborted(grab.get());
}

}  // namespace
}  // namespace acq::test
