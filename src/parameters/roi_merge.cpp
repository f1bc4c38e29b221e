#include "parameters/families.h"

namespace acq {

constinit const Family kRoiMergeParameters{};

}  // namespace acq
