// The sensor's black level, and the brightness that newer SDKs map onto it.
#include "sdk/black_level.h"

#include <algorithm>

#include "parameters/device_word.h"
#include "parameters/families.h"

namespace acq {
namespace {

// Shared by SetCompensation and RangeOfCompensation, so that the accepted and the reported maximum
// stay equal.
constexpr int kMaximumOffset = 255;

// The older call takes a query in the place of the mode and answers through its return value. The
// offset argument is the "keep" value, so that asking changes nothing.
int AskLegacy(Camera camera, BlackLevelQuery query) {
    return vx_SetBlCompensation(camera.handle, query, VX_KEEP_BLACK_LEVEL);
}

int LegacyCapabilities(Camera camera) {
    return OfferedBits(AskLegacy(camera, VX_GET_BLACK_LEVEL_CAPABILITIES));
}

/// What the camera can do, from whichever SDK generation says.
struct Abilities {
    Status status;  ///< Of the question. When it failed, nothing is known.
    // Set when the newer call is missing. Later questions must then go through AskLegacy.
    bool legacy;
    bool canSwitch;
    bool canOffset;

    bool known() const { return status == RESULT_SUCCESS; }
};

// The newer query is tried first, and the older call speaks only if that query is missing. If the
// query exists but fails, its status is kept and the two flags mean nothing, so callers check
// known() before they rely on them.
Abilities ReadAbilities(Camera camera) {
    const auto reply = camera.Read(BlackLevel::GetCapabilities);
    const bool legacy = reply.missing();
    const int bits = legacy ? LegacyCapabilities(camera) : *reply;
    // The older call has no status apart from its answer, so that path counts as known. The offset
    // bit differs between the generations, while the bit for switching the mode is shared.
    return {
        .status = legacy ? RESULT_SUCCESS : reply.status,
        .legacy = legacy,
        .canSwitch = (bits & VX_CAN_SWITCH_BLACK_LEVEL_MODE) != 0,
        .canOffset =
            (bits & (legacy ? VX_LEGACY_CAN_SET_BLACK_LEVEL_OFFSET : VX_CAN_SET_BLACK_LEVEL_OFFSET)) != 0,
    };
}

/// The older call takes mode and offset together.
struct LegacySetting {
    // With these defaults a caller names just the half it wants to change: {.offset = 10} sets the
    // offset and keeps the mode.
    int mode = VX_KEEP_BLACK_LEVEL;
    int offset = VX_KEEP_BLACK_LEVEL;
};

// Tries the newer command and turns to the older call only on RESULT_NOT_SUPPORTED; any other
// failure stands. `value` and `legacy` are passed separately because they can differ: for -1 the
// newer command gets offset 0, while the older call gets the automatic mode and offset 0.
HostCode Apply(Camera camera, BlackLevel command, int value, LegacySetting legacy) {
    Status status = camera.Write(command, value);
    if (status == RESULT_NOT_SUPPORTED) {
        // Replaces the first status, so the result of the older call is the one that is recorded
        // and returned.
        status = vx_SetBlCompensation(camera.handle, legacy.mode, legacy.offset);
    }
    return NoFunctionOr(ACQ_ERR_SDK_CALL, camera.RecordedUnlessMissing(status));
}

HostCode ApplyOffset(Camera camera, int offset) {
    return Apply(camera, BlackLevel::SetOffset, offset, {.offset = offset});
}

// The offset. Two negative values stand for a mode, which only the older call goes on to switch.

constexpr int kAutomaticCompensation = -1;
// Also the lowest number that SetCompensation accepts, which makes its range -2 to 255.
constexpr int kManualCompensation = -2;

HostCode SetCompensation(Camera camera, Arguments values) {
    const auto offset = values.Integer(0).Within(kManualCompensation, kMaximumOffset);
    if (!offset) return offset.error();
    // Handled ahead of the capability query, so this request is not refused for a lacking
    // capability.
    if (*offset == kManualCompensation) {
        return Apply(camera, BlackLevel::SetOffset, 0, {VX_BLACK_LEVEL_MANUAL, 0});
    }

    const bool automatic = *offset == kAutomaticCompensation;
    const Abilities abilities = ReadAbilities(camera);
    // Each kind of value needs its own capability: -1 needs canSwitch, and 0 to 255 need
    // canOffset. On a camera that can switch but has no offset, -1 passes and 10 is refused. If
    // the abilities are unknown, the write is attempted and its status decides.
    if (abilities.known() && !(automatic ? abilities.canSwitch : abilities.canOffset)) {
        return ACQ_ERR_WRONG_VALUE;
    }
    if (automatic) return Apply(camera, BlackLevel::SetOffset, 0, {VX_BLACK_LEVEL_AUTOMATIC, 0});
    return ApplyOffset(camera, *offset);
}

/// The generations disagree on which mode has an offset to show.
HostCode GetCompensation(Camera camera, Answer& answer) {
    const auto mode = camera.Read(BlackLevel::GetMode);
    if (mode.missing()) {
        const bool automatic = AskLegacy(camera, VX_GET_BLACK_LEVEL_MODE) == VX_BLACK_LEVEL_AUTOMATIC;
        // The older generation shows its offset in the automatic mode and 0 otherwise. With a
        // stored offset of 20, automatic reads as 20 and manual as 0.
        return answer.Give(automatic ? AskLegacy(camera, VX_GET_BLACK_LEVEL_OFFSET) : 0);
    }
    if (!mode) return ACQ_ERR_UNSPECIFIED;
    // Here it is the other way round: automatic reads as 0, and the stored offset is read in any
    // other mode.
    if (*mode == VX_BLACK_LEVEL_AUTOMATIC) return answer.Give(0);
    const auto offset = camera.Read(BlackLevel::GetOffset);
    return offset ? answer.Give(*offset) : UnsupportedOr(ACQ_ERR_UNSPECIFIED, offset.status);
}

HostCode RangeOfCompensation(Camera camera, Answer& answer) {
    const Abilities abilities = ReadAbilities(camera);
    if (!abilities.known()) return ACQ_ERR_UNSPECIFIED;
    // A camera that can switch its mode also takes -1 and -2, so the range has to begin at -2.
    const int minimum = abilities.canSwitch ? kManualCompensation : 0;
    // The four numbers are minimum, maximum, increment and default. Without an offset, a
    // switchable camera answers -2, 0, 1, 0, and one that can do neither answers 0, 0, 0, 0.
    if (!abilities.canOffset) return answer.Give(minimum, 0, abilities.canSwitch ? 1 : 0, 0);

    // The older answer is wrapped in a Reply so that both generations pass through the same check
    // below.
    const auto standard = abilities.legacy
                              ? Reply<int>{.value = AskLegacy(camera, VX_GET_DEFAULT_BLACK_LEVEL_OFFSET)}
                              : camera.Read(BlackLevel::GetDefaultOffset);
    if (!standard) return UnsupportedOr(ACQ_ERR_UNSPECIFIED, standard.status);
    return answer.Give(minimum, kMaximumOffset, 1, *standard);
}

// The automatic mode

static_assert(VX_BLACK_LEVEL_AUTOMATIC == kOn && VX_BLACK_LEVEL_MANUAL == kOff);

// The assertion above is what allows the number of the keyword to be passed on as the mode,
// unconverted, to both generations of the call.
HostCode SetAutomatic(Camera camera, Arguments values) {
    const auto mode = values.Keyword(0, kAnySwitch, Case::Any);
    if (!mode) return mode.error();
    const Abilities abilities = ReadAbilities(camera);
    // Refuses only on a definite answer. If the abilities could not be read, the write goes ahead
    // and reports its own failure.
    if (abilities.known() && !abilities.canSwitch) return ACQ_ERR_NOT_SUPPORTED;
    return Apply(camera, BlackLevel::SetMode, *mode, {.mode = *mode});
}

HostCode GetAutomatic(Camera camera, Answer& answer) {
    const auto mode = camera.Read(BlackLevel::GetMode);
    if (mode.missing()) {
        // The older mode query has no status to check, so the capability is asked first to tell
        // whether there is a mode to show.
        if (!(LegacyCapabilities(camera) & VX_CAN_SWITCH_BLACK_LEVEL_MODE)) return ACQ_ERR_NOT_SUPPORTED;
        return answer.GiveKeyword(kEnableDisable, AskLegacy(camera, VX_GET_BLACK_LEVEL_MODE));
    }
    if (!mode) return ACQ_ERR_UNSPECIFIED;
    const auto bits = camera.Read(BlackLevel::GetCapabilities);
    // A readable mode is not enough: a camera that cannot switch it is answered as unsupported. If
    // the capability query fails in some other way than by being missing, the mode is still given.
    if (bits.missing() || (bits && !(*bits & VX_CAN_SWITCH_BLACK_LEVEL_MODE))) return ACQ_ERR_NOT_SUPPORTED;
    return answer.GiveKeyword(kEnableDisable, *mode);
}

HostCode ListAutomatic(Camera camera, Answer& answer) {
    // Set first because the return for unknown abilities gives no answer of its own: the list is
    // then just "disable", with ACQ_OK.
    answer.Preset("disable");
    const Abilities abilities = ReadAbilities(camera);
    if (!abilities.known()) return ACQ_OK;
    return abilities.canSwitch ? answer.Give("disable", "enable") : ACQ_ERR_NOT_SUPPORTED;
}

// Brightness

constexpr int kMaximumBrightness = 255;

// Below SDK 3.40 the number goes to the SDK unchanged. From 3.40 on it is clamped to 100 to 200
// and lowered by 100 to make an offset: 150 becomes 50, 30 becomes 0 and 255 becomes 100.
HostCode SetBrightness(Camera camera, Arguments values) {
    constexpr int kFirstSdkWithoutBrightness = SdkVersion(3, 40, 0);
    constexpr int kDarkest = 100;
    constexpr int kBrightest = 200;

    const auto brightness = values.Integer(0).Within(0, kMaximumBrightness);
    if (!brightness) return brightness.error();
    if (vx_GetDLLVersion() < kFirstSdkWithoutBrightness) {
        return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetBrightness(camera.handle, *brightness)));
    }
    // Clamping has to come before the subtraction, or a brightness below 100 would turn into a
    // negative offset.
    return ApplyOffset(camera, std::clamp(*brightness, kDarkest, kBrightest) - kDarkest);
}

