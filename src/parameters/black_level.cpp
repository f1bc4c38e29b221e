#include "parameters/families.h"

namespace acq {

constinit const Family kBlackLevelParameters{};

}  // namespace acq
