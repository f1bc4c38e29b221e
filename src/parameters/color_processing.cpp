// How raw sensor data becomes a colour image: colour model and temperature, correction and Bayer conversion.
#include "sdk/color_processing.h"

#include <algorithm>
#include <cstdint>

#include "host/messages.h"
#include "parameters/auto_control.h"
#include "parameters/families.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// Decided from the sensor information held in `camera`, without an SDK call, so it is cheap enough
// to stand at the start of a function.
HostCode RequireColorSensor(Camera camera) {
    return IsColorSensor(camera.board.sensorInfo) ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

// RGB colour model

constexpr auto kRgbModels = KeywordsFor<int>({{"sRGB 5000K", VX_RGB_SRGB_5000K},
                                              {"sRGB 6500K", VX_RGB_SRGB_6500K},
                                              {"CIE-RGB Norm E", VX_RGB_CIE_NORM_E},
                                              {"ECI-RGB 5000K", VX_RGB_ECI_5000K},
                                              {"Adobe RGB 6500K", VX_RGB_ADOBE_6500K}});
// For reading only: it is not among the keywords above, so SetRgbModel does not accept it.
constexpr const char* kNoModel = "none";

// The order of the checks fixes which error the host sees: first an argument that is no text, then
// a sensor without colour, then active white balance, and last an unknown model. Nothing is
// written until all of them pass.
HostCode SetRgbModel(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Text(0).error());
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const auto automatic = ReadAuto(camera, AutoParameter::GetAutoWhiteBalance);
    // If the state of the white balance cannot be read, the model is left alone, because the rule
    // below could not be enforced.
    if (!automatic) return ACQ_ERR_SDK_CALL;
    if (*automatic == VX_AUTO_ON) {
        PrintError("You have to disable auto white balance before setting rgb color mode!");
        return ACQ_ERR_REFUSED;
    }
    const auto model = values.Keyword(0, kRgbModels, Case::Any);
    if (!model) return model.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(ColorTemperature::SetModel, *model)));
}

HostCode GetRgbModel(Camera camera, Answer& answer) {
    // Set before the sensor check, so a monochrome camera leaves "none" beside its error.
    answer.Preset(kNoModel);
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const auto model = camera.Read(ColorTemperature::GetModel);
    // A number that is not in the table is also shown as "none"; just a failed read is an error.
    return model ? answer.Give(kRgbModels.TextOf(*model, kNoModel)) : ACQ_ERR_UNSPECIFIED;
}

HostCode ListRgbModels(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const auto supported = camera.Read(ColorTemperature::GetModels);
    if (supported) answer.AddOffered(kRgbModels, *supported);
    // The status decides the code in both cases: after a successful read the list is filled, and
    // after a failed one it stays empty.
    return UnsupportedOr(ACQ_ERR_UNSPECIFIED, supported.status);
}

// Colour temperature

using Kelvin = std::uint32_t;

// A precondition of SetColorTemperature. RESULT_FAILURE is singled out for the message and
// ACQ_ERR_SDK_CALL; a model that reads as VX_RGB_NONE is refused without a message.
HostCode RequireRgbModel(Camera camera) {
    const auto model = camera.Recorded(camera.Read(ColorTemperature::GetModel));
    if (model.status == RESULT_FAILURE) {
        PrintError("Error in FGSetParam: Please set rgb color model first.");
        return ACQ_ERR_SDK_CALL;
    }
    return *model == VX_RGB_NONE ? ACQ_ERR_REFUSED : ACQ_OK;
}

HostCode SetColorTemperature(Camera camera, Arguments values) {
    // The argument is checked before the sensor, so a value that is no integer is reported as such
    // on a monochrome camera too.
    const auto number = values.Integer(0);
    if (!number) return number.error();
    RETURN_IF_FAILED(RequireColorSensor(camera));
    RETURN_IF_FAILED(RequireRgbModel(camera));

    // After any other failure a bound counts as 0.
    const auto minimum = camera.Recorded(camera.Read<Kelvin>(ColorTemperature::GetMinimum));
    if (minimum.status == RESULT_FAILURE) return ACQ_ERR_SDK_CALL;
    const auto maximum = camera.Recorded(camera.Read<Kelvin>(ColorTemperature::GetMaximum));
    if (maximum.status == RESULT_FAILURE) return ACQ_ERR_SDK_CALL;

    // The cast is to an unsigned type, so a negative number turns into a very large one: -1
    // becomes 4294967295. The comparison with the maximum then refuses it, and no separate test
    // for negative input is made.
    const auto temperature = static_cast<Kelvin>(*number);
    // Both bounds are inclusive and are read anew for each request.
    if (temperature < *minimum || temperature > *maximum) return ACQ_ERR_WRONG_VALUE;
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(ColorTemperature::Set, temperature)));
}

