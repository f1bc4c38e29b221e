// The camera's face detection: its switches, the overlay that it draws, and the faces that it has found.
#include "sdk/face_detection.h"

#include "parameters/families.h"

namespace acq {
namespace {

bool SupportsFaceDetection(Camera camera) {
    return camera.Has(FaceDetection::GetCapabilities, VX_CAN_DETECT_FACES);
}

/// A camera without face detection refuses every operation on every name, ahead of any other check.
template <auto Handler>
constexpr decltype(Handler) IfSupported = Provided<SupportsFaceDetection, Handler>;

// Settings

template <FaceDetection On, FaceDetection Off>
HostCode SetFaceDetectionAngleMode(Camera camera, Arguments values) {
    const auto on = values.Single().Keyword(0, kEnableDisable, Case::Exact);
    return on ? ConvertSdkError(camera.Execute(*on ? On : Off)) : on.error();
}

template <FaceDetection Query>
HostCode GetFaceDetectionAngleMode(Camera camera, Answer& answer) {
    const auto state = camera.Read(Query);
    return state ? answer.GiveKeyword(kEnableDisable, *state) : ConvertSdkError(state.status);
}

template <FaceDetection Command, int Minimum = kIntMin>
HostCode SetNumber(Camera camera, Arguments values) {
    const auto number = values.Single().Integer(0).AtLeast(Minimum);
    return number ? ConvertSdkError(camera.Write(Command, *number)) : number.error();
}

template <FaceDetection Query>
HostCode GetNumber(Camera camera, Answer& answer) {
    const auto number = camera.Read(Query);
    return number ? answer.Give(*number) : ConvertSdkError(number.status);
}

// Results

using FaceListRecord = SdkList<FaceListHead, FaceEntry>;

constexpr int kValuesPerFace = 6;

/// Far more than a camera finds. It keeps a wild count from becoming an allocation.
constexpr int kMaxFaces = 1024;

Result<int> CountFaces(Camera camera, int limit) {
    const auto count = camera.Read(FaceDetection::GetFaceCount);
    if (!count) return ConvertSdkError(count.status);
    if (!Fits(*count, limit)) return ACQ_ERR_UNSPECIFIED;
    return *count;
}

HostCode ReadFaces(Camera camera, const FaceListRecord& faces) {
    *faces.head() = {.entrySize = kSizeOf<FaceEntry>, .count = static_cast<int>(faces.entries().size())};
    return ConvertSdkError(camera.Send(FaceDetection::GetFaces, faces.head(), faces.byteSize()));
}

/// The host names the row before the column.
void AddFace(Answer& answer, const FaceEntry& face) {
    answer.Add(face.y, face.x, face.width, face.height, face.angle, face.posture);
}

HostCode GetFaceList(Camera camera, Answer& answer) {
    const auto count = CountFaces(camera, kMaxValues / kValuesPerFace);
    if (!count) return count.error();
    answer.PresetZeros(PAR_INTEGER, *count * kValuesPerFace);
    const FaceListRecord faces(*count);
    RETURN_IF_FAILED(ReadFaces(camera, faces));
    answer.Preset();
    for (const FaceEntry& face : faces.entries()) AddFace(answer, face);
    return ACQ_OK;
}

constexpr const char* kFaceName = "face_detection_get_face";

bool IsFaceName(std::string_view name) { return Contains(name, kFaceName) && !HasQuerySuffix(name); }

/// Only the name's last character counts. To the standard edition anything but a digit is the first face.
Result<int> FaceIndexOf(std::string_view name) {
    constexpr int kLastIndex = edition::kSequencer ? 7 : 9;
    const auto index = Result<int>(name.back() - '0').Within(0, kLastIndex);
    return index || edition::kSequencer ? index : 0;
}

HostCode GetFace(Camera camera, std::string_view name, Answer& answer) {
    if (!SupportsFaceDetection(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto index = FaceIndexOf(name);
    if (!index) return answer.Empty(index.error());

    answer.PresetZeros(PAR_INTEGER, kValuesPerFace);
    const auto count = CountFaces(camera, kMaxFaces);
    if (!count) return count.error();
    const FaceListRecord faces(*count);
    RETURN_IF_FAILED(ReadFaces(camera, faces));
    answer.Preset();
    if (*index < *count) AddFace(answer, faces.entries()[*index]);
    return ACQ_OK;
}

using enum FaceDetection;

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "face_detection", .description = "Enables or disables face detection",
     .set = IfSupported<SetFaceDetectionAngleMode<Enable, Disable>>,
     .get = IfSupported<GetFaceDetectionAngleMode<GetEnabled>>,
     .values = IfSupported<Listed<kEnableDisable>>},
    {.name = "face_detection_search_angle_mode", .description = "Enables or disables the search angle",
     .set = IfSupported<SetFaceDetectionAngleMode<EnableSearchAngle, DisableSearchAngle>>,
     .get = IfSupported<GetFaceDetectionAngleMode<GetSearchAngleEnabled>>,
     .values = IfSupported<Listed<kEnableDisable>>},
    {.name = "face_detection_search_angle", .description = "Sets the search angle value",
     .set = IfSupported<SetNumber<SetSearchAngle, VX_ANY_SEARCH_ANGLE>>,
     .get = IfSupported<GetNumber<GetSearchAngle>>,
     .values = IfSupported<Fixed<0, 90, 270>>},
    {.name = "face_detection_max_num_overlays",
     .description = "Sets the maximum number of overlays to be drawn",
     .set = IfSupported<SetNumber<SetMaxOverlays>>,
     .get = IfSupported<GetNumber<GetMaxOverlays>>,
     .values = IfSupported<Fixed<0, 1, 2, 3, 4, 5, 6, 7, 8>>},
    {.name = "face_detection_line_width", .description = "Sets the line width for overlay rectangles",
     .set = IfSupported<SetNumber<SetLineWidth>>,
     .get = IfSupported<GetNumber<GetLineWidth>>,
     .values = IfSupported<Fixed<2, 4, 6, 8, 10, 12, 14, 16>>},
    {.name = "face_detection_num_detected_faces", .description = "Returns the number of detected faces",
     .get = IfSupported<GetNumber<GetFaceCount>>},
    {.name = "face_detection_get_face_list", .description = "Returns a list of all detected faces",
     .get = IfSupported<GetFaceList>},
    {.name = kFaceName,
     .description = "Returns a single, index specified face, e.g. face_detection_get_face_0.",
     .match = Match::ThroughForm, .access = Access::ReadOnly},
};
// clang-format on

}  // namespace

constinit const Family kFaceDetectionParameters = kParameters;
constinit const NameForm kFaceForm{.matches = IsFaceName, .get = GetFace};

}  // namespace acq
