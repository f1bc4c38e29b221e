// Special functions of some cameras: shutter modes, wide dynamic range and the zone of the automatic focus.
#include "parameters/families.h"
#include "parameters/feature_switch.h"
#include "sdk/focus.h"
#include "sdk/shutter.h"

namespace acq {
namespace {

// The global start of a rolling shutter

int GlobalStartSupport(Camera camera) {
    // The call that switches the global start also answers what is supported, as bits in its
    // return value.
    return OfferedBits(vx_SetGlobalShutter(camera.handle, VX_GET_GLOBAL_START_SUPPORTED));
}

// Tests the "on" bit alone. GetGlobalShutter and ListGlobalShutters accept any support bit
// instead.
bool HasGlobalStart(Camera camera) { return (GlobalStartSupport(camera) & VX_GLOBAL_START_ON) != 0; }

// Returns the status and not a host code, because its callers report a failure differently:
// SetGlobalShutter as ACQ_ERR_WRONG_VALUE, SetShutterMode as ACQ_ERR_SDK_CALL.
Status SwitchGlobalStart(Camera camera, bool on) {
    return camera.Recorded(vx_SetGlobalShutter(camera.handle, on ? VX_GLOBAL_START_ON : VX_GLOBAL_START_OFF));
}

HostCode SetGlobalShutter(Camera camera, Arguments values) {
    const auto on = values.Keyword(0, kEnableDisable, Case::Any, ACQ_ERR_WRONG_TYPE);
    if (!on) return on.error();
    // Only switching on is checked beforehand. "disable" goes straight to the SDK, and a failure
    // there becomes ACQ_ERR_WRONG_VALUE.
    if (*on && !HasGlobalStart(camera)) return ACQ_ERR_NOT_SUPPORTED;
    return OkOr(ACQ_ERR_WRONG_VALUE, SwitchGlobalStart(camera, *on));
}

HostCode GetGlobalShutter(Camera camera, Answer& answer) {
    // Set ahead of the support check, so "disable" is in the answer even when
    // ACQ_ERR_NOT_SUPPORTED is returned.
    answer.Preset("disable");
    if (GlobalStartSupport(camera) == 0) return ACQ_ERR_NOT_SUPPORTED;
    // Any result other than VX_GLOBAL_START_ON reads as "disable".
    return answer.Give(
        EnableOrDisable(vx_SetGlobalShutter(camera.handle, VX_GET_GLOBAL_START) == VX_GLOBAL_START_ON));
}

HostCode ListGlobalShutters(Camera camera, Answer& answer) {
    answer.Preset("disable");
    return GlobalStartSupport(camera) == 0 ? ACQ_ERR_NOT_SUPPORTED : answer.Give("disable", "enable");
}

// Shutter modes. One parameter stands for three settings of the camera: shutter, line scan and global start.

/// Each with the capability that offers it. That of a shutter is also its ShutterMode.
constexpr auto kSensorModes =
    KeywordsFor<int>({{"rolling_global_start", VX_CAN_ROLLING_GLOBAL_START},
                      {"global_alternative_timing", VX_CAN_GLOBAL_ALTERNATIVE_TIMING},
                      {"rolling_shutter", VX_CAN_ROLLING_SHUTTER},
                      {"global_shutter", VX_CAN_GLOBAL_SHUTTER},
                      {"linescan", VX_CAN_LINESCAN_MODE}});
// Kept apart from the sensor modes because these numbers go to vx_SetGlobalShutter and are not
// capability bits. A text is therefore looked up in both tables.
constexpr auto kGlobalStartModes = KeywordsFor<int>({{"global_start_shutter_enable", VX_GLOBAL_START_ON},
                                                     {"global_start_shutter_disable", VX_GLOBAL_START_OFF}});

struct ShutterOffer {
    // One common bit is enough, so a mask of several modes asks whether the camera has at least
    // one of them. For 0 the answer is false.
    bool Has(int bits) const { return (capabilities & bits) != 0; }

