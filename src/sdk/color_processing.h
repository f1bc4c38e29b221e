// The SDK's numbers for how raw sensor data becomes a colour image.
#pragma once

#include <array>

namespace acq {

/// Both a model and its bit among the supported ones.
enum RgbModel : int {
    VX_RGB_NONE = 0,
    VX_RGB_SRGB_5000K = 0x1,
    VX_RGB_SRGB_6500K = 0x2,
    VX_RGB_CIE_NORM_E = 0x4,
    VX_RGB_ECI_5000K = 0x8,
    VX_RGB_ADOBE_6500K = 0x10,
};

/// The modes of vx_SetColorCorrection, which double as the bits of the supported ones.
enum ColorCorrection : int {
    VX_CORRECTION_OFF = 0,
    VX_CORRECTION_ON = 0x1,
    VX_CORRECTION_BG40 = 0x2,
    VX_CORRECTION_HQ = 0x4,
    VX_CORRECTION_USER = 0x20,
};

/// In place of a mode: stores the matrix that VX_CORRECTION_USER applies.
inline constexpr int VX_LOAD_CORRECTION_MATRIX = 0x200;

inline constexpr int kColorMatrixSize = 9;
using ColorMatrix = std::array<double, kColorMatrixSize>;

/// Both a converter and its bit among the supported ones.
enum BayerConverter : int {
    VX_CONVERTER_SOFTWARE = 0x1,
    VX_CONVERTER_3X3 = 0x2,
    VX_CONVERTER_5X5 = 0x4,
    VX_CONVERTER_HARDWARE = 0x8,
    VX_CONVERTER_2X2 = 0x10,
};

}  // namespace acq
