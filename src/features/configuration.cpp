// Settings of the SDK as a whole: a change through one instance holds for every camera of the process.
#include "sdk/configuration.h"

#include "features/CIOVexo_Features.h"
#include "features/conventions.h"

namespace acq {
namespace {

HostCode RequireOpenMp(Camera camera) {
    const auto capabilities = camera.Read(Configuration::GetCapabilities);
    if (!capabilities) return TranslateSdkError(capabilities.status);
    return *capabilities & VX_CAN_SWITCH_OPENMP ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

}  // namespace

HostCode GetConfigurationOpenmp(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireOpenMp(camera));
    const auto state = camera.Read(Configuration::GetOpenMp);
    return state ? answer.Give(EnableOrDisable(*state != kOff)) : TranslateSdkError(state.status);
}

HostCode SetConfigurationOpenmp(Camera camera, Arguments values) {
    if (!values.HasArray()) return ACQ_ERR_WRONG_TYPE;
    RETURN_IF_FAILED(RequireOpenMp(camera));
    return WriteKeyword(camera, Configuration::SetOpenMp, values, kEnableDisable);
}

HostCode ValuesConfigurationOpenmp(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(GetConfigurationOpenmp(camera, answer));
    return answer.GiveAll(kEnableDisable);
}

HostCode GetImageMemoryCompatibilityMode(Camera camera, Answer& answer) {
    const auto state = camera.Read(Configuration::GetImageMemoryCompatibility);
    return state ? answer.Give(EnableOrDisable(*state == kOn)) : TranslateSdkError(state.status);
}

HostCode SetImageMemoryCompatibilityMode(Camera camera, Arguments values) {
    return WriteKeyword(camera, Configuration::SetImageMemoryCompatibility, values, kEnableDisable);
}

HostCode ValuesImageMemoryCompatibilityMode(Camera, Answer& answer) { return answer.GiveAll(kEnableDisable); }

}  // namespace acq
