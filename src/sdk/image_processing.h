// The SDK's numbers for what the camera does to a finished image.
#pragma once

#include "sdk/constants.h"

namespace acq {

/// The lookup tables that the SDK forms by itself. Each is one bit of a LutMode.
enum LutPreset : int {
    VX_LUT_IDENTITY = 0x100,
    VX_LUT_NEGATIVE = 0x200,
    VX_LUT_GLOW1 = 0x400,
    VX_LUT_GLOW2 = 0x800,
    VX_LUT_ASTRO1 = 0x1000,
    VX_LUT_RAINBOW1 = 0x2000,
    VX_LUT_MAP1 = 0x4000,
    VX_LUT_COLD_HOT = 0x8000,
    VX_LUT_SEPIC = 0x10000,
    VX_LUT_ONLY_RED = 0x20000,
    VX_LUT_ONLY_GREEN = 0x40000,
    VX_LUT_ONLY_BLUE = 0x80000,
};

inline constexpr int VX_LUT_PRESETS = 0xfff00;

enum class ImageEffect : int { None = 0, Sepia = 1, Monochrome = 2, Negative = 3 };

enum EdgeEnhancement : int { VX_EDGES_OFF = 0, VX_EDGES_STRONG = 1, VX_EDGES_WEAK = 2 };

/// What HotPixel::GetMode answers. HotPixel::Enable chooses the software correction.
enum HotPixelMode : int {
    VX_HOT_PIXELS_OFF = 0,
    VX_HOT_PIXELS_BY_CAMERA = 1,
    VX_HOT_PIXELS_BY_SOFTWARE = 2,
    VX_HOT_PIXELS_BY_USER_LIST = 4,
};

}  // namespace acq
