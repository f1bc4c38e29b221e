// The area of interest (AOI): the rectangle that the camera reads out. It is measured in the field, which is
// the sensor as subsampling, binning and scaling leave it.
#pragma once

#include "camera/feature.h"

namespace sim {

class AreaOfInterest : public Feature {
public:
    explicit AreaOfInterest(Camera& owner);

    Reduction TotalReduction() const;
    Size Field() const;

    /// Whether the rectangle lies in the field, is large enough, and keeps to the increments.
    bool Fits(const Rectangle& area) const;

    /// Sets the AOI, in the field as it is now. Absolute positioning stays as it is.
    Status Place(const Rectangle& area);

    const Rectangle& rectangle() const { return area_; }
    Readout ReadOut() const;

    void OnInitialise() override;
    void OnChange() override;
    bool OnLoad() override;

    Size minimumSize{16, 4};
    Size sizeIncrement{4, 2};
    Point minimumPosition{0, 0};
    Point positionIncrement{2, 2};

private:
    void DeclareCommands();
    void DeclareOlderCalls();

    Point MaximumPosition() const;
    Status Set(Rectangle area, int absoluteBits);
    Status Resize(Size size);
    Status SetMeasuringArea(Rectangle& member, const Rectangle& area) const;
    Rectangle MeasuringArea(const Rectangle& member) const { return member.width == 0 ? area_ : member; }
    Status Exchange(LegacyAoi what, Rectangle& area);

    Rectangle area_{};
    Size field_{};  // The one that area_ was measured in.
    bool absoluteX_ = false;
    bool absoluteY_ = false;
    Rectangle autoBrightness_{};  // All zero stands for the whole AOI.
    Rectangle autoWhiteBalance_{};
    int arbitrary_ = 1;
    int fastPosition_ = 1;
};

}  // namespace sim
