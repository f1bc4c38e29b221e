#include "parameters/families.h"

namespace acq {

constinit const Family kMimParameters{};
constinit const NameForm kMimForm{};

}  // namespace acq
