// The commands of the SDK's command-style functions: one enumeration per function, so that a command
// cannot reach the wrong one.
#pragma once

namespace acq {

// Numbers what the plug-in asks of the SDK, grouped so that the command's type selects the
// function. Device in sdk/device.h looks up RouteOf for that type at compile time and passes the
// number on with a pointer to the value. The same number recurs across the types, with 1 meaning
// SetRectangle here and GetGpios in Io, so a cast between them would send a different request. A
// command doesn't say what type its value has: Device::Read assumes an int unless the caller names
// another type, and takes the size from it.
enum class Aoi : int {
    SetRectangle = 1,
    GetRectangle = 2,
    SetPosition = 3,
    GetPosition = 4,
    GetSize = 6,
    GetMinimumPosition = 7,
    GetMinimumSize = 8,
    GetMaximumPosition = 9,
    GetMaximumSize = 16,
    GetPositionIncrement = 17,
    GetSizeIncrement = 18,
    // The two axes are separate queries with one word each, unlike GetPosition, which fills x and
    // y together. Device::ReadAbsolutePosition joins them.
    GetAbsoluteX = 19,
    GetAbsoluteY = 20,
    // From here on, the four auto brightness and auto white balance commands are the ones with an
    // older counterpart. For the others, an SDK without vx_AOI leads to RESULT_NOT_SUPPORTED.
    SetPositionFast = 32,
    GetFastPositionSupported = 33,
    // Takes a whole rectangle of four ints, because the fallback passes on four pointers into the
    // value.
    SetAutoBrightness = 48,
    GetAutoBrightness = 49,
    SetAutoWhiteBalance = 50,
    GetAutoWhiteBalance = 51,
    GetSequenceRoisSupported = 80,
    SetSequenceRoi = 81,
    GetSequenceRoi = 82,
    SetSequenceRoisEnabled = 83,
    GetSequenceRoisEnabled = 84,
    GetMultiRoiMode = 256,
    SetMultiRoiList = 512,
    SetMultiRoiAxes = 513,
    SetMultiRoiRowAxes = 514,
    CheckMultiRoiList = 517,
    GetMultiRoiList = 1024,
    GetMultiRoiAxes = 1025,
    GetMultiRoiRowAxes = 1026,
    GetMultiRoiListSize = 1027,
    DisableMultiRoi = 2049,
    DisableRowMultiRoi = 2050,
};

enum class DeviceFeature : int {
    // Answers a word of DeviceCapability bits, which Device::Has tests. A failed query counts
    // there as a missing capability.
    GetCapabilities = 1,
    SetLinescanMode = 2,
    GetLinescanMode = 3,
    SetLinescanRow = 4,
    GetLinescanRow = 5,
    SetShutterMode = 6,
    GetShutterMode = 7,
    GetLogMode = 12,
    SetLogMode = 13,
    GetLogValueDefault = 14,
    GetLogValueRange = 15,
    GetLogValue = 16,
    SetLogValue = 17,
    GetLogGainDefault = 18,
    GetLogGainRange = 19,
    GetLogGain = 20,
    SetLogGain = 21,
    GetMergeMode = 23,
    SetMergeMode = 24,
    GetMergePositionDefault = 25,
    GetMergePositionRange = 26,
    GetMergePosition = 27,
    SetMergePosition = 28,
    GetFpnCorrection = 30,
    SetFpnCorrection = 31,
    GetSourceGainRange = 32,
    GetSourceGainDefault = 33,
    GetSourceGain = 34,
    SetSourceGain = 35,
    GetBlackReference = 37,
    SetBlackReference = 38,
    GetRawWithLut = 39,
    SetRawWithLut = 40,
    GetSensorBitDepths = 41,
    GetSensorBitDepth = 43,
    SetSensorBitDepth = 44,
    GetTimestampConfiguration = 53,
    SetTimestampConfiguration = 54,
    GetMergeHeightCount = 56,
    GetMergeHeights = 57,
    GetMergeHeight = 58,
    SetMergeHeight = 59,
    GetSecondMergePositionDefault = 60,
    GetSecondMergePositionRange = 61,
    GetSecondMergePosition = 62,
    SetSecondMergePosition = 63,
    SetImageEffect = 65,
    GetImageEffect = 66,
    GetExtendedPixelClock = 69,
    SetExtendedPixelClock = 70,
    GetMimInformation = 71,
    GetMimCycles = 72,
    SetMimCycles = 73,
    GetMimSource = 75,
    SetMimSource = 76,
    SetWdrMode = 78,
    GetWdrMode = 79,
    GetOfferedBlackReference = 81,
    SetLevelTrigger = 82,
    GetLevelTrigger = 83,
    GetMergeModes = 85,
    GetTemperatureStatus = 89,
    GetMemoryMode = 90,
    SetMemoryMode = 91,
    GetMemoryModeSupported = 102,
};

/// The bits of DeviceFeature::GetCapabilities.
enum DeviceCapability : int {
    // Each value is a single bit, so one word can hold several. An answer of 0x10003 has both this
    // bit and VX_CAN_TIMESTAMP, while masking it with VX_CAN_MIM (0x80000) gives 0.
    VX_CAN_ROLLING_SHUTTER = 0x1,
    VX_CAN_GLOBAL_SHUTTER = 0x2,
    VX_CAN_LINESCAN_MODE = 0x4,
    VX_CAN_LINESCAN_ROW = 0x8,
    VX_CAN_ROLLING_GLOBAL_START = 0x40,
    VX_CAN_GLOBAL_ALTERNATIVE_TIMING = 0x80,
    VX_CAN_TIMESTAMP = 0x10000,
    VX_CAN_EXTENDED_PIXEL_CLOCK = 0x40000,
    VX_CAN_MIM = 0x80000,
    VX_CAN_WDR = 0x100000,
    VX_CAN_LEVEL_TRIGGER = 0x200000,
    VX_CAN_MEMORY_MODE = 0x1000000,
};

enum class Io : int {
    GetGpios = 1,
    GetInputCapableGpios = 2,
    GetOutputCapableGpios = 3,
    GetDirection = 4,
    SetDirection = 5,
    GetLevels = 6,
    SetLevels = 7,
    GetLed = 8,
    SetLed = 9,
    ToggleLed = 10,
    GetFlashCapableGpios = 13,
    GetFlashTiming = 17,
    GetFlashMode = 19,
    SetFlashMode = 20,
    GetPwmCapableGpios = 21,
    GetPwmMinimum = 22,
    GetPwmMaximum = 23,
    GetPwmIncrement = 24,
    GetPwm = 25,
    SetPwm = 26,
    GetPwmMode = 27,
    SetPwmMode = 28,
    // The GpioConfiguration record counts its GPIOs from 1, while a mask has bit 0 for the first:
    // the third GPIO is number 3 here but 0x4 in a mask. To read one, put its number in the preset
    // of Device::Read, which otherwise sends a record of zeros.
    GetGpioConfiguration = 29,
    SetGpioConfiguration = 30,
};

enum class Exposure : int {
    GetCapabilities = 1,
    GetRange = 6,
    GetTime = 7,
    SetTime = 12,
    GetLongExposure = 17,
    SetLongExposure = 18,
};

// Device::Exchange gives the size of a list in bytes, not in entries: a span of ten ints is passed
// as 40.
enum class PixelClock : int { GetCount = 1, GetList = 2, GetRange = 3, GetDefault = 4, Get = 5, Set = 6 };

enum class BlackLevel : int {
    // Test the answer with the VX_CAN_ bits and not with the legacy one. The offset bit is 0x2
    // here but 0x20 in the older call, so an older answer of 0x21 masked with 0x2 would wrongly
    // look like a camera without an offset.
    GetCapabilities = 1,
    GetMode = 3,
    SetMode = 4,
    GetDefaultOffset = 5,
    GetOffsetRange = 6,
    GetOffset = 7,
    SetOffset = 8,
};

enum class ImageFormat : int { GetCount = 1, GetList = 2, Set = 3, GetArbitraryAoiSupported = 4 };

enum class Transfer : int {
    GetCapabilities = 0,
    SetImageDelay = 1000,
    SetPacketInterval = 1005,
    GetImageDelay = 2000,
    GetPacketInterval = 2005,
    GetImageDelayRange = 3000,
    GetPacketIntervalRange = 3005,
    SetDestination = 5000,
    GetDestination = 5001,
    // Answers a mask of ImageDestination values: 3 offers both camera memory (1) and host memory
    // (2).
    GetDestinations = 5002,
};

enum class ImageBuffer : int {
    GetSequences = 1,
    GetSequenceInfo = 2,
    TransferImage = 3,
    ReleaseSequence = 4
};

enum class CaptureStatus : int { Reset = 1, Get = 2 };

// Has no RouteOf, so Device cannot send these. LoadParameterFile and SaveParameterFile use them,
// with the file name as a wide string.
enum class ParameterSet : int { LoadFile = 2, SaveFile = 4 };

enum class Trigger : int { GetBurstSupported = 1, GetBurstRange = 2, GetBurstSize = 3, SetBurstSize = 4 };

enum class TriggerDebounce : int {
    SetMode = 0,
    SetDelay = 1,
    GetModes = 2,
    GetMode = 3,
    GetDelay = 4,
    GetMinimumDelay = 5,
    GetMaximumDelay = 6,
    GetDelayIncrement = 7,
    GetDefaultDelay = 9,
};

enum class ColorTemperature : int {
    // Zero is a real command here, and one that writes, so a value-initialised ColorTemperature
    // cannot stand for "no command".
    Set = 0,
    SetModel = 1,
    GetModels = 2,
    Get = 3,
    GetModel = 4,
    GetMinimum = 5,
    GetMaximum = 6,
    GetIncrement = 7,
    GetDefault = 8,
};

// The modes and the queries share one parameter. The queries start at 0x8000, which keeps them
// clear of the modes 0 and 2.
enum class HotPixel : int { Disable = 0, Enable = 2, GetMode = 0x8000, GetCount = 0x810f };

enum class Zoom : int {
    GetSupported = 0,
    GetStepCount = 1,
    GetSteps = 2,
    Set = 3,
    Get = 4,
    GetRange = 5,
    GetDefault = 6,
};

enum class Focus : int {
    GetCapabilities = 0,
    SwitchToManual = 1,
    SwitchToAutomatic = 2,
    GetState = 3,
    SetManualValue = 7,
    GetManualValue = 8,
    GetMinimum = 9,
    GetMaximum = 10,
    GetIncrement = 11,
    FocusOnce = 15,
    SetZonePreset = 30,
    GetZonePreset = 31,
};

enum class FaceDetection : int {
    GetCapabilities = 0,
    Disable = 1,
    Enable = 2,
    // An angle of -1 is a valid value, VX_ANY_SEARCH_ANGLE, and not a sign of failure.
    SetSearchAngle = 3,
    GetSearchAngle = 4,
    EnableSearchAngle = 5,
    DisableSearchAngle = 6,
    GetSearchAngleEnabled = 7,
    // The records are in sdk/face_detection.h. A FaceListHead takes 32 bytes and a FaceEntry 72,
    // so a head with five entries needs 32 + 5 * 72 = 392 bytes.
    GetFaces = 10,
    GetFaceCount = 11,
    SetMaxOverlays = 15,
    GetMaxOverlays = 16,
    SetLineWidth = 17,
    GetLineWidth = 18,
    GetEnabled = 19,
};

/// These settings belong to the SDK as a whole, not to a camera.
enum class Configuration : int {
    // Device::Send drops both its camera handle and the size for this type. A value must therefore
    // be one word, and a change made through one Device holds for the others too.
    GetCapabilities = 1,
    GetOpenMp = 6,
    SetOpenMp = 7,
    SetImageMemoryCompatibility = 19,
    GetImageMemoryCompatibility = 20,
};

// The route for this type is declared inside SEQUENCER_ONLY, so whether Device can send these
// commands depends on that macro, although the enumeration itself is always there.
enum class Sequencer : int {
    SetModeEnabled = 1,
    GetModeEnabled = 2,
    SetConfigurationEnabled = 3,
    GetConfigurationEnabled = 4,
    GetSupported = 5,
    Reset = 6,
    LoadConfiguration = 7,
    SaveConfiguration = 8,
    SaveSet = 10,
    SetStart = 11,
    GetStart = 12,
    SelectSet = 13,
    GetSelectedSet = 14,
    SetPath = 15,
    GetPath = 16,
    SelectFeature = 20,
    GetSelectedFeature = 21,
    SetFeatureEnabled = 22,
    GetFeatureEnabled = 23,
    GetSupportedFeatures = 24,
    GetFeatureValue = 25,
};

// Depends on SEQUENCER_ONLY for its route, just as Sequencer does.
enum class PersistentMemory : int {
    ReadExtended = 1,
    WriteExtended = 2,
    GetExtendedSize = 3,
    ReadUser = 4,
    WriteUser = 5,
    GetUserSize = 6,
    ReadProtected = 7,
    WriteProtected = 8,
    GetProtectedSize = 9,
};

/// vx_SetAutoParameter passes one or two doubles instead of a record. Its switches are 1.0 and 0.0.
enum class AutoParameter : int {
    SetReference = 0x8000,
    GetReference = 0x8001,
    SetMaximumGain = 0x8002,
    GetMaximumGain = 0x8003,
    SetMaximumExposure = 0x8004,
    GetMaximumExposure = 0x8005,
    SetSpeed = 0x8006,
    GetSpeed = 0x8007,
    SetWhiteBalanceOffsets = 0x8008,
    GetWhiteBalanceOffsets = 0x8009,
    SetWhiteBalanceGainLimits = 0x800a,
    GetWhiteBalanceGainLimits = 0x800b,
    SetWhiteBalanceSpeed = 0x800c,
    GetWhiteBalanceSpeed = 0x800d,
    SetWhiteBalanceOnce = 0x800e,
    GetWhiteBalanceOnce = 0x800f,
    // A getter's number cannot be computed from its setter's. Many pairs differ by one, but this
    // one is 0x801e and 0x8020.
    SetReferenceArea = 0x801e,
    GetReferenceArea = 0x8020,
    SetContrastCorrection = 0x8024,
    GetContrastCorrection = 0x8025,
    GetContrastCorrectionRange = 0x8026,
    GetContrastCorrectionIncrement = 0x8027,
    GetContrastCorrectionDefault = 0x8028,
    SetBacklightCompensation = 0x8031,
    GetBacklightCompensation = 0x8032,
    SetAntiFlicker = 0x8036,
    GetAntiFlicker = 0x8037,
    SetAutoGain = 0x8800,
    GetAutoGain = 0x8801,
    SetAutoExposure = 0x8802,
    GetAutoExposure = 0x8803,
    SetAutoWhiteBalance = 0x8804,
    GetAutoWhiteBalance = 0x8805,
    SetAutoFrameRate = 0x8806,
    GetAutoFrameRate = 0x8807,
    SetSecondAutoGain = 0x8808,
    GetSecondAutoGain = 0x8809,
    SetSecondAutoExposure = 0x8810,
    GetSecondAutoExposure = 0x8811,
    SetAutoGainAndExposure = 0x8812,
    GetAutoGainAndExposure = 0x8813,
    SetSecondAutoWhiteBalance = 0x8816,
    GetSecondAutoWhiteBalance = 0x8817,
};

/// What vx_CameraStatus answers or sets.
enum class CameraStatus : int {
    // The type has no RouteOf, so Device cannot send these values.
    TriggerEventCount = 0,
    MissedTriggerCount = 20,
    LastCaptureError = 21,
    Standby = 24,
    StandbySupported = 25,
};

// The only commands that the plug-in gives to vx_DeviceInfo and vx_SetBadPixelCorrectionTable.
inline constexpr int VX_GET_DEVICE_INFO = 0x02010001;
// A plain int, so unlike with the enumerations the compiler does not notice when it is given to
// another function.
inline constexpr int VX_GET_BAD_PIXEL_COUNT = 3;

}  // namespace acq
