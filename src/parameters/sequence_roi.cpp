// Up to four areas of interest that the camera uses in turn, each with settings of its own.
#include "parameters/families.h"
#include "sdk/geometry.h"

namespace acq {
namespace {

/// Each mode is the bits of the ROIs that follow the first.
constexpr auto kModes = KeywordsFor<int>({
    {"ROI 1|2|3|4", VX_ALL_SEQUENCE_ROIS},
    {"ROI 1|2|3", VX_ROI_2 | VX_ROI_3},
    {"ROI 1|2", VX_ROI_2},
    {"ROI 1", VX_ROI_1},
});

// Indexed by the ordinal less one, so the order has to stay ROI 1 to ROI 4: in SetField, ordinal 2
// picks kRois[1], which is VX_ROI_2.
constexpr std::array kRois{VX_ROI_1, VX_ROI_2, VX_ROI_3, VX_ROI_4};

// Host names paired with pointers to members, so StoreField needs one assignment for whichever
// name was given. A new integer field that hosts may set needs an entry here.
constexpr auto kIntegerFields = KeywordsFor<int SequenceRoiRecord::*>({
    {"numberOfCycleRepetitions", &SequenceRoiRecord::repetitions},
    {"posX", &SequenceRoiRecord::x},
    {"posY", &SequenceRoiRecord::y},
    {"gain", &SequenceRoiRecord::gain},
    {"binning", &SequenceRoiRecord::binning},
    {"subsampling", &SequenceRoiRecord::subsampling},
    {"detachImageParameters", &SequenceRoiRecord::detached},
});

// Kept apart from the integer fields because a pointer to a double member has another type. The
// table that holds a name also decides whether a fraction is accepted for it.
constexpr auto kRealFields = KeywordsFor<double SequenceRoiRecord::*>({
    {"exposure", &SequenceRoiRecord::exposure},
    {"scalerFactor", &SequenceRoiRecord::scalerFactor},
});

// True only if every bit of `rois` is supported. A `rois` of zero passes against any mask, even an
// empty one, so this test alone does not tell that a camera has no sequence ROIs.
constexpr bool Includes(int supported, int rois) { return (supported & rois) == rois; }

// Keeps the highest bit of a run of adjacent bits: binary 110 shifted right is 011, and clearing
// those bits leaves 100. A mask with a gap, such as 101, would keep both bits, so a new mode must
// not skip a ROI.
constexpr int LastRoiOf(int mode) { return mode & ~(mode >> 1); }

/// For a set, an SDK without the query has a camera without sequence ROIs.
Result<int> SupportedRois(Camera camera) {
    const auto supported = camera.Read(Aoi::GetSequenceRoisSupported);
    // Tested ahead of the general failure, so that a missing query becomes an empty mask and not
    // ACQ_ERR_SDK_CALL. The getters and ListModes read the query themselves, because they pass its
    // status to NoFunctionOr.
    if (supported.missing()) return 0;
    if (!supported) return ACQ_ERR_SDK_CALL;
    return *supported;
}

Reply<SequenceRoiRecord> ReadRoi(Camera camera, SequenceRoi roi) {
    // The record goes in with its `roi` already filled, which selects the ROI to be read.
    return camera.Read<SequenceRoiRecord>(Aoi::GetSequenceRoi, {.roi = roi});
}

HostCode SetMode(Camera camera, Arguments values) {
    const auto mode = values.Single(ACQ_ERR_NOT_SUPPORTED).Keyword(0, kModes, Case::Exact);
    if (!mode) return mode.error();
    const auto supported = SupportedRois(camera);
    if (!supported) return supported.error();
    // Only the last ROI of the mode is looked up in the mask, whereas GetMode and ListModes ask
    // for all of the mode's bits.
    if (*supported == 0 || !Includes(*supported, LastRoiOf(*mode))) return ACQ_ERR_NOT_SUPPORTED;
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(Aoi::SetSequenceRoisEnabled, *mode)));
}

