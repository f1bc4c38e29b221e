// What the camera does to a finished image: lookup table, effects, edge enhancement and hot pixels.
#include "sdk/image_processing.h"

#include "host/messages.h"
#include "parameters/device_word.h"
#include "parameters/families.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// Lookup table

constexpr int ModeOf(LutPreset preset) { return int{preset} | VX_LUT_ON | VX_LUT_SET_POINTS; }

constexpr auto kLutModes = KeywordsFor<int>({{"disable", VX_LUT_OFF},
                                             {"enable", VX_LUT_ON},
                                             {"identity", ModeOf(VX_LUT_IDENTITY)},
                                             {"negative", ModeOf(VX_LUT_NEGATIVE)},
                                             {"glow1", ModeOf(VX_LUT_GLOW1)},
                                             {"glow2", ModeOf(VX_LUT_GLOW2)},
                                             {"astro1", ModeOf(VX_LUT_ASTRO1)},
                                             {"rainbow1", ModeOf(VX_LUT_RAINBOW1)},
                                             {"map1", ModeOf(VX_LUT_MAP1)},
                                             {"cold_hot", ModeOf(VX_LUT_COLD_HOT)},
                                             {"sepic", ModeOf(VX_LUT_SEPIC)},
                                             {"only_red", ModeOf(VX_LUT_ONLY_RED)},
                                             {"only_green", ModeOf(VX_LUT_ONLY_GREEN)},
                                             {"only_blue", ModeOf(VX_LUT_ONLY_BLUE)}});

HostCode RequireLut(Camera camera) {
    return HasPresetLuts(camera.board.boardInfo) ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

/// None of these modes has the SDK read the points, but it expects to be given some.
HostCode SwitchLut(Camera camera, int mode) {
    static constexpr LutPoints kUnused{};
    const Status status =
        vx_SetCameraLUT(camera.handle, mode, kUnused.data(), kUnused.data(), kUnused.data());
    if (camera.Recorded(status) != RESULT_SUCCESS) return ACQ_ERR_SDK_CALL;
    camera.currInst.cameraLutSet = mode;
    return ACQ_OK;
}

HostCode SetLut(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Text(0).error());
    RETURN_IF_FAILED(RequireLut(camera));
    if (const auto on = values.Keyword(0, kTrueFalse, Case::Any)) {
        return SwitchLut(camera, *on ? VX_LUT_ON : VX_LUT_OFF);
    }
    const auto mode = values.Keyword(0, kLutModes, Case::Any);
    return mode ? SwitchLut(camera, *mode) : mode.error();
}

HostCode GetLut(Camera camera, Answer& answer) {
    answer.Preset("none");
    RETURN_IF_FAILED(RequireLut(camera));
    return answer.GiveKeyword(kLutModes, camera.currInst.cameraLutSet & ~VX_LUT_TO_GRAY);
}

HostCode ListLuts(Camera camera, Answer& answer) {
    answer.Preset("disable");
    RETURN_IF_FAILED(RequireLut(camera));
    return answer.GiveAll(kLutModes);
}

/// Switching it off switches the whole table off.
HostCode SetGrayConversion(Camera camera, Arguments values) {
    if (!HasUserLut(camera.board.boardInfo)) return ACQ_ERR_REFUSED;
    const int mode = camera.currInst.cameraLutSet;
    if (mode == VX_LUT_OFF) {
        PrintError("Error in FGSetParam: no lookup table defined or set.");
        return ACQ_ERR_SDK_CALL;
    }
    const auto on = values.Keyword(0, kAnySwitch, Case::Any);
    if (!on) return on.error();
    return SwitchLut(camera, *on ? mode | VX_LUT_TO_GRAY : VX_LUT_OFF);
}

HostCode GetGrayConversion(Camera camera, Answer& answer) {
    answer.Preset("none");
    if (!HasUserLut(camera.board.boardInfo)) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(EnableOrDisable(camera.currInst.cameraLutSet & VX_LUT_TO_GRAY));
}

HostCode ListGrayConversions(Camera camera, Answer& answer) {
    return HasUserLut(camera.board.boardInfo) ? answer.GiveAll(kEnableDisable) : ACQ_ERR_UNSPECIFIED;
}

constexpr KeywordSetting kRawWithLut{kEnableDisable, DeviceFeature::GetRawWithLut,
                                     DeviceFeature::SetRawWithLut};

HostCode SetRawWithLut(Camera camera, Arguments values) {
    RETURN_IF_FAILED(RequireLut(camera));
    RETURN_IF_FAILED(SetKeywordSetting<kRawWithLut>(camera, values));

    // The switch takes effect when the table is switched on. The instance goes on naming its table.
    const auto switchTo = [&](LutMode mode) {
        vx_SetCameraLUT(camera.handle, mode, nullptr, nullptr, nullptr);
    };
    switchTo(VX_LUT_ON);
    if (values.IsText(0, "disable")) switchTo(VX_LUT_OFF);
    if (camera.currInst.cameraLutSet == VX_LUT_OFF) switchTo(VX_LUT_OFF);
    return ACQ_OK;
}

