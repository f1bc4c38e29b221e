#include "parameters/families.h"

namespace acq {

constinit const Family kImageFormatParameters{};
constinit const NameForm kZoomForm{};

}  // namespace acq