/// The offset as it is, not mapped back to the scale of the set.
HostCode GetBrightness(Camera camera, Answer& answer) {
    const auto offset = camera.Read(BlackLevel::GetOffset);
    // After a set of 150 on a newer SDK this reads 50, so a value that was read must not be
    // written back as a brightness.
    if (!offset.missing()) return offset ? answer.Give(*offset) : ACQ_ERR_UNSPECIFIED;
    const int legacy = AskLegacy(camera, VX_GET_BLACK_LEVEL_OFFSET);
    return legacy == RESULT_FAILURE ? ACQ_ERR_UNSPECIFIED : answer.Give(legacy);
}

// Black reference

constexpr auto kReferences = KeywordsFor<BlackReference>({
    {"rows_top", BlackReference::RowsTop},
    {"columns_left", BlackReference::ColumnsLeft},
    {"disable", BlackReference::Off},
});

// The table below passes this to the shared keyword functions as a template argument, so setting
// and reading use the same keywords.
constexpr KeywordSetting kReference{kReferences, DeviceFeature::GetBlackReference,
                                    DeviceFeature::SetBlackReference};

HostCode ListReferences(Camera camera, Answer& answer) {
    const auto offered = camera.Read<BlackReference>(DeviceFeature::GetOfferedBlackReference);
    if (!offered) return QueryFailure(offered.status, answer);
    for (const auto& [text, reference] : kReferences) {
        // "disable" is listed whatever the camera offers, since a reference can be switched off
        // again.
        if (reference == *offered || reference == BlackReference::Off) answer.Add(text);
    }
    return ACQ_OK;
}

