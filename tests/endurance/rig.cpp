// Small, prompt cameras, and the check of a frame against the camera that took it.
#include "tests/endurance/rig.h"

namespace acq::test {

// Gives both cameras a 64 x 48 sensor before a test starts, and judges the frames that they
// deliver. IsFailureOrTrue lets ordinary failures pass and leaves the rest to IsTrue. That
// compares a frame with the camera's settings at the time of the check, so a setting changed since
// the grab can make a good frame fail.
void RigTest::SetUp() {
    PluginTest::SetUp();
    ShrinkSensor(kMonoCamera);
    ShrinkSensor(kColorCamera);
}

void RigTest::ShrinkSensor(int deviceId) {
    sdk().Set(deviceId, "sensor.width", kSensor.width);
    sdk().Set(deviceId, "sensor.height", kSensor.height);
}

void RigTest::DeliverOnDemand(int deviceId) {
    sdk().HoldFrames(deviceId);
    // Either call counts as asking for a frame. The hook delivers before the call itself runs, so
    // the call can find the frame already there.
    for (const sim::Calls& demand :
         {sim::Calls("vx_WaitForNextImage"), sim::Calls("vx_ImageBuffer", ImageBuffer::GetSequences)}) {
        sdk().Add(
            {.calls = demand.To(deviceId), .before = [this, deviceId] { sdk().DeliverFrames(deviceId); }});
    }
}

testing::AssertionResult RigTest::IsFailureOrTrue(const Frame& frame, int deviceId) {
    // An incomplete answer is no ordinary failure: it goes on to IsTrue, which rejects it because
    // the frame is not ok.
    if (!frame.ok() && frame.code != corvax::kIncompleteAnswer) return testing::AssertionSuccess();
    return IsTrue(frame, deviceId);
}

testing::AssertionResult RigTest::IsTrue(const Frame& frame, int deviceId) {
    if (!frame.ok()) {
        return testing::AssertionFailure() << "the grab answers " << corvax::Describe(frame.code);
    }

    const int channels = sdk().Integer(deviceId, "color_mode") == VX_COLOR_BGR8 ? 3 : 1;
    if (frame.count != channels) {
        return testing::AssertionFailure() << frame.count << " images for " << channels;
    }

    const int width = sdk().Integer(deviceId, "aoi.width");
    const int height = sdk().Integer(deviceId, "aoi.height");
    for (const Image& image : frame.images) {
        if (image.width() == width && image.height() == height) continue;
        return testing::AssertionFailure() << "an image of " << image.width() << " x " << image.height()
                                           << " from a camera that sends " << width << " x " << height;
    }
    return testing::AssertionSuccess();
}

int CountCall(void*, HostInteger, void* counter) {
    ++*static_cast<std::atomic<int>*>(counter);
    return ACQ_OK;
}

}  // namespace acq::test
