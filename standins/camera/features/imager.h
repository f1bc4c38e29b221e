// The camera's output: it takes the picture through every feature, and packs it in the colour mode.
#pragma once

#include "camera/feature.h"

namespace sim {

/// Where an image goes.
struct Canvas {
    char* bytes;
    Size size;
    int bytesPerPixel;
    int pitch;
};

class Imager : public Feature {
public:
    explicit Imager(Camera& owner);

    /// False, with nothing written, when the image or its colour mode does not fit the canvas.
    bool Draw(const Canvas& canvas);

    /// As the settings make it now. Not cached.
    Picture TakePicture() const { return TakePicture(ReadOut()); }

    void OnExit() override { packed_ = {}; }

    int colorMode;

private:
    /// The last image, kept until a setting changes.
    struct Packed {
        std::optional<std::uint64_t> revision;
        Rectangle area{};
        std::vector<char> bytes;
    };

    Readout ReadOut() const;
    Picture TakePicture(const Readout& readout) const;

    Packed packed_;
};

}  // namespace sim
