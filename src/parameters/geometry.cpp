#include "parameters/families.h"

namespace acq {

constinit const Family kGeometryParameters{};

}  // namespace acq
