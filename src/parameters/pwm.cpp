#include "parameters/families.h"

namespace acq {

constinit const Family kPwmParameters{};

}  // namespace acq
