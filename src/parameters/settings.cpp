// The plug-in's own switches, and the camera's parameter files.
#include <memory>

#include "acquisition/compatibility.h"
#include "acquisition/parameter_file.h"
#include "host/messages.h"
#include "host/services.h"
#include "parameters/families.h"

namespace acq {
namespace {

// The switches hold for the whole process, whichever instance they are set through.

HostCode SetShowInternalErrors(Camera camera, Arguments values) {
    const auto on = values.Keyword(0, kTrueFalse, Case::Exact);
    if (!on) return on.error();
    vx_SetErrorReport(camera.handle, *on);
    showInternalErrors = *on;
    return ACQ_OK;
}

HostCode GetShowInternalErrors(Camera, Answer& answer) {
    return answer.Give(TrueOrFalse(showInternalErrors));
}

HostCode SetCompatibilityMode(Camera, Arguments values) {
    const auto on = values.Keyword(0, kAnySwitch, Case::Any);
    if (!on) return on.error();
    RefreshParamLists(*on);
    return ACQ_OK;
}

HostCode GetCompatibilityMode(Camera, Answer& answer) {
    return answer.Give(EnableOrDisable(compatibilityMode));
}

// Parameter files

HostCode DoSaveParameters(Camera camera, Arguments values) {
    const auto file = values.Text(0);
    if (!file) return file.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(SaveParameterFile(camera.handle, *file)));
}

HostCode DoLoadParameters(Camera camera, Arguments values) {
    const auto file = values.Text(0);
    return file ? LoadParameters(camera, *file) : file.error();
}

/// A file in the host's installation folder, named after the sensor.
HostCode SuggestParameterFile(Camera camera, Answer& answer) {
    const std::unique_ptr<char, decltype(&HGetEnvFree)> folder(HGetCorvaxRoot(), HGetEnvFree);
    if (!folder) return ACQ_ERR_UNSPECIFIED;
    const std::string sensor(TextOf(camera.board.sensorInfo.name));
    std::string name = Formatted("%s%s%s.ini", folder.get(), "\\", sensor.c_str());

    // Both file parameters answer this text, so asking one must not end the answer of the other.
    std::string& kept = camera.currInst.texts.parameterFileText;
    if (kept != name) kept = std::move(name);
    return answer.Give(kept.c_str());
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "show_internal_errors", .description = "Enable or disable display of internal errors",
     .set = SetShowInternalErrors, .get = GetShowInternalErrors, .values = Listed<kTrueFalse>,
     .match = Match::ExactCaseToRead, .hidden = true},
    {.name = "compatibility_mode", .description = "Enables or disables the compatibility mode",
     .set = SetCompatibilityMode, .get = GetCompatibilityMode, .values = Listed<kEnableDisable>,
     .hidden = true},
    {.name = "do_save_parameters", .description = "Save the current settings in a file",
     .set = DoSaveParameters, .values = SuggestParameterFile},
    {.name = "do_load_parameters", .description = "Load settings from specified file",
     .set = DoLoadParameters, .values = SuggestParameterFile},
};
// clang-format on

}  // namespace

constinit const Family kPluginSettingsParameters = kParameters;

}  // namespace acq
