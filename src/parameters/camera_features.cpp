#include "parameters/families.h"

namespace acq {

constinit const Family kCameraFeatureParameters{};

}  // namespace acq
