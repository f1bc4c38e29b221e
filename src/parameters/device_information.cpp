#include "parameters/families.h"

namespace acq {

constinit const Family kDeviceInformationParameters{};

}  // namespace acq
