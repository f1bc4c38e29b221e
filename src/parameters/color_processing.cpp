#include "parameters/families.h"

namespace acq {

constinit const Family kColorProcessingParameters{};

}  // namespace acq
