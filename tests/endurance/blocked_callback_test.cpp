// A host callback that outlasts not only the patience of the close, but the plug-in's stay in the host.
#include <atomic>
#include <thread>

#include "tests/endurance/process.h"
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

struct Gate {
    std::atomic<int> arrivals = 0;
    std::atomic<bool> open = false;
};

int WaitAtGate(void*, HostInteger, void* context) {
    Gate& gate = *static_cast<Gate*>(context);
    ++gate.arrivals;
    while (!gate.open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ACQ_OK;
}

BOTH_EDITIONS_SUITE(BlockedCallback, MonoCameraTest);

TEST_P(BlockedCallback, MayReturnAfterThePluginIsUnloaded) {
    static Gate gates[2];  // Nobody joins the thread, so what it reads must never be reused.
    Gate& gate = gates[IsTolvane()];
    ASSERT_EQ(camera().SetCallback("device_removed", WaitAtGate, &gate), ACQ_OK);
    sdk().Unplug(device());
    ASSERT_TRUE(WaitUntil([&] { return gate.arrivals == 1; }));
    EXPECT_TRUE(sdk().Raise(device(), CameraEvent::DeviceRemoved));  // Is waiting when the callback returns.
    UnloadPlugin();
    ForgetHistory();

    const int threads = ThreadCount();
    gate.open = true;
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() < threads; }));
    EXPECT_EQ(gate.arrivals, 1);
    EXPECT_EQ(sdk().Count(), 0);
}

}  // namespace
}  // namespace acq::test
