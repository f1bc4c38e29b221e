// The fixture of the tests that open a camera in many ways.
#pragma once

#include <fstream>

#include "tests/support/fixture.h"

namespace acq::test {

/// Both cameras are closed, and the mono camera has the geometry that the tests reckon with.
class OpenTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        ShapeMono();
    }

    void ShapeMono() {
        SetPair("sensor.width", 640, "sensor.height", 480);
        SetPair("minimum_size.width", 32, "minimum_size.height", 4);
        SetPair("size_increment.width", 8, "size_increment.height", 4);
        SetPair("position_increment.x", 4, "position_increment.y", 2);
    }

    void SetPair(const char* first, int firstValue, const char* second, int secondValue) {
        SetMono(first, firstValue);
        SetMono(second, secondValue);
    }

    void SetMono(const char* property, int value) { sdk().Set(kMonoCamera, property, value); }

    /// Also that nothing else is printed, and that nothing is left behind.
    void ExpectOpenFails(const OpenArguments& arguments, HostCode code, const std::string& message = {},
                         int line = __builtin_LINE(), const char* file = __builtin_FILE()) {
        const testing::ScopedTrace trace(file, line, "the open that must fail");
        const sim::Resources camerasBefore = sdk().Held();
        const corvax::Holdings hostBefore = corvax::Outstanding();
        ForgetHistory();
        EXPECT_EQ(TryOpen(arguments), code);
        EXPECT_EQ(corvax::Messages(), std::vector<std::string>(message.empty() ? 0 : 1, message));
        EXPECT_TRUE(sdk().Held() == camerasBefore);
        EXPECT_TRUE(corvax::Outstanding() == hostBefore);
    }

    /// The path of a new parameter file for the mono camera.
    std::string MonoFile(const std::string& settings) {
        const std::string path = TempFile("camera.ini");
        std::ofstream(path) << "[VX124x-M]\n" << settings;
        return path;
    }

    /// x, y, width and height.
    using Area = std::vector<double>;

    Area CameraAoi() {
        return {Property("aoi.x"), Property("aoi.y"), Property("aoi.width"), Property("aoi.height")};
    }

    /// Where the host is told that the image starts, and the size that a grab delivers.
    Area HostImage() {
        const Frame frame = Grab();
        const AcqInstance& record = camera().record();
        EXPECT_EQ(record.max_width, frame[0].width());
        EXPECT_EQ(record.max_height, frame[0].height());
        const std::vector numbers{record.start_column, record.start_row, frame[0].width(), frame[0].height()};
        return {numbers.begin(), numbers.end()};
    }
};

}  // namespace acq::test
