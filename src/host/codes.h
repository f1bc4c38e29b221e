// The result codes that the host understands.
#pragma once

namespace acq {

/// Success is 2, never 0. The host's services may answer codes that are not named here.
enum [[nodiscard]] HostCode : int{
    ACQ_OK = 2,
    ACQ_ERR_CAMERA_INIT_REFUSED = 5104,
    ACQ_ERR_FILE_NOT_FOUND = 5200,
    ACQ_ERR_WRONG_BITS = 5301,
    ACQ_ERR_WRONG_DEVICE = 5302,
    ACQ_ERR_GRAB_FAILED = 5306,
    ACQ_ERR_WRONG_IMAGE_SIZE = 5307,
    ACQ_ERR_AOI_FAILED = 5308,
    ACQ_ERR_SDK_STATUS_1 = 5310,
    ACQ_ERR_OPEN_FAILED = 5312,
    ACQ_ERR_EXTERNAL_TRIGGER = 5313,
    ACQ_ERR_COLOR_MODE = 5315,
    ACQ_ERR_CAMERA_TYPE = 5317,
    ACQ_ERR_CAMERA_IN_USE = 5319,
    ACQ_ERR_NOT_SUPPORTED = 5321,
    ACQ_ERR_TIMEOUT = 5322,
    ACQ_ERR_WRONG_TYPE = 5325,
    ACQ_ERR_WRONG_VALUE = 5326,
    ACQ_ERR_NO_SDK_FUNCTION = 5327,
    ACQ_ERR_SDK_TOO_OLD = 5328,
    ACQ_ERR_SDK_CALL = 5329,
    ACQ_ERR_UNSPECIFIED = 5330,
    ACQ_ERR_REFUSED = 5331,
    ACQ_ERR_PARAMETER_FILE = 5333,
    ACQ_ERR_DEVICE_LOST = 5335,
    ACQ_ERR_GRAB_ABORTED = 5336,
    ACQ_ERR_OUT_OF_MEMORY = 6001,
    ACQ_ERR_SDK_MISSING = 8600,
    ACQ_ERR_INIT_TIMEOUT = 9400,
};

}  // namespace acq

/// Leaves the calling function with the host code of a step that failed.
#define RETURN_IF_FAILED(...)                                                                     \
    do {                                                                                          \
        if (const ::acq::HostCode failed = (__VA_ARGS__); failed != ::acq::ACQ_OK) return failed; \
    } while (false)
