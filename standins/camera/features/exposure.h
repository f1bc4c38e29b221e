// The exposure time, in milliseconds. The picture's brightness is proportional to it.
#pragma once

#include "camera/feature.h"

namespace sim {

class ExposureTime : public Feature {
public:
    /// Shows the scene as it is painted.
    static constexpr double kNormal = 10;

    explicit ExposureTime(Camera& owner);

    Range<double> Times() const;

    void Expose(Response& response) const override { response.Amplify(time / kNormal); }

    double time = kNormal;

private:
    Status Set(double wanted);
    Status SetLongExposure(int state);

    Range<double> times_{0.01, 1000, 0.01};
    int capabilities_;
    bool longExposure_ = false;
};

}  // namespace sim
