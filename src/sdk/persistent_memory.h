// The SDK's numbers and record for the camera's non-volatile memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sdk/commands.h"

namespace acq {

enum MemoryArea : int { VX_MEMORY_USER = 0, VX_MEMORY_EXTENDED = 1, VX_MEMORY_PROTECTED = 2 };

struct MemoryAreaCommands {
    PersistentMemory getSize;
    PersistentMemory read;
    PersistentMemory write;
};

/// Indexed by MemoryArea.
inline constexpr std::array<MemoryAreaCommands, 3> kMemoryAreaCommands{{
    {PersistentMemory::GetUserSize, PersistentMemory::ReadUser, PersistentMemory::WriteUser},
    {PersistentMemory::GetExtendedSize, PersistentMemory::ReadExtended, PersistentMemory::WriteExtended},
    {PersistentMemory::GetProtectedSize, PersistentMemory::ReadProtected, PersistentMemory::WriteProtected},
}};

struct MemoryTransfer {
    std::uint32_t offset;
    std::uint32_t count;
    int option;
    char* data;
};
static_assert(offsetof(MemoryTransfer, count) == 4 && offsetof(MemoryTransfer, option) == 8);
static_assert(offsetof(MemoryTransfer, data) == (sizeof(void*) == 4 ? 12 : 16));
static_assert(sizeof(MemoryTransfer) == (sizeof(void*) == 4 ? 16 : 24));

}  // namespace acq
