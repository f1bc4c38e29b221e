// The host's set and get callbacks. They take no lock, and may be called while a grab waits.
#pragma once

#include "host/records.h"

namespace acq {

HostCode FGSetParam(ProcId proc_id, AcqInstance* fginst, const char* name, const Hcpar* values, int count);

/// A name followed by "_range", "_values" or "_description" asks for that instead of the value.
HostCode FGGetParam(ProcId proc_id, AcqInstance* fginst, const char* name, Hcpar* values, int* count);

}  // namespace acq
