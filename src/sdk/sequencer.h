// The SDK's numbers and records for the sequencer, which steps the camera through stored sets of settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace acq {

inline constexpr int VX_LAST_SEQUENCER_SET = 31;
inline constexpr int VX_LAST_SEQUENCER_PATH = 1;

/// What makes the sequencer follow a path.
enum SequencerTrigger : int { VX_SEQUENCER_TRIGGER_OFF = 0, VX_SEQUENCER_TRIGGER_FRAME_END = 1 };

/// The settings that a set can hold. Each is both a code and its bit among the supported ones.
enum SequencerFeature : std::int64_t {
    VX_SEQUENCER_EXPOSURE = 0x1,
    VX_SEQUENCER_GAIN = 0x2,
    VX_SEQUENCER_AOI_OFFSET_X = 0x4,
    VX_SEQUENCER_AOI_OFFSET_Y = 0x8,
};

/// One of the ways that lead on from a set.
struct SequencerPath {
    int index;
    int nextSet;
    int triggerSource;
    int reserved;
};
static_assert(offsetof(SequencerPath, triggerSource) == 8 && sizeof(SequencerPath) == 16);

/// The value of VX_SEQUENCER_GAIN. That of the exposure is a double, that of an offset an int.
using SequencerGains = std::array<int, 4>;

}  // namespace acq
