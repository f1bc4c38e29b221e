// Drawing the scene. It is done in integers, which emulators run many times faster.
#include "camera/picture.h"

#include <array>
#include <cstdlib>

namespace sim {
namespace {

/// The scene is laid out on this grid, and stretched to the sensor.
constexpr Size kStage{640, 480};

constexpr Pixel Paint(int red, int green, int blue) {
    return {static_cast<std::uint16_t>(red << 8), static_cast<std::uint16_t>(green << 8),
            static_cast<std::uint16_t>(blue << 8)};
}

constexpr bool Covers(const Rectangle& area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

Pixel Belt(int x, int y) {
    constexpr int kRadius = 48;
    constexpr int kSpacing = kStage.width / 4;
    const int dy = std::abs(y - kStage.height / 2);
    const auto dx = [x](int part) { return std::abs(x - part * kSpacing); };

    if (dx(1) * dx(1) + dy * dy < kRadius * kRadius) return Paint(200, 24, 24);
    if (std::max(dx(2), dy) < kRadius - 6) return Paint(24, 180, 24);
    if (dx(3) + dy < kRadius + 8) return Paint(24, 24, 210);
    const bool onSeam = x % 40 < 2;
    return onSeam ? Paint(36, 36, 36) : Paint(56, 56, 56);
}

Pixel Stage(int x, int y) {
    constexpr Rectangle kBelt{0, 150, kStage.width, 180};
    constexpr Rectangle kRails{0, 136, kStage.width, 208};
    constexpr std::array<Rectangle, 3> kLetter{{{24, 24, 14, 84}, {24, 24, 56, 14}, {24, 58, 40, 14}}};

    if (Covers(kBelt, x, y)) return Belt(x, y);
    if (Covers(kRails, x, y)) return Paint(170, 170, 170);
    for (const Rectangle& stroke : kLetter) {
        if (Covers(stroke, x, y)) return Paint(235, 235, 235);
    }
    const int floor = 90 + x / 16 + y / 24;
    return Paint(floor, floor, floor);
}

/// A fixed pattern of a few grey levels. It tells neighbouring pixels apart and fills the low bits.
int Grain(int x, int y) { return (x * 613 + y * 1087) & 0x7ff; }

class Amplifier {
public:
    Amplifier(double gain, double offset)
        : gain_(Fixed(gain, kMaxGain, 1 << kFractionBits)), offset_(Fixed(offset, 1, kFullScale)) {}

    std::uint16_t operator()(int value) const {
        return static_cast<std::uint16_t>(
            std::clamp<std::int64_t>((value * gain_ >> kFractionBits) + offset_, 0, kFullScale));
    }

private:
    static constexpr int kFractionBits = 16;
    static constexpr double kMaxGain = 1e6;

    static std::int64_t Fixed(double value, double limit, int one) {
        return static_cast<std::int64_t>((value > -limit ? std::min(value, limit) : -limit) * one);
    }

    std::int64_t gain_;
    std::int64_t offset_;
};

/// A column or a row, on the sensor and on the stage.
struct Line {
    int sensor;
    int stage;
};

std::vector<Line> Locate(const std::vector<int>& field, double reduction, int sensor, int stage) {
    const double last = std::max(sensor - 1, 0);
    std::vector<Line> lines;
    for (const int position : field) {
        const double onSensor = std::clamp(position * reduction, 0.0, last);
        lines.push_back({static_cast<int>(onSensor), static_cast<int>(onSensor * stage / (last + 1))});
    }
    return lines;
}

}  // namespace

void Mix(Picture& picture, const ColorMatrix& matrix) {
    constexpr int kOne = 1 << 10;
    constexpr double kHeaviest = 8;  // The sums stay within an int.
    std::array<int, kColorMatrixSize> weights{};
    std::transform(matrix.begin(), matrix.end(), weights.begin(), [=](double weight) {
        return static_cast<int>((weight > -kHeaviest ? std::min(weight, +kHeaviest) : -kHeaviest) * kOne);
    });
    for (Pixel& pixel : picture.pixels) {
        const Pixel given = pixel;
        const int* weight = weights.data();
        for (const auto target : kChannels) {
            int sum = 0;
            for (const auto source : kChannels) sum += *weight++ * given.*source;
            pixel.*target = static_cast<std::uint16_t>(std::clamp(sum / kOne, 0, kFullScale));
        }
    }
}

Picture Photograph(Size sensor, bool inColor, Reduction reduction, const Readout& readout,
                   const Response& response) {
    const auto columns = Locate(readout.columns, reduction.horizontal, sensor.width, kStage.width);
    const auto rows = Locate(readout.rows, reduction.vertical, sensor.height, kStage.height);
    const Amplifier red(response.red, response.offset);
    const Amplifier green(response.green, response.offset);
    const Amplifier blue(response.blue, response.offset);

    Picture picture{{static_cast<int>(columns.size()), static_cast<int>(rows.size())},
                    std::vector<Pixel>(columns.size() * rows.size())};
    Pixel* next = picture.pixels.data();
    for (const Line& row : rows) {
        for (const Line& column : columns) {
            const Pixel paint = Stage(column.stage, row.stage);
            const Pixel light = inColor ? paint : Gray(Luma(paint));
            const int grain = Grain(column.sensor, row.sensor);
            *next++ = {red(light.red + grain), green(light.green + grain), blue(light.blue + grain)};
        }
    }
    return picture;
}

}  // namespace sim
