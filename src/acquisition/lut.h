// The host's lookup table, which has an entry for every grey value, in a camera that keeps 32 straight
// segments.
#pragma once

#include "host/records.h"

namespace acq {

HostCode FGSetLut(ProcId, AcqInstance& fginst, const int* red, const int* green, const int* blue, int num);
HostCode FGGetLut(ProcId, AcqInstance& fginst, int* red, int* green, int* blue, int* num);

}  // namespace acq
