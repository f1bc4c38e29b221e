#include "parameters/families.h"

namespace acq {

constinit const Family kTriggerParameters{};

}  // namespace acq