HostCode GetColorTemperature(Camera camera, Answer& answer) {
    answer.Preset(0);
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const auto temperature = camera.Read<Kelvin>(ColorTemperature::Get);
    return temperature ? answer.Give(*temperature) : ACQ_ERR_UNSPECIFIED;
}

HostCode RangeOfColorTemperature(Camera camera, Answer& answer) {
    // A monochrome camera leaves these four zeros as its range, together with
    // ACQ_ERR_NOT_SUPPORTED.
    answer.PresetZeros(PAR_INTEGER, 4);
    RETURN_IF_FAILED(RequireColorSensor(camera));
    // Empties the answer again. Otherwise the numbers added below would follow the four zeros.
    answer.Preset();
    // The order is that of the answer: minimum, maximum, increment, default.
    for (const auto query : {ColorTemperature::GetMinimum, ColorTemperature::GetMaximum,
                             ColorTemperature::GetIncrement, ColorTemperature::GetDefault}) {
        answer.Add(*camera.Read<Kelvin>(query));
    }
    return ACQ_OK;
}

// Colour correction

constexpr auto kCorrections = KeywordsFor<int>({{"disable", VX_CORRECTION_OFF},
                                                {"enable", VX_CORRECTION_ON},
                                                {"bg40", VX_CORRECTION_BG40},
                                                {"hq", VX_CORRECTION_HQ},
                                                {"user", VX_CORRECTION_USER},
                                                {"false", VX_CORRECTION_OFF},
                                                {"true", VX_CORRECTION_ON}});

// The supported modes come back as bits in the return value of the call that also sets the mode.
int SupportedCorrections(Camera camera) {
    return OfferedBits(vx_SetColorCorrection(camera.handle, VX_GET_SUPPORTED, nullptr));
}

// A matrix is passed only when one is loaded. Choosing a mode leaves it at nullptr.
HostCode WriteCorrection(Camera camera, int mode, const double* matrix = nullptr) {
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetColorCorrection(camera.handle, mode, matrix)));
}

HostCode SetCorrection(Camera camera, Arguments values) {
    const int supported = SupportedCorrections(camera);
    RETURN_IF_FAILED(values.Text(0).error());
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const auto mode = values.Keyword(0, kCorrections, Case::Any);
    if (!mode) return mode.error();
    // "user" alone is checked against the supported modes. The others go to the SDK, and a mode
    // that it rejects ends as ACQ_ERR_SDK_CALL.
    if (*mode == VX_CORRECTION_USER && !(supported & VX_CORRECTION_USER)) return ACQ_ERR_NOT_SUPPORTED;
    return WriteCorrection(camera, *mode);
}

HostCode GetCorrection(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const int mode = vx_SetColorCorrection(camera.handle, VX_GET_CURRENT, nullptr);
    // A result without a keyword, such as an error code, reads as "disable".
    return answer.Give(kCorrections.TextOf(mode, "disable"));
}

/// "user" is not offered: it means nothing without a matrix.
HostCode ListCorrections(Camera camera, Answer& answer) {
    answer.Preset("disable");
    RETURN_IF_FAILED(RequireColorSensor(camera));
    const int supported = SupportedCorrections(camera);
    // "disable" is already in the answer from the preset, and supported modes are added behind it.
    // With VX_CORRECTION_ON and VX_CORRECTION_HQ supported, the list is "disable", "enable", "hq".
    for (const int mode : {VX_CORRECTION_ON, VX_CORRECTION_BG40, VX_CORRECTION_HQ}) {
        if (supported & mode) answer.Add(kCorrections.TextOf(mode));
    }
    return ACQ_OK;
}

