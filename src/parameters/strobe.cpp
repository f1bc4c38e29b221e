#include "parameters/families.h"

namespace acq {

constinit const Family kStrobeParameters{};

}  // namespace acq
