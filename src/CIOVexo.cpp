// The front door: the one export, the boundary that every callback passes, and the order of load and unload.
#include "sdk/device.h"

namespace acq {

constinit CVexoDll vexoDll;
SdkModuleGuard sdkModuleGuard;

}  // namespace acq
