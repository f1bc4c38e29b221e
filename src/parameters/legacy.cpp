#include "parameters/families.h"

namespace acq {

constinit const Family kLegacyParameters{};

}  // namespace acq
