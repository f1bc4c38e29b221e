// The binary Netpbm formats: a short header, then the samples, with the high byte first where they have two.
#include "standins/host/grab/netpbm.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>

namespace corvax {
namespace {

constexpr std::size_t kColorChannels = 3;

std::filesystem::path Write(std::span<const Image> channels, std::filesystem::path file) {
    const bool color = channels.size() == kColorChannels;
    const Image& first = channels.front();
    const int white = (1 << std::clamp(first.bits(), 1, 16)) - 1;

    std::string samples;
    for (int row = 0; row < first.height(); ++row) {
        for (int column = 0; column < first.width(); ++column) {
            for (const Image& channel : channels) {
                const int sample = std::min(channel.At(column, row), white);
                if (white > UINT8_MAX) samples.push_back(static_cast<char>(sample >> 8));
                samples.push_back(static_cast<char>(sample));
            }
        }
    }

    file += color ? ".ppm" : ".pgm";
    std::ofstream stream(file, std::ios::binary);
    stream << (color ? "P6\n" : "P5\n") << first.width() << ' ' << first.height() << '\n'
           << white << '\n'
           << samples;
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    return file;
}

}  // namespace

std::vector<std::filesystem::path> WriteFrame(const Frame& frame, const std::filesystem::path& stem) {
    const std::span<const Image> images = frame.images;
    if (images.empty()) throw std::runtime_error("the grab delivered no image");

    const std::size_t together = images.size() >= kColorChannels ? kColorChannels : 1;
    std::vector files{Write(images.first(together), stem)};
    for (std::size_t channel = together; channel < images.size(); ++channel) {
        files.push_back(Write(images.subspan(channel, 1), stem.string() + '-' + std::to_string(channel + 1)));
    }
    return files;
}

}  // namespace corvax
