// Camera events, the host's callbacks for them, and the flag that says whether the camera is there.
#include <future>

#include "tests/support/fixture.h"
#include "tests/support/listener.h"

namespace acq::test {
namespace {

// Later tests pick entries 2 and 5 by index, so their places must stay. Device_Reconnected has
// capitals here and small letters in another test, so a name has to be accepted in either
// spelling.
constexpr std::pair<const char*, CameraEvent> kBindable[] = {
    {"first_packet_received", CameraEvent{20}},
    {"ready_for_trigger", CameraEvent{3}},
    {"frame_ready", CameraEvent{2}},
    {"query_capture_status", CameraEvent{8}},
    {"device_removed", CameraEvent{128}},
    {"Device_Reconnected", CameraEvent{9}},
};

class EventTest : public MonoCameraTest {
protected:
    /// Raises the event, and waits for one more call of the listener.
    [[nodiscard]] bool Reaches(CameraEvent event, const Listener& heard) {
        // The count is taken before the event is raised. Taken afterwards, it could already
        // include a callback that ran at once, and the wait would run out.
        const int before = heard.calls;
        return sdk().Raise(device(), event) && WaitUntil([&] { return heard.calls > before; });
    }

    HostCode Unbind(const char* event) { return camera().SetCallback(event, nullptr, nullptr); }
    // Serves as a probe: the setting is refused with ACQ_ERR_DEVICE_LOST as long as the instance
    // takes the camera for removed.
    HostCode AnySet() { return Set("grab_timeout", {5000}); }

    void ExpectUnplugAndReplugToBeNoticed() {
        sdk().Unplug(device());
        EXPECT_TRUE(WaitUntil([&] { return AnySet() == ACQ_ERR_DEVICE_LOST; }));
        EXPECT_EQ(Grab().code, ACQ_ERR_DEVICE_LOST);
        sdk().Replug(device());
        EXPECT_TRUE(WaitUntil([&] { return AnySet() == ACQ_OK; }));
    }

