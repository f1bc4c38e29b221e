// For tests that change which part of the sensor an image shows.
#pragma once

#include "tests/support/fixture.h"

namespace acq::test {

/// Begins with the mono camera open, and an image of its whole sensor to compare others with.
class GeometryTest : public MonoCameraTest {
protected:
    using Lines = std::vector<int>;

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        MonoCameraTest::SetUp();
        sensor_ = Grab()[0].Pixels();
        ForgetHistory();
    }

    /// `count` lines from `first` on, behind those that are there.
    static Lines Band(int first, int count, int step = 1, Lines lines = {}) {
        for (int i = 0; i < count; ++i) lines.push_back(first + i * step);
        return lines;
    }

    /// Whether the image consists of exactly these columns and rows of the sensor.
    testing::AssertionResult Shows(const Frame& frame, const Lines& columns, const Lines& rows) const {
        if (!frame.ok()) return testing::AssertionFailure() << "the grab answered " << frame.code;
        const Image& image = frame[0];
        if (image.width() != std::ssize(columns) || image.height() != std::ssize(rows)) {
            return testing::AssertionFailure() << "the image is " << image.width() << " x " << image.height();
        }
        const std::vector<int> pixels = image.Pixels();
        const int* next = pixels.data();
        for (const int row : rows) {
            for (const int column : columns) {
                if (*next++ == sensor_[row * kWidth + column]) continue;
                return testing::AssertionFailure() << "wrong pixel for column " << column << ", row " << row;
            }
        }
        return testing::AssertionSuccess();
    }

    testing::AssertionResult GrabShows(Rectangle area, int step = 1) {
        return Shows(Grab(), Band(area.x, area.width, step), Band(area.y, area.height, step));
    }

private:
    std::vector<int> sensor_;
};

}  // namespace acq::test
