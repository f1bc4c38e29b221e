#include "parameters/families.h"

namespace acq {

constinit const Family kAcquisitionControlParameters{};

}  // namespace acq
