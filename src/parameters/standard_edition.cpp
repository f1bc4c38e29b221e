#include "parameters/families.h"

namespace acq {

constinit const Family kStandardEditionParameters{};

}  // namespace acq