    // Comes from vx_SetGlobalShutter, not from the device features, which is why it is stored
    // beside the capabilities and not as one of their bits.
    bool globalStart;
    int capabilities;
};

/// An SDK without device features can still offer the global start.
Result<ShutterOffer> ReadShutterOffer(Camera camera, HostCode unreadable) {
    // Asked independently of the capabilities, so that it is known even where the query below is
    // missing.
    const bool globalStart = HasGlobalStart(camera);
    const auto capabilities = camera.Read(DeviceFeature::GetCapabilities);
    // A missing query is let through, and any other failure ends with the caller's code:
    // ACQ_ERR_SDK_CALL when setting, ACQ_ERR_UNSPECIFIED when reading or listing.
    if (!capabilities && !capabilities.missing()) return unreadable;
    return ShutterOffer{globalStart, *capabilities};
}

/// Line scan ends with every request, also with one that is then refused. `mode` is 0 for no other change.
HostCode SelectSensorMode(Camera camera, ShutterOffer offer, int mode) {
    // Every write of this function goes through here, so a failure at any step is recorded and
    // ends as ACQ_ERR_SDK_CALL.
    const auto write = [&](DeviceFeature command, int word) {
        return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(command, word)));
    };
    const bool hasLinescan = offer.Has(VX_CAN_LINESCAN_MODE);
    if (hasLinescan) RETURN_IF_FAILED(write(DeviceFeature::SetLinescanMode, VX_LINESCAN_OFF));
    // The test for 0 is needed because Has(0) is false: without it, each global start keyword
    // would be refused here.
    if (mode != 0 && !offer.Has(mode)) return ACQ_ERR_NOT_SUPPORTED;
    // Has to return at once, since the last line of this function would switch line scan off
    // again.
    if (mode == VX_CAN_LINESCAN_MODE) return write(DeviceFeature::SetLinescanMode, VX_LINESCAN_ON);
    if (mode != 0) RETURN_IF_FAILED(write(DeviceFeature::SetShutterMode, mode));
    // Line scan is switched off once more after the shutter mode was written. For
    // "rolling_shutter" on a line scan camera the writes are line scan off, shutter mode, line
    // scan off.
    return hasLinescan ? write(DeviceFeature::SetLinescanMode, VX_LINESCAN_OFF) : ACQ_OK;
}

// The text may name a sensor mode or a state of the global start, and a text in neither table is
// refused before the camera is touched. SelectSensorMode runs for both kinds; a sensor mode is
// complete after it, while a global start keyword goes on to the switch below.
HostCode SetShutterMode(Camera camera, Arguments values) {
    const auto text = values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0);
    if (!text) return text.error();
    const auto sensorMode = kSensorModes.CodeOf(*text, Case::Exact);
    const auto start = kGlobalStartModes.CodeOf(*text, Case::Exact);
    if (!sensorMode && !start) return ACQ_ERR_WRONG_VALUE;

    const auto offer = ReadShutterOffer(camera, ACQ_ERR_SDK_CALL);
    if (!offer) return offer.error();
    // A global start keyword has no sensor mode and passes 0, so that this step does no more than
    // end line scan.
    RETURN_IF_FAILED(SelectSensorMode(camera, *offer, sensorMode.value_or(0)));
    if (!start) return ACQ_OK;

    const bool on = *start == VX_GLOBAL_START_ON;
    // Without a global start, "global_start_shutter_disable" succeeds with no further call if the
    // camera offers any sensor mode, because the requested state already holds.
    // "global_start_shutter_enable" is then ACQ_ERR_NOT_SUPPORTED.
    if (offer->globalStart) return OkOr(ACQ_ERR_SDK_CALL, SwitchGlobalStart(camera, on));
    // A camera that offers other modes has its global start off already.
    return !on && offer->Has(VX_SHUTTER_MODES | VX_CAN_LINESCAN_MODE) ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

/// A query that the camera answers if it has `capability`, and those of its answers that name a mode.
struct ModeQuery {
    DeviceCapability capability;
    DeviceFeature command;
    // Bits of the answer that this entry may name. The two shutter entries send the same query,
    // but the first leaves out the global shutter and the second accepts nothing else.
    int modes;
    HostCode unreadable;
};

// The order matters: GetShutterMode lets a later entry replace the text of an earlier one, so line
// scan has to stay last.
constexpr ModeQuery kModeQueries[] = {
    {VX_CAN_ROLLING_SHUTTER, DeviceFeature::GetShutterMode, VX_SHUTTER_MODES & ~VX_SHUTTER_GLOBAL,
     ACQ_ERR_UNSPECIFIED},
    {VX_CAN_GLOBAL_SHUTTER, DeviceFeature::GetShutterMode, VX_SHUTTER_GLOBAL, ACQ_ERR_UNSPECIFIED},
    {VX_CAN_LINESCAN_MODE, DeviceFeature::GetLinescanMode, VX_LINESCAN_ON, ACQ_ERR_SDK_CALL},
};

