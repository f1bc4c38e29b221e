#include "parameters/families.h"

namespace acq {

constinit const Family kPluginSettingsParameters{};

}  // namespace acq
