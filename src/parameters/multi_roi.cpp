// Several regions of the sensor read out into one image. A camera wants them as axes, as row axes or as a
// list of rectangles.
#include <algorithm>

#include "acquisition/capture.h"
#include "acquisition/geometry.h"
#include "acquisition/ring.h"
#include "parameters/families.h"
#include "sdk/geometry.h"

namespace acq {
namespace {

using MultiRoiList = SdkList<MultiRoiListHead, MultiRoiEntry>;

// Each rectangle travels as x, y, width and height, so the values 0 to 3 make up the first one and
// 4 to 7 the second.
constexpr int kValuesPerRectangle = 4;
constexpr int kAxisCount = std::tuple_size_v<MultiRoiAxes>;
constexpr int kRowAxisCount = std::tuple_size_v<MultiRoiRowAxes>;
// The axes are stored as all the x values followed by all the y values, so half their number is
// both the count of points and the offset from an x to its y.
constexpr int kPointCount = kAxisCount / 2;
constexpr const char* kDisable = "disable";

// Returns the reading with its status rather than a bare mode, because the callers translate a
// failure into different host codes.
Reply<MultiRoiMode> ReadMode(Camera camera) { return camera.Read<MultiRoiMode>(Aoi::GetMultiRoiMode); }

/// Whether the camera has axes of either kind.
bool SupportsMultiRoi(Camera camera) {
    // A mode that cannot be read counts as no axes here. Callers that must report the failure
    // itself call ReadMode on their own.
    const auto mode = ReadMode(camera);
    return mode && *mode != MultiRoiMode::None;
}

/// Whether the camera has a list.
bool GetMultiRoiFlag(Camera camera) { return *camera.Read(Aoi::GetMultiRoiListSize) != 0; }

// The list is asked about only when the camera has no axes of either kind.
bool HasAxesOrList(Camera camera) { return SupportsMultiRoi(camera) || GetMultiRoiFlag(camera); }

// A single zero makes the answer false, wherever it stands. The mode getters take that to mean
// that the regions are off.
bool AllSet(std::span<const int> axes) { return std::find(axes.begin(), axes.end(), 0) == axes.end(); }

// Called after new regions have been written. The rectangle is read back first, so that what
// follows the image size works from what the camera made of the request and not from what the host
// asked for.
HostCode FollowRegions(Camera camera) {
    RETURN_IF_FAILED(ReadBackRectangle(camera));
    return FollowImageSize(camera);
}

/// What the camera reads out afterwards is the new full frame.
HostCode SwitchOff(Camera camera, Aoi command) {
    // The pause object lives until the function returns, so it spans the command, the read-back
    // and the new ring. The order matters: the full frame has to be read back before its size can
    // be used to build the ring, and the image part is set last, once buffers of that size exist.
    const AcquisitionPause pause(camera);
    RETURN_IF_FAILED(OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Execute(command))));
    RETURN_IF_FAILED(ReadBackFullFrame(camera));
    const Size full = LargestSize(camera.fginst);
    // Any outcome but Built ends here, before the image part is touched.
    if (BuildRing(camera, full) != RingOutcome::Built) return ACQ_ERR_SDK_CALL;
    return OkOr(ACQ_ERR_WRONG_VALUE, SetImagePart(camera, RoiToImagePart(HostAoi(camera.fginst)), full));
}

// Lists of rectangles

/// Makes `list` one of empty entries, as many as the camera's has.
HostCode PrepareList(Camera camera, MultiRoiList& list) {
    const auto count = camera.Read(Aoi::GetMultiRoiListSize);
    if (!count) return ConvertSdkError(count.status);
    // The count comes from the camera and is about to size an allocation, so it is checked first.
    if (!Fits(*count)) return ACQ_ERR_UNSPECIFIED;
    list = MultiRoiList(*count);
    // The head points into the list's own entries. It is therefore filled in after the assignment,
    // on the list that the caller keeps, and would have to be filled in again if the entries
    // moved.
    list.head()->count = *count;
    list.head()->entries = list.entries().data();
    return ACQ_OK;
}