/// Line scan hides the shutter, and the global start, on or off, hides both.
HostCode GetShutterMode(Camera camera, Answer& answer) {
    const char* text = "";
    answer.Preset(text);
    const auto offer = ReadShutterOffer(camera, ACQ_ERR_UNSPECIFIED);
    if (!offer) return offer.error();

    bool offered = offer->globalStart;
    for (const ModeQuery& query : kModeQueries) {
        if (!offer->Has(query.capability)) continue;
        offered = true;
        const auto mode = camera.Recorded(camera.Read(query.command));
        // Ends the whole request, even if an earlier query has already found a mode.
        if (!mode) return query.unreadable;
        // The text so far is the fallback, so a code without a keyword does not erase what an
        // earlier query found.
        if (*mode & query.modes) text = kSensorModes.TextOf(*mode, text);
        // Renewed in each round, so that a later query that fails leaves the last text found as
        // the preset.
        answer.Preset(text);
    }
    if (offer->globalStart) {
        // Runs after the loop so that it wins over shutter and line scan. A result that is neither
        // on nor off keeps the text found there.
        text = kGlobalStartModes.TextOf(vx_SetGlobalShutter(camera.handle, VX_GET_GLOBAL_START), text);
    }
    return offered ? answer.Give(text) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode ListShutterModes(Camera camera, Answer& answer) {
    const auto offer = ReadShutterOffer(camera, ACQ_ERR_UNSPECIFIED);
    if (!offer) return offer.error();
    answer.AddOffered(kSensorModes, offer->capabilities);
    if (offer->globalStart) answer.AddAll(kGlobalStartModes);
    // An empty list is how a camera with none of these modes shows, so it becomes an error and not
    // an empty success.
    return answer.size() > 0 ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

// Focus zone

constexpr auto kFocusZones = KeywordsFor<FocusZone>({{"center", FocusZone::Center},
                                                     {"upper_left", FocusZone::UpperLeft},
                                                     {"bottom_left", FocusZone::BottomLeft},
                                                     {"upper_right", FocusZone::UpperRight},
                                                     {"bottom_right", FocusZone::BottomRight},
                                                     {"upper_center", FocusZone::UpperCenter},
                                                     {"bottom_center", FocusZone::BottomCenter},
                                                     {"center_left", FocusZone::CenterLeft},
                                                     {"center_right", FocusZone::CenterRight}});

bool HasZonePresets(Camera camera) { return camera.Has(Focus::GetCapabilities, VX_FOCUS_HAS_ZONE_PRESETS); }

// Asks for the capability first and sends the second query only if it is there. ListFocusZones
// needs both, so zones are listed only when the current one can also be read.
bool SupportsFocusZone(Camera camera) { return HasZonePresets(camera) && camera.Read(Focus::GetZonePreset); }

HostCode SetFocusZone(Camera camera, Arguments values) {
    // Checked before the arguments, so a camera without presets answers ACQ_ERR_NOT_SUPPORTED even
    // to an unknown zone.
    if (!HasZonePresets(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto zone = values.Single().Keyword(0, kFocusZones, Case::Exact);
    // The SDK's own status is converted here, so different failures can reach the host as
    // different codes, unlike the fixed code that the shutter functions return.
    return zone ? ConvertSdkError(camera.Write(Focus::SetZonePreset, *zone)) : zone.error();
}

HostCode GetFocusZone(Camera camera, Answer& answer) {
    if (!HasZonePresets(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto zone = camera.Read<FocusZone>(Focus::GetZonePreset);
    return zone ? answer.GiveKeyword(kFocusZones, *zone) : ConvertSdkError(zone.status);
}

HostCode ListFocusZones(Camera camera, Answer& answer) {
    return SupportsFocusZone(camera) ? answer.GiveAll(kFocusZones) : ACQ_ERR_NOT_SUPPORTED;
}

// Handed as a template argument to the three shared functions in the table, so this parameter
// needs no function of its own here. The capability and both commands have to belong to the same
// feature.
constexpr FeatureSwitch kWdr{VX_CAN_WDR, DeviceFeature::GetWdrMode, DeviceFeature::SetWdrMode};

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "shutter_mode", .description = "Specifies the shutter mode of the camera",
     .set = SetShutterMode, .get = GetShutterMode, .values = ListShutterModes},
    {.name = "global_shutter",
     .description = "switches between rolling and global (start) shutter of some models",
     .set = SetGlobalShutter, .get = GetGlobalShutter, .values = ListGlobalShutters},
    {.name = "wdr_mode", .description = "Enables or disables the wide dynamic range mode",
     .set = SetFeatureEnable<kWdr>, .get = GetFeatureEnable<kWdr>, .values = GetFeatureEnableValues<kWdr>},
    {.name = "focus_zone_aoi_preset", .description = "Specifies the focus zone",
     .set = SetFocusZone, .get = GetFocusZone, .values = ListFocusZones},
};
// clang-format on

}  // namespace

// The table itself is local to this file; this is the name under which the rest of the program
// reaches it.
constinit const Family kCameraFeatureParameters = kParameters;

}  // namespace acq
