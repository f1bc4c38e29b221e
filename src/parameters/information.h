// The host's questions about the interface as a whole, asked without an instance.
#pragma once

#include "host/records.h"

namespace acq {

/// The values are in the host's memory, which the host releases. Their strings last until unload.
HostCode FGInfo(ProcId proc_id, int query, const char** text, Hcpar** values, int* count);

}  // namespace acq