// Serves for checking, setting and reading alike: the command decides whether the camera takes the
// entries or fills them in.
HostCode SendList(Camera camera, Aoi command, const MultiRoiList& list) {
    return ConvertSdkError(camera.Send(command, list.head(), list.byteSize()));
}

// The list has to be prepared first, since the camera writes through the head's pointer into
// entries that must already exist.
HostCode ReadList(Camera camera, MultiRoiList& list) {
    RETURN_IF_FAILED(PrepareList(camera, list));
    return SendList(camera, Aoi::GetMultiRoiList, list);
}

// An entry that is flagged as unused, or that has no width or no height, describes no region.
// GetRectangles leaves such entries out, and GetMode does not count them as regions.
bool IsUsable(const MultiRoiEntry& entry) {
    return (entry.flags & VX_ROI_UNUSED) == 0 && entry.area.width != 0 && entry.area.height != 0;
}

bool IsSetByCamera(const MultiRoiEntry& entry) { return (entry.flags & VX_ROI_SET_BY_CAMERA) != 0; }

HostCode SetRectangles(Camera camera, Arguments values) {
    MultiRoiList list;
    // The list is as long as the camera's, not as long as the host's values, so entries beyond the
    // given rectangles are sent empty.
    RETURN_IF_FAILED(PrepareList(camera, list));
    // It has always been the values, not the rectangles, that may not outnumber the entries.
    if (!Fits(values.size(), std::ssize(list.entries())) || values.size() % kValuesPerRectangle != 0) {
        return ACQ_ERR_WRONG_VALUE;
    }
    if (!values.AllAre(PAR_INTEGER)) return ACQ_ERR_WRONG_TYPE;
    for (int i = 0; i < values.size() / kValuesPerRectangle; ++i) {
        const auto numbers = values.Integers<kValuesPerRectangle>(i * kValuesPerRectangle);
        if (!numbers) return numbers.error();
        const auto [x, y, width, height] = *numbers;
        // Marked as set by the user, which is what lets GetMode tell these regions from those that
        // the camera placed itself.
        list.entries()[i] = {{x, y, width, height}, VX_ROI_SET_BY_USER};
    }

    // The camera checks the list before the acquisition is paused, so a list that it refuses does
    // not interrupt a running grab.
    RETURN_IF_FAILED(SendList(camera, Aoi::CheckMultiRoiList, list));
    const AcquisitionPause pause(camera);
    RETURN_IF_FAILED(SendList(camera, Aoi::SetMultiRoiList, list));
    return FollowRegions(camera);
}

// Gives four numbers for each usable entry in the order of the camera's list. With no usable entry
// the answer succeeds without numbers.
HostCode GetRectangles(Camera camera, Answer& answer) {
    answer.Preset();
    MultiRoiList list;
    RETURN_IF_FAILED(ReadList(camera, list));
    for (const MultiRoiEntry& entry : list.entries()) {
        if (IsUsable(entry)) answer.Add(entry.area.x, entry.area.y, entry.area.width, entry.area.height);
    }
    return ACQ_OK;
}

// Axes. The host gives them as four points.

HostCode SetPoints(Camera camera, Arguments values) {
    // A wrong count answers "not supported" here, whereas SetRectangles answers "wrong value" for
    // its own.
    if (values.size() != kAxisCount) return ACQ_ERR_NOT_SUPPORTED;
    const auto points = values.Integers<kAxisCount>();
    if (!points) return points.error();
    // The host alternates x and y, while the SDK wants every x before every y. The points (1,2),
    // (3,4), (5,6), (7,8) are thus written as 1, 3, 5, 7, 2, 4, 6, 8. GetPoints undoes this order.
    const auto [x0, y0, x1, y1, x2, y2, x3, y3] = *points;

    const AcquisitionPause pause(camera);
    const Status status = camera.Write(Aoi::SetMultiRoiAxes, MultiRoiAxes{x0, x1, x2, x3, y0, y1, y2, y3});
    RETURN_IF_FAILED(RejectedOr(ACQ_ERR_SDK_CALL, camera.Recorded(status)));
    return FollowRegions(camera);
}

