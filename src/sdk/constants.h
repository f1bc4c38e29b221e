// The SDK's numbers that acquisition needs. Those of a single parameter family have a header of their own.
#pragma once

#include <array>
#include <cstdint>

namespace acq {

// Given one of these, most of the older setting calls answer a value and set nothing.
inline constexpr int VX_GET_CURRENT = 0x8000;
inline constexpr int VX_GET_SUPPORTED = 0x8001;

// How a capture or a stop waits.
inline constexpr int VX_DONT_WAIT = 0;
inline constexpr int VX_WAIT = 1;
inline constexpr int VX_STOP_BY_FORCE = 0x4000;

/// How long one vx_WaitForNextImage waits at most, in milliseconds.
inline constexpr int kImageWaitStep = 20;

enum class CameraEvent : int {
    FrameReady = 2,
    ReadyForTrigger = 3,
    CaptureStatus = 8,
    DeviceReconnected = 9,
    CameraMemory = 17,
    FirstPacket = 20,
    Temperature = 24,
    DeviceRemoved = 128,
};

enum ColorMode : int {
    VX_COLOR_BGRA8 = 0,
    VX_COLOR_BGR8 = 1,
    VX_COLOR_BGR565 = 2,
    VX_COLOR_BGR555 = 3,
    VX_COLOR_GRAY8 = 6,
    VX_COLOR_RAW8 = 11,
    VX_COLOR_BGRY8 = 24,
    VX_COLOR_BGR10 = 25,
    VX_COLOR_GRAY12 = 26,
    VX_COLOR_RAW12 = 27,
    VX_COLOR_GRAY16 = 28,
    VX_COLOR_RAW16 = 29,
    VX_COLOR_BGR12 = 30,
    VX_COLOR_RAW10 = 33,
    VX_COLOR_GRAY10 = 34,
    VX_COLOR_BGR10_ALTERNATIVE = 35,
    VX_COLOR_RGB8_PLANAR = 8321,
};

/// The bits of a colour mode that give depth and channels; the others give their arrangement.
inline constexpr int VX_COLOR_FORMAT_MASK = 0x7f;

enum class SensorColor : std::uint8_t { Unknown = 0, Monochrome = 1, Bayer = 2, Processed = 4, Yuv = 12 };

/// The boards that the plug-in tells apart. Types 1 to 12 are frame grabbers of earlier generations.
enum BoardType : std::uint8_t {
    VX_BOARD_USB2_A = 0x40,
    VX_BOARD_USB2_B = 0x41,
    VX_BOARD_USB2_C = 0x42,
    VX_BOARD_USB2_D = 0x43,
    VX_BOARD_USB2_E = 0x45,
    VX_BOARD_USB3_A = 0x62,
    VX_BOARD_USB3_B = 0x63,
    VX_BOARD_USB3_C = 0x64,
    VX_BOARD_USB3_D = 0x65,
    VX_BOARD_GIGE_A = 0x80,
    VX_BOARD_GIGE_B = 0x81,
    VX_BOARD_GIGE_C = 0x82,
    VX_BOARD_GIGE_D = 0x84,
    VX_BOARD_GIGE_E = 0x86,
};

/// The bit that all USB boards have in their type.
inline constexpr int VX_BOARD_USB = 0x40;

// Trigger modes. The edges and the software trigger are combined with the SDK's word for "off".
inline constexpr int VX_TRIGGER_OFF = 0;
inline constexpr int VX_TRIGGER_CONTINUOUS = 0x1000;  ///< The word for "off" since SDK 3.32.
inline constexpr int VX_TRIGGER_FALLING = 0x1;
inline constexpr int VX_TRIGGER_RISING = 0x2;
inline constexpr int VX_TRIGGER_SOFTWARE = 0x8;
inline constexpr int VX_TRIGGER_SYNC_FALLING = 0x10;
inline constexpr int VX_TRIGGER_SYNC_RISING = 0x20;
inline constexpr int VX_GET_TRIGGER_INPUT = 0x8001;
inline constexpr int VX_GET_TRIGGER_SIGNALS = 0x8004;

/// Set in an AOI's x or y: the AOI keeps its place in an image of the full size.
inline constexpr int VX_AOI_ABSOLUTE = 0x10000000;
inline constexpr int VX_LEGACY_AOI_ABSOLUTE = 0x8000;

/// What the older vx_SetAOI does with its rectangle.
enum class LegacyAoi : int {
    SetAutoBrightness = 0x8000,
    GetAutoBrightness = 0x8001,
    SetImage = 0x8002,
    GetImage = 0x8003,
    SetAutoWhiteBalance = 0x8004,
    GetAutoWhiteBalance = 0x8005,
};

/// The queries of vx_SetImageSize.
enum SizeQuery : int {
    VX_GET_WIDTH = 0x8000,
    VX_GET_HEIGHT = 0x8001,
    VX_GET_WIDTH_INCREMENT = 0x8002,
    VX_GET_HEIGHT_INCREMENT = 0x8003,
    VX_GET_MINIMUM_WIDTH = 0x8004,
    VX_GET_MINIMUM_HEIGHT = 0x8005,
    VX_GET_MAXIMUM_WIDTH = 0x8006,
    VX_GET_MAXIMUM_HEIGHT = 0x8007,
};

/// The queries of vx_SetImagePos.
enum PositionQuery : int {
    VX_GET_X = 0x8001,
    VX_GET_Y = 0x8002,
    VX_GET_X_ABSOLUTE = 0xc001,
    VX_GET_Y_ABSOLUTE = 0xc002,
    VX_GET_X_INCREMENT = 0xc003,
    VX_GET_Y_INCREMENT = 0xc004,
    VX_GET_MINIMUM_X = 0xc005,
    VX_GET_MINIMUM_Y = 0xc006,
    VX_GET_MAXIMUM_X = 0xc007,
    VX_GET_MAXIMUM_Y = 0xc008,
};

/// A subsampling or binning factor, and its bits in the mode word of vx_SetSubSampling and vx_SetBinning.
struct ResolutionFactor {
    int factor;
    int horizontal;
    int vertical;
};

inline constexpr std::array<ResolutionFactor, 8> kResolutionFactors{{
    {1, 0, 0},
    {2, 0x0002, 0x0001},
    {3, 0x0020, 0x0010},
    {4, 0x0008, 0x0004},
    {5, 0x0080, 0x0040},
    {6, 0x0200, 0x0100},
    {8, 0x0800, 0x0400},
    {16, 0x2000, 0x1000},
}};

inline constexpr int VX_HORIZONTAL_FACTORS = 0x2aaa;
inline constexpr int VX_VERTICAL_FACTORS = 0x1555;
inline constexpr int VX_GET_HORIZONTAL_FACTOR = 0x8004;
inline constexpr int VX_GET_VERTICAL_FACTOR = 0x8008;

enum ScalerMode : int { VX_SCALER_OFF = 0, VX_SCALER_ON = 1, VX_SCALER_ANTIALIASING = 3 };

/// Vertical ROI merge: the camera builds one image from rows of many.
enum class MergeMode : int {
    Off = 0,
    Freerun = 1,
    TriggeredBySoftware = 2,
    FallingGpio1 = 3,
    RisingGpio1 = 4,
    FallingGpio2 = 5,
    RisingGpio2 = 6,
};

/// The flash word: one of these, plus the GPIOs that carry the signal.
enum FlashWord : int {
    VX_FLASH_OFF = 0,
    VX_FLASH_TRIGGERED_LOW = 1,
    VX_FLASH_TRIGGERED_HIGH = 2,
    VX_FLASH_CONSTANT_HIGH = 3,
    VX_FLASH_CONSTANT_LOW = 4,
    VX_FLASH_FREERUN_LOW = 5,
    VX_FLASH_FREERUN_HIGH = 6,
};

inline constexpr int VX_FLASH_GPIO1 = 0x10;
inline constexpr int VX_FLASH_GPIO2 = 0x20;
inline constexpr int VX_FLASH_GPIOS = 0x3f0;
inline constexpr int VX_GET_FLASH_GPIOS = 0x8002;  ///< A query of vx_SetFlashStrobe.

/// The queries of vx_SetFlashDelay, given in place of the delay.
enum FlashQuery : int {
    VX_GET_FLASH_DELAY = -1,
    VX_GET_FLASH_DURATION = -2,
    VX_GET_MAXIMUM_FLASH_DELAY = -3,
    VX_GET_MAXIMUM_FLASH_DURATION = -4,
    VX_GET_MINIMUM_FLASH_DELAY = -5,
    VX_GET_MINIMUM_FLASH_DURATION = -6,
    VX_GET_FLASH_DELAY_INCREMENT = -7,
    VX_GET_FLASH_DURATION_INCREMENT = -8,
};

/// Where captured images go. The values double as the bits of Transfer::GetDestinations.
enum ImageDestination : int { VX_TO_CAMERA_MEMORY = 1, VX_TO_HOST_MEMORY = 2 };

/// The modes of the camera's lookup table. They combine, also with the bit of a preset.
enum LutMode : int {
    VX_LUT_OFF = 0,
    VX_LUT_ON = 0x1,
    VX_LUT_SET_POINTS = 0x2,
    VX_LUT_TO_GRAY = 0x4,
    VX_LUT_GET_POINTS = 0x8,
};

/// The kinds of capture error that the SDK counts.
enum CaptureError : int {
    VX_CAP_STATUS_API_NO_DEST_MEM = 0xa2,
    VX_CAP_STATUS_API_CONVERSION_FAILED = 0xa3,
    VX_CAP_STATUS_API_IMAGE_LOCKED = 0xa5,
    VX_CAP_STATUS_DRV_OUT_OF_BUFFERS = 0xb2,
    VX_CAP_STATUS_DRV_DEVICE_NOT_READY = 0xb4,
    VX_CAP_STATUS_USB_TRANSFER_FAILED = 0xc7,
    VX_CAP_STATUS_DEV_TIMEOUT = 0xd6,
    VX_CAP_STATUS_ETH_BUFFER_OVERRUN = 0xe4,
    VX_CAP_STATUS_ETH_MISSED_IMAGES = 0xe5,
};

/// The counters in the order in which the plug-in reports them.
inline constexpr std::array kReportedCaptureErrors{
    VX_CAP_STATUS_API_CONVERSION_FAILED, VX_CAP_STATUS_API_IMAGE_LOCKED,
    VX_CAP_STATUS_API_NO_DEST_MEM,       VX_CAP_STATUS_DEV_TIMEOUT,
    VX_CAP_STATUS_DRV_DEVICE_NOT_READY,  VX_CAP_STATUS_DRV_OUT_OF_BUFFERS,
    VX_CAP_STATUS_ETH_BUFFER_OVERRUN,    VX_CAP_STATUS_ETH_MISSED_IMAGES,
    VX_CAP_STATUS_USB_TRANSFER_FAILED,
};

}  // namespace acq
