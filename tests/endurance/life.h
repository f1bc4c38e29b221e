// One full life of a camera, to be lived again and again with one fault in it.
#pragma once

#include "tests/endurance/rig.h"

namespace acq::test {

class LifeTest : public RigTest {
protected:
    void SetUp() override;

    /// Saves the parameter file that a life loads, and sees that without a fault every step succeeds.
    void Rehearse();

    /// From the open to the close, going on after whatever fails. Answers the first failure.
    HostCode Live();

    /// Ends the planned failures. Nothing must be held but `excused`, and the camera must open and grab.
    void ExpectRecovery(const sim::Resources& excused = {});

private:
    void Note(HostCode code);
    void Note(const Frame& frame);
    void GrabInEveryWay(Instance& instance);
    void GrabFromCameraMemory(Instance& instance);

    std::string parameterFile_;
    sim::Resources held_;  ///< The SDK's count of mistakes only ever grows.
    HostCode firstFailure_ = ACQ_OK;
    std::atomic<int> callbacks_ = 0;
};

}  // namespace acq::test
