// The steps of a full life, and what must hold after it.
#include "tests/endurance/life.h"

#include <utility>

namespace acq::test {

// Lives one full camera life and checks that nothing is left behind. Rehearse comes first: it
// saves the parameter file that Live loads, proves a life without faults, and through
// ExpectRecovery takes the first count of what the SDK holds. Live then goes on after failures,
// with Note keeping the first one. ExpectRecovery ends the planned faults, compares the SDK's
// counts with the previous ones and grabs with a new instance.
void LifeTest::SetUp() {
    RigTest::SetUp();
    parameterFile_ = TempFile("life.ini");
}

void LifeTest::Rehearse() {
    ShrinkSensor(kColorCamera);
    DeliverOnDemand(kColorCamera);
    // Saved as 48 by 40 in rgb, while Live opens in gray, so loading the file there really changes
    // the camera's settings.
    OpenColor({.imageWidth = 48, .imageHeight = 40, .colorSpace = "rgb"});
    Given("do_save_parameters", {parameterFile_});
    ASSERT_EQ(camera().Close(), ACQ_OK);

    ASSERT_EQ(Live(), ACQ_OK) << testing::PrintToString(corvax::Messages());
    ExpectRecovery();
}

void LifeTest::Note(HostCode code) {
    // Later codes do not replace the first, which is the one nearest to the planned fault.
    if (firstFailure_ == ACQ_OK) firstFailure_ = code;
}

void LifeTest::Note(const Frame& frame) {
    EXPECT_TRUE(IsFailureOrTrue(frame, kColorCamera));
    Note(frame.code);
}

HostCode LifeTest::Live() {
    Instance instance(plugin());
    // Assigned rather than noted, which also clears the result of the previous life.
    firstFailure_ = instance.Open({.colorSpace = "gray", .device = std::to_string(kColorCamera)});
    if (!instance.IsOpen()) return firstFailure_;

    Note(instance.Set("grab_timeout", {kShortestGrabTimeout}));
    Note(instance.SetCallback("device_removed", CountCall, &callbacks_));
    Note(instance.SetCallback("frame_ready", CountCall, &callbacks_));
    GrabInEveryWay(instance);

    // Both changes meet an armed camera.
    Note(instance.Set("roi", {0, 0, 23, 31}));
    Note(instance.GrabAsync());
    Note(instance.Set("do_load_parameters", {parameterFile_}));
    Note(instance.GrabAsync());

    Note(instance.SetCallback("frame_ready", nullptr, nullptr));  // The camera's memory needs this event.
    GrabFromCameraMemory(instance);
    Note(instance.Close());
    return firstFailure_;
}

void LifeTest::GrabInEveryWay(Instance& instance) {
    Note(instance.Set("volatile", {"enable"}));
    Note(instance.Grab());
    Note(instance.Set("volatile", {"disable"}));

    Note(instance.Set("continuous_grabbing", {"enable"}));
    Note(instance.GrabAsync());
    Note(instance.Set("do_abort_grab", {1}));
    Note(instance.Grab());

    Note(instance.GrabStart());
    Note(instance.GrabAsync());
}

void LifeTest::GrabFromCameraMemory(Instance& instance) {
    Note(instance.Set("transfer_image_destination", {"device_memory"}));
    Note(instance.GrabStart());
    Note(instance.GrabAsync());
    Note(instance.Grab());  // Returns to the host's memory.
    // Nobody fetches this grab, so the close in Live meets one that was just started.
    Note(instance.GrabStart());
}

void LifeTest::ExpectRecovery(const sim::Resources& excused) {
    corvax::ClearFailures();
    sdk().ClearOverrides();
    DeliverOnDemand(kColorCamera);

    // The counts of mistakes only grow, so the difference is judged: from 1 to 2 passes when 1 is
    // excused, and an old mistake does not fail later rounds.
    const sim::Resources before = std::exchange(held_, sdk().Held());
    EXPECT_EQ(held_.openCameras, 0);
    EXPECT_EQ(held_.buffers, 0);
    EXPECT_EQ(held_.events, 0);
    EXPECT_EQ(held_.unknownBuffers, 0);
    EXPECT_LE(held_.buffersLeftAtExit - before.buffersLeftAtExit, excused.buffersLeftAtExit);
    EXPECT_LE(held_.freesUnderCapture - before.freesUnderCapture, excused.freesUnderCapture);
    EXPECT_EQ(corvax::Complaints(), std::vector<std::string>());

    Instance instance(plugin());
    ASSERT_EQ(instance.Open(OnDevice(kColorCamera)), ACQ_OK);
    EXPECT_EQ(instance.entry(), &plugin().record().instance[0]) << "the first slot is still taken";
    EXPECT_TRUE(IsTrue(instance.Grab(), kColorCamera));
}

}  // namespace acq::test
