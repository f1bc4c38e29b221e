#include "parameters/families.h"

namespace acq {

constinit const Family kGainParameters{};

}  // namespace acq
