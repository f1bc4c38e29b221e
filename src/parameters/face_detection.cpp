#include "parameters/families.h"

namespace acq {

constinit const Family kFaceDetectionParameters{};
constinit const NameForm kFaceForm{};

}  // namespace acq