HostCode GetMode(Camera camera, Answer& answer) {
    const auto supported = camera.Read(Aoi::GetSequenceRoisSupported);
    if (!supported) return NoFunctionOr(ACQ_ERR_UNSPECIFIED, supported.status);
    const auto enabled = camera.Read(Aoi::GetSequenceRoisEnabled);
    if (!enabled) return NoFunctionOr(ACQ_ERR_UNSPECIFIED, enabled.status);

    // Bits outside the sequence ROIs are dropped first, since the lookup needs a mode that equals
    // a table entry.
    const int mode = *enabled & VX_ALL_SEQUENCE_ROIS;
    const char* text = kModes.TextOf(mode);
    // A combination without an entry, such as ROI 3 enabled without ROI 2, is answered with this
    // text.
    if (!text) return answer.Give("wrong mode");
    return Includes(*supported, mode) ? answer.Give(text) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode ListModes(Camera camera, Answer& answer) {
    const auto supported = camera.Read(Aoi::GetSequenceRoisSupported);
    if (!supported) return NoFunctionOr(ACQ_ERR_SDK_CALL, supported.status);
    // Without ROI 2 there is no sequence to choose, so the list is refused as a whole.
    if (!Includes(*supported, VX_ROI_2)) return ACQ_ERR_NOT_SUPPORTED;
    for (const auto& [text, mode] : kModes) {
        // A camera that supports ROIs 2 and 3 but not 4 is offered "ROI 1|2|3" and "ROI 1|2", in
        // the order of the table.
        if (Includes(*supported, mode)) answer.Add(text);
    }
    return ACQ_OK;
}

/// `integer` is `number` read as an integer, which a real cannot be.
HostCode StoreField(SequenceRoiRecord& record, const char* name, double number, Result<int> integer) {
    // Real fields are looked up first and return before `integer` is examined, so an exposure of
    // 0.5 is not refused for failing to be an integer.
    if (const auto field = kRealFields.CodeOf(name, Case::Any)) {
        record.*field.value() = number;
        return ACQ_OK;
    }
    const auto field = kIntegerFields.CodeOf(name, Case::Any);
    if (!field) return ACQ_ERR_WRONG_VALUE;
    record.*field.value() = *integer;
    // For a good integer this is ACQ_OK. Otherwise SetField returns on the error before its write,
    // and the altered record is dropped.
    return integer.error();
}

/// The number of a ROI, the name of a field, and its value.
HostCode SetField(Camera camera, Arguments values) {
    if (values.size() != 3) return ACQ_ERR_NOT_SUPPORTED;
    const auto name = values.Text(1);
    // The types are checked before the camera is asked anything, so a malformed request costs no
    // SDK call.
    if (!values.Is(0, PAR_INTEGER) || !name) return ACQ_ERR_WRONG_TYPE;
    const auto number = values.Number(2);
    if (!number) return number.error();
    const auto supported = SupportedRois(camera);
    if (!supported) return supported.error();
    const auto ordinal = values.Integer(0).Within(1, std::ssize(kRois));
    if (!ordinal) return ordinal.error();
    const SequenceRoi roi = kRois[*ordinal - 1];
    if (!Includes(*supported, roi)) return ACQ_ERR_NOT_SUPPORTED;

    // The write sends a whole record, so the current one is read first and the fields that were
    // not named keep their values.
    auto record = camera.Recorded(ReadRoi(camera, roi));
    if (!record) return ACQ_ERR_SDK_CALL;
    RETURN_IF_FAILED(StoreField(record.value, *name, *number, values.Integer(2)));
    // This comes after StoreField, so an unknown field name is reported as such even for ROI 1.
    if (roi == VX_ROI_1) return ACQ_ERR_SDK_CALL;  // The ordinary parameters set that one.
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(Aoi::SetSequenceRoi, *record)));
}

// Hosts read these nine values by position, so the order must not change. It is not that of the
// field tables: exposure comes fourth and the scaler factor last.
HostCode GiveFields(Answer& answer, const SequenceRoiRecord& record) {
    return answer.Give(record.repetitions, record.x, record.y, record.exposure, record.gain, record.binning,
                       record.subsampling, record.detached, record.scalerFactor);
}

// With the ROI as a template argument, each instance has the plain getter signature that the
// parameter table takes.
template <SequenceRoi Roi>
HostCode GetFields(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(GiveFields(answer, {}));  // A failure leaves nine zeros.
    const auto supported = camera.Read(Aoi::GetSequenceRoisSupported);
    if (!supported) return NoFunctionOr(ACQ_ERR_SDK_CALL, supported.status);
    if (!Includes(*supported, Roi)) return ACQ_ERR_NOT_SUPPORTED;
    const auto record = ReadRoi(camera, Roi);
    // A missing read function has a code of its own, so it is told apart before the record's
    // general failure is handled.
    if (record.missing()) return ACQ_ERR_NO_SDK_FUNCTION;
    return camera.Recorded(record) ? GiveFields(answer, *record) : ACQ_ERR_SDK_CALL;
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "sequence_roi_mode", .description = "Specifies the sequence roi mode of the image",
     .set = SetMode, .get = GetMode, .values = ListModes},
    {.name = "sequence_roi_parameter", .description = "Specifies the sequence roi parameter of the image",
     .set = SetField},
    {.name = "sequence_roi_2", .description = "Get the specified parameters of the sequence roi 2",
     .get = GetFields<VX_ROI_2>},
    {.name = "sequence_roi_3", .description = "Get the specified parameters of the sequence roi 3",
     .get = GetFields<VX_ROI_3>},
    {.name = "sequence_roi_4", .description = "Get the specified parameters of the sequence roi 4",
     .get = GetFields<VX_ROI_4>},
};
// clang-format on

}  // namespace

// `constinit` makes the compiler reject a table that would need run-time initialisation, so code
// that runs during static initialisation can already use it.
constinit const Family kSequenceRoiParameters = kParameters;

}  // namespace acq
