// A picture on its way through the camera, and the scene that the sensor looks at.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "camera/entry_points.h"
#include "sdk/color_processing.h"

namespace sim {

/// Whatever the colour mode, the camera works with 16 bits per channel.
struct Pixel {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
};

inline constexpr std::array kChannels{&Pixel::red, &Pixel::green, &Pixel::blue};
inline constexpr int kFullScale = 0xffff;

/// The channel value for a share of the full scale, clipped.
constexpr std::uint16_t Level(double share) {
    return static_cast<std::uint16_t>(share > 0 ? std::min(share, 1.0) * kFullScale + 0.5 : 0);
}

constexpr std::uint16_t Luma(Pixel pixel) {
    return static_cast<std::uint16_t>((77 * pixel.red + 150 * pixel.green + 29 * pixel.blue) >> 8);
}

constexpr Pixel Gray(std::uint16_t level) { return {level, level, level}; }

struct Picture {
    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.width + x]; }

    Size size{};
    std::vector<Pixel> pixels;
};

/// Makes each channel a weighted sum of all three. The matrix has a row for red, green and blue.
void Mix(Picture& picture, const ColorMatrix& matrix);

/// How many sensor pixels make one pixel of the field, in which the AOI is measured.
struct Reduction {
    double horizontal = 1;
    double vertical = 1;
};

/// For each column and each row of the picture, the one of the field that it shows.
struct Readout {
    std::vector<int> columns;
    std::vector<int> rows;
    Point place{};  ///< Of the picture in an image buffer.
};

/// The factors by which the channels are amplified, and the share of the full scale that is then added.
struct Response {
    void Amplify(double factor) {
        red *= factor;
        green *= factor;
        blue *= factor;
    }

    double red = 1;
    double green = 1;
    double blue = 1;
    double offset = 0;
};

/// A conveyor with a red disc, a green square and a blue diamond, from left to right, whose centres lie at
/// half the height and one, two and three quarters of the width. A white "F" stands in the top left corner.
Picture Photograph(Size sensor, bool inColor, Reduction reduction, const Readout& readout,
                   const Response& response);

}  // namespace sim
