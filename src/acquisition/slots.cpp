// The instance slots.
#include "acquisition/slots.h"

#include <memory>

namespace acq {
namespace {

// Keeps the table of instance slots and pairs each slot with the host's table entry of the same
// index. ClearSlots has to run before the first open request, since it writes the indices that
// ResetSlot preserves and FGOpenRequest uses to pick the entry.
std::array<InstanceInfo, kMaxInstances> instanceSlots;

}  // namespace

void ClearSlots() {
    for (int index = 0; index < kMaxInstances; ++index) {
        instanceSlots[index].slotIndex = index;
        ResetSlot(instanceSlots[index]);
    }
    openInstanceCount = 0;
}

void ResetSlot(InstanceInfo& currInst) {
    // Read before the slot is destroyed, because the rebuilt object starts with a default index.
    const int index = currInst.slotIndex;
    std::destroy_at(&currInst);  // Atomics and a mutex cannot be assigned.
    std::construct_at(&currInst)->slotIndex = index;
}

AcqInstance** FGOpenRequest(ProcId, AcqInstance* fginst) noexcept {
    if (!fginst || openInstanceCount >= kMaxInstances) return nullptr;
    for (InstanceInfo& slot : instanceSlots) {
        // A slot counts as taken once its board is set, so two requests with no board set between
        // them get the same slot.
        if (slot.board) continue;
        fginst->plugin_slot = &slot;
        return &fgClass->instance[slot.slotIndex];
    }
    return nullptr;
}

}  // namespace acq
