#include "parameters/families.h"

namespace acq {

constinit const Family kWhiteBalanceParameters{};

}  // namespace acq
