// Opening a camera.
#pragma once

#include "host/records.h"

namespace acq {

/// Turns the open parameters into an open camera, and writes back what was applied. A failure leaves
/// nothing behind.
HostCode FGOpen(ProcId proc_id, AcqInstance* fginst);

}  // namespace acq
