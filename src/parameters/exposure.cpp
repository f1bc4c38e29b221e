#include "parameters/families.h"

namespace acq {

constinit const Family kExposureParameters{};

}  // namespace acq
