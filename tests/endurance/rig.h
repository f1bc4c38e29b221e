// The fixture of tests that open and grab by the thousand.
#pragma once

#include <atomic>

#include "tests/support/fixture.h"

namespace acq::test {

/// Both cameras start out with a tiny sensor.
class RigTest : public PluginTest {
protected:
    static constexpr Size kSensor{64, 48};
    static constexpr int kShortestGrabTimeout = 100;

    void SetUp() override;

    void ShrinkSensor(int deviceId);

    /// An armed camera completes a frame when it is asked for one and at no other time. So no grab has to
    /// wait, and the same steps make the same calls. ClearOverrides ends it.
    void DeliverOnDemand(int deviceId);

    /// Holds for a failed grab, and for images of the size and channels that the camera is set to send.
    testing::AssertionResult IsFailureOrTrue(const Frame& frame, int deviceId);
    testing::AssertionResult IsTrue(const Frame& frame, int deviceId);
};

inline OpenArguments OnDevice(int deviceId) { return {.device = std::to_string(deviceId)}; }

/// A host callback whose context is a std::atomic<int>.
int CountCall(void*, HostInteger, void* counter);

}  // namespace acq::test
