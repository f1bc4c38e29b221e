#include "parameters/families.h"

namespace acq {

constinit const Family kSequenceRoiParameters{};

}  // namespace acq