/// A query that the SDK lacks is not recorded as an error.
template <class Axes>
Result<Axes> ReadAxes(Camera camera, Aoi query) {
    const auto axes = camera.Read<Axes>(query);
    if (axes) return *axes;
    // The status is recorded for failures other than a missing query; either way the caller gets a
    // host code and no axes.
    if (!axes.missing()) camera.Recorded(axes.status);
    return NoFunctionOr(ACQ_ERR_UNSPECIFIED, axes.status);
}

HostCode GetPoints(Camera camera, Answer& answer) {
    // Zeros for all four points are prepared before the first check, since several of the paths
    // below return without adding any.
    answer.PresetZeros(PAR_INTEGER, kAxisCount);
    const auto mode = ReadMode(camera);
    if (!mode) return NoFunctionOr(ACQ_ERR_UNSPECIFIED, mode.status);
    if (*mode != MultiRoiMode::Axes) return ACQ_ERR_NOT_SUPPORTED;
    const auto axes = ReadAxes<MultiRoiAxes>(camera, Aoi::GetMultiRoiAxes);
    if (!axes) return axes.error();
    answer.Preset();
    // Pairs each x with the y that lies kPointCount further on: for i = 1 these are elements 1 and
    // 5.
    for (int i = 0; i < kPointCount; ++i) answer.Add((*axes)[i], (*axes)[kPointCount + i]);
    return ACQ_OK;
}

HostCode SetAxes(Camera camera, Arguments values) {
    const bool hasAxes = SupportsMultiRoi(camera);
    if (!GetMultiRoiFlag(camera)) return ACQ_ERR_NOT_SUPPORTED;
    return hasAxes ? SetPoints(camera, values) : SetRectangles(camera, values);
}

// Axes take precedence: the list is consulted only when the camera reports no axes of either kind.
HostCode GetAxes(Camera camera, Answer& answer) {
    if (SupportsMultiRoi(camera)) return GetPoints(camera, answer);
    return GetMultiRoiFlag(camera) ? GetRectangles(camera, answer) : ACQ_ERR_NOT_SUPPORTED;
}

/// The regions are switched on by setting them, so the mode can only be disabled.
HostCode SetMode(Camera camera, Arguments values) {
    // The checks run from the host's argument to the camera: first that it is one text, then that
    // it is the one accepted word, and only then whether the camera can be asked and has regions
    // at all.
    RETURN_IF_FAILED(values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0).error());
    if (!values.IsText(0, kDisable)) return ACQ_ERR_WRONG_VALUE;
    if (!ReadMode(camera)) return ACQ_ERR_SDK_CALL;
    return HasAxesOrList(camera) ? SwitchOff(camera, Aoi::DisableMultiRoi) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetMode(Camera camera, Answer& answer) {
    answer.Preset();
    if (!HasAxesOrList(camera)) return ACQ_ERR_NOT_SUPPORTED;
    // The axes are tried first. Only when the query itself is missing does the answer come from
    // the list; a query that exists but fails reads as disabled.
    const auto axes = camera.Read<MultiRoiAxes>(Aoi::GetMultiRoiAxes);
    if (!axes.missing()) return answer.Give(EnableOrDisable(axes && AllSet(*axes)));

    MultiRoiList list;
    RETURN_IF_FAILED(ReadList(camera, list));
    const auto count = [entries = list.entries()](auto condition) {
        return std::count_if(entries.begin(), entries.end(), condition);
    };
    // Regions count as enabled when fewer entries are set by the camera than are usable. With four
    // usable entries, one of them set by the camera, 1 < 4 gives enabled; with all four set by the
    // camera, 4 < 4 gives disabled.
    return answer.Give(EnableOrDisable(count(IsSetByCamera) < count(IsUsable)));
}

