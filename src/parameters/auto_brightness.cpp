#include "parameters/families.h"

namespace acq {

constinit const Family kAutoBrightnessParameters{};

}  // namespace acq
