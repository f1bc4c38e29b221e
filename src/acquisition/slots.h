// The instance slots. Slot i belongs to entry i of the host's instance table.
#pragma once

#include <atomic>

#include "acquisition/instance.h"

namespace acq {

/// The class record that the host registered.
inline AcqClass* fgClass = nullptr;

inline std::atomic<int> openInstanceCount{0};

/// Frees every slot.
void ClearSlots();

/// Returns a slot to its defaults, which frees it.
void ResetSlot(InstanceInfo& currInst);

/// Links `fginst` to the first free slot and answers the table entry that the host is to store it in, or
/// null. It reserves nothing: the host opens and closes its instances one at a time.
AcqInstance** FGOpenRequest(ProcId proc_id, AcqInstance* fginst) noexcept;

}  // namespace acq
