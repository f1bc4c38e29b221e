// The host's questions about the interface as a whole.
#include "parameters/information.h"

#include "sdk/binding.h"

namespace acq {

HostCode FGInfo(ProcId, int, const char**, Hcpar**, int*) {
    return IsSdkAvailable() ? ACQ_ERR_NOT_SUPPORTED : ACQ_ERR_SDK_MISSING;
}

}  // namespace acq