HostCode SetCorrectionMatrix(Camera camera, Arguments values) {
    // Asks for the very capability that a matrix needs, and does so before looking at the
    // arguments.
    if (!(SupportedCorrections(camera) & VX_CORRECTION_USER)) return ACQ_ERR_NOT_SUPPORTED;
    // The count has to match exactly, since the next line reads a fixed number of values.
    if (values.size() != kColorMatrixSize) return ACQ_ERR_WRONG_VALUE;
    const auto matrix = values.Reals<kColorMatrixSize>();
    if (!matrix) return matrix.error();
    // The smallest and the largest element stand for the whole matrix: if both lie within 0.0 to
    // 1.0, so do the rest. The limits themselves are allowed, while a single 1.2 refuses all of
    // it.
    const auto [lowest, highest] = std::minmax_element(matrix->begin(), matrix->end());
    if (*lowest < 0.0 || *highest > 1.0) return ACQ_ERR_WRONG_VALUE;
    return WriteCorrection(camera, VX_LOAD_CORRECTION_MATRIX, matrix->data());
}

// Bayer conversion. The SDK keeps a converter for each colour mode.

constexpr auto kConverters = KeywordsFor<int>({{"5x5", VX_CONVERTER_5X5},
                                               {"3x3", VX_CONVERTER_3X3},
                                               {"hw", VX_CONVERTER_HARDWARE},
                                               {"sw", VX_CONVERTER_SOFTWARE},
                                               {"2x2", VX_CONVERTER_2X2},
                                               {"best", VX_CONVERTER_5X5},
                                               {"better", VX_CONVERTER_3X3},
                                               {"hardware", VX_CONVERTER_HARDWARE},
                                               {"fast", VX_CONVERTER_2X2}});

// Asked anew by each function below, because a change of the colour mode also changes which
// converter they set, read and list.
int CurrentColorMode(Camera camera) { return vx_SetColorMode(camera.handle, VX_GET_CURRENT); }

HostCode SetConverter(Camera camera, Arguments values) {
    const auto converter = values.Keyword(0, kConverters, Case::Any);
    if (!converter) return converter.error();
    // Applies to the current colour mode alone. After a switch to another mode, that mode's own
    // converter counts.
    const Status status = vx_SetColorConverter(camera.handle, CurrentColorMode(camera), *converter);
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(status));
}

HostCode GetConverter(Camera camera, Answer& answer) {
    // Starts at 0 so that the number is defined even if the call below writes nothing.
    int current = 0;
    // nullptr leaves out the supported converters. ListConverters does the reverse and leaves out
    // the current one.
    vx_GetColorConverter(camera.handle, CurrentColorMode(camera), &current, nullptr);
    return answer.GiveKeyword(kConverters, current);
}

/// "2x2" can be set and read, but has never been offered.
HostCode ListConverters(Camera camera, Answer& answer) {
    // If the call writes nothing this stays 0, and the list is empty with ACQ_OK.
    int supported = 0;
    vx_GetColorConverter(camera.handle, CurrentColorMode(camera), nullptr, &supported);
    // Goes through the codes and not through the keywords, because several keywords share a code:
    // a loop over the table would list both "5x5" and "best" for the same converter.
    for (const int converter :
         {VX_CONVERTER_5X5, VX_CONVERTER_3X3, VX_CONVERTER_HARDWARE, VX_CONVERTER_SOFTWARE}) {
        if (supported & converter) answer.Add(kConverters.TextOf(converter));
    }
    return ACQ_OK;
}

// Shared by "color_conversion" and "bayer_conversion", which differ in name and presence but use
// the same functions.
constexpr const char* kConverterDescription =
    "Selects the bayer conversion mask, and thus the quality and performance of image color conversion";

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "rgb_color_model", .description = "Specifies the used RGB color model",
     .set = SetRgbModel, .get = GetRgbModel, .values = ListRgbModels},
    {.name = "color_temperature", .description = "Specifies the actual color temperature setting",
     .set = SetColorTemperature, .get = GetColorTemperature, .range = RangeOfColorTemperature},
    {.name = "color_correction", .description = "Enables/disables the color correction mode",
     .set = SetCorrection, .get = GetCorrection, .values = ListCorrections},
    {.name = "color_correction_matrix",
     .set = SetCorrectionMatrix, .presence = Presence::Unlisted},
    {.name = "color_conversion", .description = kConverterDescription,
     .set = SetConverter, .get = GetConverter, .values = ListConverters},
    {.name = "bayer_conversion", .description = kConverterDescription,
     .set = SetConverter, .get = GetConverter, .values = ListConverters,
     .presence = edition::kSequencer ? Presence::Listed : Presence::Unlisted},
};
// clang-format on

}  // namespace

constinit const Family kColorProcessingParameters = kParameters;

}  // namespace acq