    Listener listener;
    Listener other;
};

BOTH_EDITIONS_SUITE(Events, EventTest);

TEST_P(Events, ReachTheirCallbackFromTheMomentItIsBound) {
    OpenColor();
    for (const auto& [name, event] : kBindable) {
        SCOPED_TRACE(name);
        ASSERT_EQ(listener.Bind(camera(), name), ACQ_OK);
        EXPECT_TRUE(Reaches(event, listener));
        EXPECT_EQ(listener.handle, IsTolvane() ? camera().entry() : camera().callbackOperator());
        EXPECT_EQ(camera().GetCallback(name).function, &Listener::Callback);
        EXPECT_EQ(camera().GetCallback(name).context, &listener);

        // A null function unbinds, and the context that comes with it must not be kept.
        ASSERT_EQ(camera().SetCallback(name, nullptr, &listener), ACQ_OK);
        EXPECT_EQ(camera().GetCallback(name).function, nullptr);
        EXPECT_EQ(camera().GetCallback(name).context, nullptr);
        // After each unbind the count stands at four events for each of the two open cameras,
        // whichever event was bound.
        EXPECT_EQ(sdk().Held().events, 2 * 4);
    }
    EXPECT_EQ(listener.calls, 6) << "stopping a watcher calls nobody";
}

TEST_P(Events, OnlySixCanBeBound) {
    for (const char* name : {"camera_memory", "temperature_status", "frame", ""}) {
        EXPECT_EQ(listener.Bind(camera(), name), ACQ_ERR_WRONG_VALUE) << name;
        EXPECT_EQ(Unbind(name), ACQ_ERR_WRONG_VALUE) << name;
    }
    EXPECT_EQ(listener.Bind(camera(), nullptr), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(camera().GetCallback("temperature_status").code, ACQ_OK);
    EXPECT_EQ(camera().GetCallback("camera_memory").code, ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(Unbind("frame_ready"), ACQ_OK);
    EXPECT_EQ(Unbind("device_removed"), ACQ_OK);
    EXPECT_EQ(sdk().Count(), 0);
}

TEST_P(Events, PresenceIsKeptWithAndWithoutCallbacks) {
    OpenMono();
    ExpectUnplugAndReplugToBeNoticed();

    ForgetHistory();
    // Runs inside the removal callback, so the flag must already be down when the host is called,
    // and a setting made from there must not block.
    listener.action = [&] { EXPECT_EQ(AnySet(), ACQ_ERR_DEVICE_LOST); };
    ASSERT_EQ(listener.Bind(camera(), "device_removed"), ACQ_OK);
    ASSERT_EQ(other.Bind(camera(), "device_reconnected"), ACQ_OK);
    ASSERT_TRUE(Reaches(CameraEvent::DeviceRemoved, listener));
    ASSERT_TRUE(Reaches(CameraEvent::DeviceReconnected, other));
    EXPECT_EQ(AnySet(), ACQ_OK);

    ASSERT_EQ(Unbind("device_removed"), ACQ_OK);
    ASSERT_EQ(Unbind("device_reconnected"), ACQ_OK);
    ExpectUnplugAndReplugToBeNoticed();
    EXPECT_EQ(listener.calls + other.calls, 2);
    EXPECT_EQ(sdk().Count("vx_DisableEvent"), 0) << "a removal in the gap would be missed";
}

TEST_P(Events, ARebindChangesCallbackAndContextTogether) {
    // The checker has to convert to a plain function pointer and so can capture nothing; statics
    // take the place of captures. They outlive a run, and the suite runs once for each edition, so
    // strays is set back first.
    static std::atomic<int> strays;
    static int ownContext;
    strays = 0;
    const AcqCallback checker = [](void*, HostInteger, void* context) {
        return strays += context != &ownContext;
    };
    for (int round = 0; round < 500; ++round) {
        ASSERT_EQ(camera().SetCallback("frame_ready", checker, &ownContext), ACQ_OK);
        // Nothing waits for the callback here, so it may run while the next bind takes place. A
        // stray is a call of checker with the listener's context: half of one binding and half of
        // the other.
        sdk().Raise(device(), CameraEvent::FrameReady);
        ASSERT_EQ(listener.Bind(camera(), "frame_ready"), ACQ_OK);
        sdk().Raise(device(), CameraEvent::FrameReady);
    }
    EXPECT_TRUE(Reaches(CameraEvent::FrameReady, listener));
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(sdk().Count("vx_InitEvent"), 1);
}

TEST_P(Events, ACallbackMayUnbindItselfAndBindAnother) {
    for (const auto& bindable : {kBindable[2], kBindable[5]}) {
        SCOPED_TRACE(bindable.first);
        listener.action = [&] {
            EXPECT_EQ(Unbind(bindable.first), ACQ_OK);
            EXPECT_EQ(other.Bind(camera(), bindable.first), ACQ_OK);
        };

        // Were each round to wait out the stop's five seconds, this would outlast the patience.
        int rounds = 0;
        EXPECT_TRUE(WaitUntil([&] {
            EXPECT_EQ(listener.Bind(camera(), bindable.first), ACQ_OK);
            // The listener's callback has bound the other one in its place, so the second event
            // has to arrive there. The Bind at the top of the next round then takes the event
            // back.
            return Reaches(bindable.second, listener) && Reaches(bindable.second, other) && ++rounds == 10;
        }));
    }
}

TEST_P(Events, AnUnbindOrCloseReturnsOnlyAfterTheRunningCallback) {
    // Each case is an index into kBindable and the call that has to wait. The close comes last, as
    // nothing opens the camera again for a later case.
    const std::pair<int, std::function<HostCode(const char*)>> cases[] = {
        {2, [&](const char* name) { return Unbind(name); }},
        {5, [&](const char* name) { return Unbind(name); }},
        {2, [&](const char*) { return camera().Close(); }},
    };
    for (const auto& [index, stop] : cases) {
        const auto [name, event] = kBindable[index];
        std::promise<void> stopped;
        listener.action = [&] {
            // The promise is fulfilled after stop has returned. If stop came back while the
            // callback still ran, the future would become ready within the 100 ms and this check
            // would fail.
            EXPECT_EQ(stopped.get_future().wait_for(std::chrono::milliseconds(100)),
                      std::future_status::timeout);
        };
        const int before = listener.calls;
        ASSERT_EQ(listener.Bind(camera(), name), ACQ_OK);
        // Waits for begun rather than calls, so that stop meets the callback in the middle of its
        // wait.
        ASSERT_TRUE(sdk().Raise(device(), event) && WaitUntil([&] { return listener.begun > before; }));
        EXPECT_EQ(stop(name), ACQ_OK);
        EXPECT_EQ(listener.calls, before + 1) << name;
        stopped.set_value();
    }
}

TEST_P(Events, ClosingWakesTheWatchersWithoutCallingBack) {
    // Were each close to sit out a watcher's second, this would outlast the patience.
    int rounds = 0;
    EXPECT_TRUE(WaitUntil([&] {
        EXPECT_EQ(listener.Bind(OpenMono(), "frame_ready"), ACQ_OK);
        EXPECT_EQ(listener.Bind(camera(), "device_removed"), ACQ_OK);
        return camera().Close() == ACQ_OK && ++rounds == 40;
    }));
    EXPECT_EQ(listener.begun, 0);
}

#if EXCEPTIONS_CROSS_MODULES
TEST_P(Events, AThrowingCallbackHarmsNobody) {
    listener.action = [] { throw std::runtime_error("in the host's callback"); };
    ASSERT_EQ(listener.Bind(camera(), "frame_ready"), ACQ_OK);
    EXPECT_EQ(Grab().code, ACQ_OK);
    ASSERT_TRUE(WaitUntil([&] { return listener.begun == 1; }));

    // The exception must leave the watching of this event intact: unbinding still succeeds, and
    // the same event then reaches another listener.
    ASSERT_EQ(Unbind("frame_ready"), ACQ_OK);
    ASSERT_EQ(other.Bind(camera(), "frame_ready"), ACQ_OK);
    EXPECT_TRUE(Reaches(CameraEvent::FrameReady, other));
}
#endif

TEST_P(Events, AnEventThatTheCameraRefusesFailsNeitherOpenNorBind) {
    // The refusal brings no error, but no event is held either. The second bind below has to try
    // to enable the event again instead of taking the first attempt for done.
    sdk().Fail("vx_EnableEvent", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(listener.Bind(OpenMono(), "device_removed"), ACQ_OK);
    EXPECT_EQ(sdk().Held().events, 0);

    sdk().ClearOverrides();
    ASSERT_EQ(listener.Bind(camera(), "device_removed"), ACQ_OK);
    EXPECT_TRUE(Reaches(CameraEvent::DeviceRemoved, listener));
}

}  // namespace
}  // namespace acq::test
