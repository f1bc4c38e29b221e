// The SDK's records that acquisition and the binding need, with the offsets and sizes that the SDK fixes.
// Records that hold 64-bit members say alignas(8), because 32-bit Linux would align them to 4.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sdk/constants.h"

namespace acq {

struct Point {
    int x;
    int y;
};

struct Size {
    int width;
    int height;

    bool operator==(const Size&) const = default;
};

struct Rectangle {
    int x;
    int y;
    int width;
    int height;
};
static_assert(sizeof(Point) == 8 && sizeof(Size) == 8 && sizeof(Rectangle) == 16);

template <class Number>
struct Range {
    Number minimum;
    Number maximum;
    Number increment;
};
static_assert(sizeof(Range<int>) == 12 && sizeof(Range<double>) == 24);

struct SensorRecord {
    std::uint16_t id;
    char name[32];
    SensorColor color;
    int maxWidth;
    int maxHeight;
    int hasMasterGain;
    int hasRedGain;
    int hasGreenGain;
    int hasBlueGain;
    int hasGlobalShutter;
    std::uint16_t pixelSize;
    std::int8_t firstBayerPixel;
    std::byte reserved[13];
};
static_assert(offsetof(SensorRecord, name) == 2 && offsetof(SensorRecord, color) == 34);
static_assert(offsetof(SensorRecord, maxWidth) == 36 && offsetof(SensorRecord, hasMasterGain) == 44);
static_assert(offsetof(SensorRecord, hasGlobalShutter) == 60 && offsetof(SensorRecord, pixelSize) == 64);
static_assert(offsetof(SensorRecord, firstBayerPixel) == 66 && sizeof(SensorRecord) == 80);

struct BoardRecord {
    char serialNumber[12];
    std::byte reserved[20];
    char version[10];
    char date[12];
    std::uint8_t cameraId;
    BoardType type;
    std::byte reservedByte;
    std::uint8_t flags;
    std::byte reservedTail[6];
};
static_assert(offsetof(BoardRecord, version) == 32 && offsetof(BoardRecord, date) == 42);
static_assert(offsetof(BoardRecord, cameraId) == 54 && offsetof(BoardRecord, type) == 55);
static_assert(offsetof(BoardRecord, flags) == 57 && sizeof(BoardRecord) == 64);

struct CameraListHead {
    std::uint32_t count;
};

struct CameraListEntry {
    int cameraId;
    int deviceId;
    int sensorId;
    int inUse;
    char serialNumber[16];
    char model[16];
    std::byte reserved[64];
};
static_assert(offsetof(CameraListEntry, inUse) == 12 && offsetof(CameraListEntry, serialNumber) == 16);
static_assert(offsetof(CameraListEntry, model) == 32 && sizeof(CameraListEntry) == 112);

struct ImageFormatListHead {
    int entrySize;
    int count;
    std::byte reserved[16];
};
static_assert(sizeof(ImageFormatListHead) == 24);

struct alignas(8) ImageFormatEntry {
    int id;
    int width;
    int height;
    int x;
    int y;
    int captureModes;
    int binning;
    int subsampling;
    char name[64];
    double scalerFactor;
    std::byte reserved[88];
};
static_assert(offsetof(ImageFormatEntry, binning) == 24 && offsetof(ImageFormatEntry, name) == 32);
static_assert(offsetof(ImageFormatEntry, scalerFactor) == 96 && sizeof(ImageFormatEntry) == 192);

struct alignas(8) ScalerRecord {
    int mode;
    int reserved;
    double increment;
    double minimum;
    double maximum;
    double factor;
    int supportedModes;
    std::byte reservedTail[84];
};
static_assert(offsetof(ScalerRecord, increment) == 8 && offsetof(ScalerRecord, factor) == 32);
static_assert(offsetof(ScalerRecord, supportedModes) == 40 && sizeof(ScalerRecord) == 128);

/// The local time of this machine.
struct CaptureTime {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t millisecond;
};

struct alignas(8) ImageInfoRecord {
    std::byte reserved[8];
    std::uint64_t deviceTimestamp;
    CaptureTime time;
    std::byte reservedMiddle[18];
    std::uint64_t frameNumber;
    int buffers;
    int buffersInUse;
    std::byte reservedTail[24];
};
static_assert(offsetof(ImageInfoRecord, deviceTimestamp) == 8 && offsetof(ImageInfoRecord, time) == 16);
static_assert(offsetof(ImageInfoRecord, frameNumber) == 48 && offsetof(ImageInfoRecord, buffers) == 56);
static_assert(offsetof(ImageInfoRecord, buffersInUse) == 60 && sizeof(ImageInfoRecord) == 88);

struct CaptureStatusRecord {
    std::uint32_t total;
    std::byte reserved[60];
    std::uint32_t counters[256];  ///< Indexed by CaptureError.
};
static_assert(offsetof(CaptureStatusRecord, counters) == 64 && sizeof(CaptureStatusRecord) == 1088);

// The camera's own memory holds numbered sequences of images.
struct StoredSequences {
    int first;
    int last;
};

struct StoredSequenceInfo {
    int sequence;
    int reserved;
    int lastImage;
    std::byte reservedTail[52];
};
static_assert(offsetof(StoredSequenceInfo, lastImage) == 8 && sizeof(StoredSequenceInfo) == 64);

struct StoredImage {
    int sequence;
    int image;
};

/// In microseconds.
struct FlashTiming {
    int delay;
    int duration;
};

/// One channel of the camera's lookup table: both ends of 32 straight segments, normalised to 0..1.
inline constexpr int kLutPointCount = 64;
using LutPoints = std::array<double, kLutPointCount>;

struct AutoInfoRecord {
    std::uint32_t capabilities;
    std::byte reserved[56];
    int referenceAreas;
    int reservedWord;
    int antiFlickerModes;
    std::byte reservedTail[36];
};
static_assert(offsetof(AutoInfoRecord, referenceAreas) == 60);
static_assert(offsetof(AutoInfoRecord, antiFlickerModes) == 68 && sizeof(AutoInfoRecord) == 108);

struct Kneepoint {
    double x;
    double y;
};

inline constexpr int kMaxKneepoints = 10;

struct alignas(8) HdrKneepoints {
    int count;
    int reserved;
    Kneepoint points[kMaxKneepoints];
};
static_assert(offsetof(HdrKneepoints, points) == 8 && sizeof(HdrKneepoints) == 168);

struct alignas(8) HdrKneepointInfo {
    int count;
    int usedCount;
    double lowestX;
    double highestX;
    double lowestY;
    double highestY;
    std::byte reserved[200];
};
static_assert(offsetof(HdrKneepointInfo, lowestX) == 8 && sizeof(HdrKneepointInfo) == 240);

struct DeviceInfoRecord {
    std::byte reserved[36];
    std::uint16_t temperature;  ///< In sixteenths of a degree.
    std::byte reservedTail[602];
};
static_assert(offsetof(DeviceInfoRecord, temperature) == 36 && sizeof(DeviceInfoRecord) == 640);

/// The user's part of the camera's EEPROM, and a byte that stays zero to end it as a text.
inline constexpr int kEepromSize = 64;
using EepromText = std::array<char, kEepromSize + 1>;

}  // namespace acq
