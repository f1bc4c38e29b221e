#include "parameters/families.h"

namespace acq {

constinit const Family kMultiRoiParameters{};

}  // namespace acq
