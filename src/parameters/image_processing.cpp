#include "parameters/families.h"

namespace acq {

constinit const Family kImageProcessingParameters{};

}  // namespace acq
