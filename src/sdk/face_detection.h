// The SDK's numbers and records for the faces that a camera finds in its image.
#pragma once

#include <cstddef>
#include <cstdint>

namespace acq {

/// The bit of FaceDetection::GetCapabilities.
inline constexpr int VX_CAN_DETECT_FACES = 0x1;

/// The lowest search angle, which stands for all of them.
inline constexpr int VX_ANY_SEARCH_ANGLE = -1;

struct FaceListHead {
    int entrySize;
    int reserved;
    int count;
    std::byte reservedTail[20];
};
static_assert(offsetof(FaceListHead, count) == 8 && sizeof(FaceListHead) == 32);

struct FaceEntry {
    int x;
    int y;
    int width;
    int height;
    int angle;
    std::uint32_t posture;
    std::byte reserved[48];
};
static_assert(offsetof(FaceEntry, posture) == 20 && sizeof(FaceEntry) == 72);

}  // namespace acq