template <GetHandler Query>
HostCode IfLut(Camera camera, Answer& answer) {
    return HasPresetLuts(camera.board.boardInfo) ? Query(camera, answer)
                                                 : answer.Empty(ACQ_ERR_NOT_SUPPORTED);
}

// Effects

constexpr auto kEffects = KeywordsFor<ImageEffect>({{"disable", ImageEffect::None},
                                                    {"sepia", ImageEffect::Sepia},
                                                    {"monochrome", ImageEffect::Monochrome},
                                                    {"negative", ImageEffect::Negative}});

HostCode RequireEffects(Camera camera) {
    return MistypedOr(ACQ_ERR_SDK_CALL, camera.Read(DeviceFeature::GetImageEffect).status);
}

HostCode SetEffect(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0).error());
    RETURN_IF_FAILED(RequireEffects(camera));
    const auto effect = values.Keyword(0, kEffects, Case::Any);
    if (!effect) return effect.error();
    return MistypedOr(ACQ_ERR_SDK_CALL, camera.Write(DeviceFeature::SetImageEffect, *effect));
}

HostCode GetEffect(Camera camera, Answer& answer) {
    answer.Preset();
    const auto effect = camera.Read<ImageEffect>(DeviceFeature::GetImageEffect);
    return effect ? answer.GiveKeyword(kEffects, *effect, ACQ_ERR_WRONG_TYPE)
                  : MistypedOr(ACQ_ERR_SDK_CALL, effect.status);
}

HostCode ListEffects(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireEffects(camera));
    return answer.GiveAll(kEffects);
}

// Edge enhancement

constexpr auto kEdgeLevels =
    KeywordsFor<int>({{"disable", VX_EDGES_OFF}, {"weak", VX_EDGES_WEAK}, {"strong", VX_EDGES_STRONG}});

HostCode SetEdgeEnhancement(Camera camera, Arguments values) {
    const auto level = values.Keyword(0, kEdgeLevels, Case::Any);
    if (!level) return level.error();
    const Status status = vx_SetEdgeEnhancement(camera.handle, *level);
    return NoFunctionOr(ACQ_ERR_SDK_CALL, camera.RecordedUnlessMissing(status));
}

HostCode GetEdgeEnhancement(Camera camera, Answer& answer) {
    return answer.Give(kEdgeLevels.TextOf(vx_SetEdgeEnhancement(camera.handle, VX_GET_CURRENT), "disable"));
}

// Hot pixels

HostCode SetHotPixelCorrection(Camera camera, Arguments values) {
    const auto on = values.Keyword(0, kAnySwitch, Case::Any);
    if (!on) return on.error();
    const HotPixel command = *on ? HotPixel::Enable : HotPixel::Disable;
    Status status = camera.Execute(command);
    if (status == RESULT_NOT_SUPPORTED) status = vx_SetBadPixelCorrection(camera.handle, command);
    return UnsupportedOr(ACQ_ERR_SDK_CALL, camera.RecordedUnlessMissing(status));
}

HostCode GetHotPixelCorrection(Camera camera, Answer& answer) {
    auto mode = camera.Read(HotPixel::GetMode);
    if (mode.missing()) mode = {.value = vx_SetBadPixelCorrection(camera.handle, HotPixel::GetMode)};
    if (!camera.Recorded(mode)) return ACQ_ERR_UNSPECIFIED;
    const bool on =
        IsOneOf(*mode, {VX_HOT_PIXELS_BY_CAMERA, VX_HOT_PIXELS_BY_SOFTWARE, VX_HOT_PIXELS_BY_USER_LIST});
    return on || *mode == VX_HOT_PIXELS_OFF ? answer.Give(EnableOrDisable(on)) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode ListHotPixelCorrections(Camera camera, Answer& answer) {
    const auto reply = camera.Read(HotPixel::GetCount);
    const int known = reply.missing() ? vx_SetBadPixelCorrectionTable(camera.handle) : *reply;
    return known > 0 ? answer.Give("disable", "enable") : answer.Give("disable");
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "lut", .description = "Disables or enables a preset or a user defined camera lookup table",
     .set = SetLut, .get = GetLut, .values = ListLuts},
    {.name = "convert_to_gray", .description = "Enable or disable lut conversion to gray scale",
     .set = SetGrayConversion, .get = GetGrayConversion, .values = ListGrayConversions},
    {.name = "allow_raw_with_lut", .description = "The camera LUT can also be used with RAW formats.",
     .set = SetRawWithLut, .get = IfLut<GetKeywordSetting<kRawWithLut>>,
     .values = IfLut<ListKeywordSetting<kRawWithLut>>},
    {.name = "image_effect", .description = "Specifies the image effect",
     .set = SetEffect, .get = GetEffect, .values = ListEffects},
    {.name = "edge_enhancement", .description = "Specifies edge enhancement mode",
     .set = SetEdgeEnhancement, .get = GetEdgeEnhancement, .values = Listed<kEdgeLevels>},
    {.name = "bad_pixel_correction",
     .description = "Enables or disables the correction of hot pixels of the image sensor",
     .set = SetHotPixelCorrection, .get = GetHotPixelCorrection, .values = ListHotPixelCorrections},
};
// clang-format on

}  // namespace

constinit const Family kImageProcessingParameters = kParameters;

}  // namespace acq