// Serves both mode parameters. Switching off is the only thing either can be set to, so "disable"
// is the only value offered.
HostCode ListModes(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(NoFunctionOr(ACQ_ERR_SDK_CALL, ReadMode(camera).status));
    return HasAxesOrList(camera) ? answer.Give(kDisable) : ACQ_ERR_NOT_SUPPORTED;
}

// Row axes

HostCode SetRowAxes(Camera camera, Arguments values) {
    // The count and the types are settled before the camera is asked for its mode, so malformed
    // values cost no SDK call.
    if (values.size() != kRowAxisCount) return ACQ_ERR_NOT_SUPPORTED;
    const auto axes = values.Integers<kRowAxisCount>();
    if (!axes) return axes.error();
    const auto mode = ReadMode(camera);
    if (!mode) return UnsupportedOr(ACQ_ERR_SDK_CALL, mode.status);
    if (*mode != MultiRoiMode::RowAxes) return ACQ_ERR_NOT_SUPPORTED;

    const AcquisitionPause pause(camera);
    RETURN_IF_FAILED(
        RejectedOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(Aoi::SetMultiRoiRowAxes, *axes))));
    // Unlike SetPoints, this does not go through FollowRegions: after the rectangle has been read
    // back, the field shown is adjusted and the image buffers are reallocated directly.
    RETURN_IF_FAILED(ReadBackRectangle(camera));
    ShowWholeFieldWhereAbsolute(camera);
    return ReallocImageBuffers(camera);
}

HostCode GetRowAxes(Camera camera, Answer& answer) {
    answer.PresetZeros(PAR_INTEGER, kRowAxisCount);
    RETURN_IF_FAILED(NoFunctionOr(ACQ_ERR_UNSPECIFIED, ReadMode(camera).status));
    if (!HasAxesOrList(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto axes = ReadAxes<MultiRoiRowAxes>(camera, Aoi::GetMultiRoiRowAxes);
    return axes ? answer.GiveAll(*axes) : axes.error();
}

HostCode SetRowMode(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0).error());
    const auto mode = ReadMode(camera);
    if (!mode) return ACQ_ERR_SDK_CALL;
    // The mode is checked before the word, so a camera without row axes answers "not supported"
    // whatever text was given.
    if (*mode != MultiRoiMode::RowAxes) return ACQ_ERR_NOT_SUPPORTED;
    return values.IsText(0, kDisable) ? SwitchOff(camera, Aoi::DisableRowMultiRoi) : ACQ_ERR_WRONG_VALUE;
}

HostCode GetRowMode(Camera camera, Answer& answer) {
    answer.Preset();
    const auto mode = ReadMode(camera);
    if (!mode) return NoFunctionOr(ACQ_ERR_SDK_CALL, mode.status);
    if (*mode != MultiRoiMode::RowAxes) return ACQ_ERR_NOT_SUPPORTED;
    answer.Announce(1);
    const auto axes = ReadAxes<MultiRoiRowAxes>(camera, Aoi::GetMultiRoiRowAxes);
    // One row axis at zero is enough for the answer to be disabled.
    return axes ? answer.Give(EnableOrDisable(AllSet(*axes))) : axes.error();
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "multi_roi_axes", .description = "Specifies the multi roi axes of the image",
     .set = SetAxes, .get = GetAxes},
    {.name = "multi_roi_mode", .description = "Disables the multi roi of the image",
     .set = SetMode, .get = GetMode, .values = ListModes},
    {.name = "multi_roi_row_axes", .description = "Specifies the multi roi row axes of the image",
     .set = SetRowAxes, .get = GetRowAxes},
    {.name = "multi_roi_row_mode", .description = "Disables the multi roi row of the image",
     .set = SetRowMode, .get = GetRowMode, .values = ListModes},
};
// clang-format on

}  // namespace

// A span, so it views kParameters instead of copying it. That array has static storage, which
// keeps the view valid for the whole run.
constinit const Family kMultiRoiParameters = kParameters;

}  // namespace acq
