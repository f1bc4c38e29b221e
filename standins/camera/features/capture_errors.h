// The capture status: how many frames were lost, and to what.
#pragma once

#include "camera/feature.h"

namespace sim {

class CaptureErrors : public Feature {
public:
    explicit CaptureErrors(Camera& owner);

    /// Takes a CaptureError, or any other number that has a counter.
    void Count(int error);

    void OnInitialise() override { record_ = {}; }

private:
    CaptureStatusRecord record_{};
    int last_ = 0;
};

}  // namespace sim
