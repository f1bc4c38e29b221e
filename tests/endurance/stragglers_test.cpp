// Watcher threads that outlive their camera. Such a thread keeps plug-in and SDK in memory for good, so these
// tests have a program of their own.
#include "tests/support/fixture.h"
#include "tests/support/listener.h"

namespace acq::test {
namespace {

BOTH_EDITIONS_SUITE(Stragglers, MonoCameraTest);

TEST_P(Stragglers, ACallbackMayCloseItsOwnCamera) {
    Listener listener;
    Instance& lost = camera();
    listener.action = [&] { EXPECT_EQ(lost.Close(), ACQ_OK); };
    ASSERT_EQ(listener.Bind(lost, "device_removed"), ACQ_OK);
    sdk().Unplug(device());
    ASSERT_TRUE(WaitUntil([&] { return listener.calls == 1; }));
    EXPECT_TRUE(sdk().Held() == sim::Resources{});

    sdk().Replug(kMonoCamera);
    EXPECT_EQ(OpenMono().Grab().code, ACQ_OK);
}

TEST_P(Stragglers, ACloseGivesUpOnABlockedCallbackWhichThenTouchesNothing) {
    std::atomic<bool> released = false;
    Listener listener;
    listener.action = [&] { EXPECT_TRUE(WaitUntil([&] { return released.load(); })); };
    ASSERT_EQ(listener.Bind(camera(), "device_removed"), ACQ_OK);
    sdk().Raise(device(), CameraEvent::DeviceRemoved);
    ASSERT_TRUE(WaitUntil([&] { return listener.begun == 1; }));
    sdk().Raise(device(), CameraEvent::DeviceRemoved);

    OpenMono();  // In the same slot, and with the same handle.
    ForgetHistory();
    released = true;
    ASSERT_TRUE(WaitUntil([&] { return listener.calls == 1; }));
    EXPECT_EQ(Grab().code, ACQ_OK);
    EXPECT_EQ(Set("grab_timeout", {5000}), ACQ_OK);
    EXPECT_EQ(sdk().Count("vx_DisableEvent"), 0);
    EXPECT_EQ(listener.begun, 1);
}

}  // namespace
}  // namespace acq::test
