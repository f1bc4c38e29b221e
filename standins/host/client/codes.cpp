// The names of the result codes.
#include "standins/host/client/codes.h"

namespace corvax {
namespace {

const char* NameOf(HostCode code) {
#define NAMED(code) \
    case acq::code: return #code

    switch (code) {
        NAMED(ACQ_OK);
        NAMED(ACQ_ERR_CAMERA_INIT_REFUSED);
        NAMED(ACQ_ERR_FILE_NOT_FOUND);
        NAMED(ACQ_ERR_WRONG_BITS);
        NAMED(ACQ_ERR_WRONG_DEVICE);
        NAMED(ACQ_ERR_GRAB_FAILED);
        NAMED(ACQ_ERR_WRONG_IMAGE_SIZE);
        NAMED(ACQ_ERR_AOI_FAILED);
        NAMED(ACQ_ERR_SDK_STATUS_1);
        NAMED(ACQ_ERR_OPEN_FAILED);
        NAMED(ACQ_ERR_EXTERNAL_TRIGGER);
        NAMED(ACQ_ERR_COLOR_MODE);
        NAMED(ACQ_ERR_CAMERA_TYPE);
        NAMED(ACQ_ERR_CAMERA_IN_USE);
        NAMED(ACQ_ERR_NOT_SUPPORTED);
        NAMED(ACQ_ERR_TIMEOUT);
        NAMED(ACQ_ERR_WRONG_TYPE);
        NAMED(ACQ_ERR_WRONG_VALUE);
        NAMED(ACQ_ERR_NO_SDK_FUNCTION);
        NAMED(ACQ_ERR_SDK_TOO_OLD);
        NAMED(ACQ_ERR_SDK_CALL);
        NAMED(ACQ_ERR_UNSPECIFIED);
        NAMED(ACQ_ERR_REFUSED);
        NAMED(ACQ_ERR_PARAMETER_FILE);
        NAMED(ACQ_ERR_DEVICE_LOST);
        NAMED(ACQ_ERR_GRAB_ABORTED);
        NAMED(ACQ_ERR_OUT_OF_MEMORY);
        NAMED(ACQ_ERR_SDK_MISSING);
        NAMED(ACQ_ERR_INIT_TIMEOUT);
    }
#undef NAMED

    if (code == kServiceFailed) return "a host service failed";
    if (code == kServiceMisused) return "a host service was misused";
    if (code == kIncompleteAnswer) return "success with an incomplete answer";
    if (code == kNoFreeInstance) return "no free instance";
    return "unknown code";
}

}  // namespace

std::string Describe(HostCode code) { return std::to_string(code) + " (" + NameOf(code) + ")"; }

}  // namespace corvax
