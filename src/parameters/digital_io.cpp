#include "parameters/families.h"

namespace acq {

constinit const Family kDigitalIoParameters{};
constinit const NameForm kGpioForm{};

}  // namespace acq