// Shared by "black_level_compensation" and "offset", two names for the same three functions.
constexpr const char* kOffsetDescription = "Specifies the black level offset value of the image sensor";

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "black_level_compensation", .description = kOffsetDescription,
     .set = SetCompensation, .get = GetCompensation, .range = RangeOfCompensation,
     .presence = edition::kSequencer ? Presence::Listed : Presence::Unlisted, .hidden = edition::kSequencer},
    {.name = "offset", .description = kOffsetDescription,
     .set = SetCompensation, .get = GetCompensation, .range = RangeOfCompensation},
    {.name = "auto_blacklevel_comp",
     .description = "Enables or disables the auto blacklevel compensation of the camera.",
     .set = SetAutomatic, .get = GetAutomatic, .values = ListAutomatic},
    {.name = "brightness", .description = "Specifies the brightness value of the image",
     .set = SetBrightness, .get = GetBrightness, .range = Fixed<0, kMaximumBrightness, 1, 128>, .hidden = true},
    {.name = "black_reference", .description = "Specifies the black reference",
     .set = SetKeywordSetting<kReference>, .get = GetKeywordSetting<kReference>, .values = ListReferences},
};
// clang-format on

}  // namespace

// constinit makes the compiler reject a run-time initialiser, so the family is ready before any
// dynamic initialisation that may use it.
constinit const Family kBlackLevelParameters = kParameters;

}  // namespace acq
