// Cameras that are still open when the plug-in is unloaded.
#include "tests/endurance/process.h"
#include "tests/endurance/rig.h"

/// What a camera holds that is never closed is lost by design.
extern "C" PLATFORM_EXPORT int __lsan_is_turned_off() { return 1; }

namespace acq::test {
namespace {

// Leaves a camera open in the SDK, by a close that never reaches it or by one that fails there,
// and checks what remains. The first test looks at the SDK's events and the process's threads
// after an unload. The second looks at what a failed exit holds back and whether the other camera
// still grabs.
BOTH_EDITIONS_SUITE(OpenAtUnload, RigTest);

TEST_P(OpenAtUnload, ACameraThatTheHostForgotLeavesNoThreadBehind) {
    constexpr int kWatchers = 5;
    AllowLeaks();
    std::atomic<int> frames = 0;
    OpenMono();
    ASSERT_EQ(camera().SetCallback("frame_ready", CountCall, &frames), ACQ_OK);
    ASSERT_EQ(sdk().Held().events, kWatchers);
    // Counted while the watchers run, so that the drop by kWatchers after the unload is theirs.
    const int threads = ThreadCount();

    // This close answers success and does nothing, so the unload meets a camera that is still
    // open.
    plugin().record().close = [](ProcId, AcqInstance*) { return ACQ_OK; };
    UnloadPlugin();
    EXPECT_EQ(sdk().Held().openCameras, 1);
    EXPECT_EQ(sdk().Held().events, 0);
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads - kWatchers; }));
}

TEST_P(OpenAtUnload, ACameraThatFailedToExitIsAllThatIsLeft) {
    AllowLeaks();
    OpenMono();
    sdk().FailOnce("vx_ExitCamera", RESULT_FAILURE);
    EXPECT_EQ(camera().Close(), ACQ_OK);
    EXPECT_EQ(sdk().Held(), sim::Resources{.openCameras = 1});
    EXPECT_EQ(corvax::Complaints(), std::vector<std::string>());

    EXPECT_EQ(TryOpen(OnDevice(kMonoCamera)), ACQ_ERR_CAMERA_IN_USE);
    OpenColor();
    EXPECT_TRUE(IsTrue(Grab(), kColorCamera));
}

}  // namespace
}  // namespace acq::test
