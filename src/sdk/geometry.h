// The SDK's numbers and records for reading out several regions, and for scaling and mirroring the image.
#pragma once

#include <array>
#include <cstddef>

#include "sdk/records.h"

namespace acq {

/// The second argument of a query of vx_SetImageSize or vx_SetImagePos.
inline constexpr int VX_QUERY_ONLY = -1;

/// How a camera wants several regions described. One that has no axes may still take a list of rectangles.
enum class MultiRoiMode : int { None = 0, Axes = 1, RowAxes = 2 };

/// Four x coordinates, then four y coordinates.
using MultiRoiAxes = std::array<int, 8>;
using MultiRoiRowAxes = std::array<int, 16>;

enum MultiRoiFlag : int {
    VX_ROI_SET_BY_USER = 0x1,
    VX_ROI_SET_BY_CAMERA = 0x8,
    VX_ROI_UNUSED = 0x20,
};

struct MultiRoiEntry {
    Rectangle area;
    int flags;
};
static_assert(offsetof(MultiRoiEntry, flags) == 16 && sizeof(MultiRoiEntry) == 20);

/// The entries follow the head directly, and it points to them all the same.
struct MultiRoiListHead {
    int count;
    MultiRoiEntry* entries;
};
static_assert(offsetof(MultiRoiListHead, entries) == sizeof(void*));
static_assert(sizeof(MultiRoiListHead) == 2 * sizeof(void*));

/// Selects a sequence ROI, and is its bit among the supported and the enabled ones. The first is the AOI.
enum SequenceRoi : int { VX_ROI_1 = 0, VX_ROI_2 = 0x1, VX_ROI_3 = 0x2, VX_ROI_4 = 0x4 };

inline constexpr int VX_ALL_SEQUENCE_ROIS = VX_ROI_2 | VX_ROI_3 | VX_ROI_4;

struct alignas(8) SequenceRoiRecord {
    SequenceRoi roi;
    int repetitions;
    int x;
    int y;
    double exposure;
    int gain;
    int binning;
    int subsampling;
    int detached;
    double scalerFactor;
    std::byte reserved[64];
};
static_assert(offsetof(SequenceRoiRecord, exposure) == 16 && offsetof(SequenceRoiRecord, gain) == 24);
static_assert(offsetof(SequenceRoiRecord, scalerFactor) == 40 && sizeof(SequenceRoiRecord) == 112);

/// The bits of DeviceFeature::GetMergeModes.
enum MergeCapability : int {
    VX_CAN_MERGE_FREERUN = 0x1,
    VX_CAN_MERGE_BY_SOFTWARE = 0x2,
    VX_CAN_MERGE_BY_HARDWARE = 0x4,
};

inline constexpr std::array kMergingModes{
    MergeMode::Freerun,     MergeMode::TriggeredBySoftware, MergeMode::FallingGpio1,
    MergeMode::RisingGpio1, MergeMode::FallingGpio2,        MergeMode::RisingGpio2,
};

constexpr MergeCapability CapabilityFor(MergeMode merging) {
    if (merging == MergeMode::Freerun) return VX_CAN_MERGE_FREERUN;
    return merging == MergeMode::TriggeredBySoftware ? VX_CAN_MERGE_BY_SOFTWARE : VX_CAN_MERGE_BY_HARDWARE;
}

/// The bits of ScalerRecord::supportedModes.
enum ScalerCapability : int { VX_CAN_SCALE = 0x1, VX_CAN_SCALE_ANTIALIASED = 0x2 };

/// The effects of vx_SetRopEffect.
enum MirrorEffect : int { VX_MIRROR_TOP_BOTTOM = 0x8, VX_MIRROR_LEFT_RIGHT = 0x40 };

}  // namespace acq
