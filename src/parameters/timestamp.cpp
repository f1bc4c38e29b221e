#include "parameters/families.h"

namespace acq {

constinit const Family kTimestampParameters{};

}  // namespace acq
