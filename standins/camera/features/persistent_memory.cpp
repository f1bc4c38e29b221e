// The mono camera's non-volatile memory. Each area is a text property, whose length is the area's size.
#include "sdk/persistent_memory.h"

#include "camera/feature.h"

namespace sim {
namespace {

Status Read(const std::string& area, const MemoryTransfer& transfer) {
    // Relies on LiesWithin() having passed: copy throws if the offset is behind the end, and would
    // silently shorten a count that is too large.
    area.copy(transfer.data, transfer.count, transfer.offset);
    return RESULT_SUCCESS;
}

Status Write(std::string& area, const MemoryTransfer& transfer) {
    // Replaces as many bytes as it inserts, so the area keeps its length, which is also the size
    // that getSize reports.
    area.replace(transfer.offset, transfer.count, transfer.data, transfer.count);
    return RESULT_SUCCESS;
}

bool LiesWithin(const std::string& area, const MemoryTransfer& transfer) {
    // The sum is formed in 64 bits. In 32 bits, offset 4294967295 with count 1 would wrap to 0 and
    // pass. A count of zero right at the end is allowed.
    return transfer.data && std::uint64_t{transfer.offset} + transfer.count <= area.size();
}

class NonVolatileMemory : public Feature {
public:
    explicit NonVolatileMemory(Camera& owner) : Feature(owner) {
        LeavesSettingsAlone();
        Declare("user_memory", user_, kMemoryAreaCommands[VX_MEMORY_USER]);
        Declare("extended_memory", extended_, kMemoryAreaCommands[VX_MEMORY_EXTENDED]);
        Declare("protected_memory", protected_, kMemoryAreaCommands[VX_MEMORY_PROTECTED]);
    }

private:
    // The handlers keep a reference to the area, so it must be a member that lives as long as they
    // do, not a local string.
    void Declare(const std::string& name, std::string& area, const MemoryAreaCommands& commands) {
        Trait(name, area);
        Reads(commands.getSize, [&area] { return static_cast<std::uint32_t>(area.size()); });
        Takes<MemoryTransfer>(commands.read, [&area](const MemoryTransfer& transfer) {
            return LiesWithin(area, transfer) ? Read(area, transfer) : RESULT_INVALID_PARAMETER;
        });
        Takes<MemoryTransfer>(commands.write, [&area](const MemoryTransfer& transfer) {
            return LiesWithin(area, transfer) ? Write(area, transfer) : RESULT_INVALID_PARAMETER;
        });
    }

    std::string user_ = std::string(64, '\0');
    std::string extended_ = std::string(4096, '\0');
    std::string protected_ = std::string(32, '\0');
};

const Fitted<NonVolatileMemory> fitted{Model::Mono};

}  // namespace
}  // namespace sim
