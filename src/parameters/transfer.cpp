#include "parameters/families.h"

namespace acq {

constinit const Family kTransferParameters{};

}  // namespace acq
