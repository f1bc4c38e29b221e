// The SDK's numbers for how images travel from the camera.
#pragma once

#include <cstdint>

namespace acq {

/// The bits of Transfer::GetCapabilities.
enum TransferCapability : int { VX_CAN_DELAY_IMAGES = 0x1, VX_CAN_SPACE_PACKETS = 0x20 };

struct TransferRange {
    std::uint32_t minimum;
    std::uint32_t maximum;
    std::uint32_t increment;
    std::uint32_t standard;
    std::uint32_t reserved;
};
static_assert(sizeof(TransferRange) == 20);

}  // namespace acq
