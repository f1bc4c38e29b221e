// From the resolution and image part in the host's instance to the camera's AOI and the size of the ring.
#include "acquisition/layout.h"

#include "acquisition/geometry.h"
#include "acquisition/video_norms.h"
#include "host/messages.h"
#include "host/numbers.h"

namespace acq {
namespace {

/// A resolution is given as a factor, or as the size that results from it. 0 when it is neither.
int FactorOf(int resolution, int extent) {
    for (const int factor : {8, 16, 6, 5, 4, 3, 2, 1}) {
        if (resolution == factor || resolution == extent / factor) return factor;
    }
    return 0;
}

/// An open and a load check the same things, but each with words and a code of its own.
struct SizeComplaints {
    const char* tooNarrow;
    const char* oddWidth;
    const char* oddHeight;
    HostCode code;

    HostCode Raise(const char* message, int limit) const {
        PrintError(message, limit);
        return code;
    }
};

constexpr SizeComplaints kOpenComplaints{
    "Error in FGOpen: Image width < %d!",
    "Error in FGOpen: Image width must be an integer multiple of %d!",
    "Error in FGOpen: Image height must be an integer multiple of %d!",
    ACQ_ERR_WRONG_IMAGE_SIZE,
};

constexpr SizeComplaints kLoadComplaints{
    "Error in FGSetParam: Image width < %d!",
    "Error in FGSetParam: Image width must be an integer multiple of %d!",
    "Error in FGSetParam: Image height must be an integer multiple of %d!",
    ACQ_ERR_AOI_FAILED,
};

/// Computes the geometry in a value of its own, which the caller writes once, whichever way the layout ends.
class Layout {
public:
    explicit Layout(Camera camera) : camera_(camera), geometry_(GeometryOf(camera)) {
        geometry_.largest = {camera.board.sensorInfo.maxWidth, camera.board.sensorInfo.maxHeight};
    }

    const ImageGeometry& geometry() const { return geometry_; }

    HostCode ForOpen(bool legacyCameraType) {
        RETURN_IF_FAILED(ReadOptional(Aoi::GetPositionIncrement, posInc_));
        if (!edition::kSequencer && legacyCameraType) {
            const auto offset = ApplyVideoNorm(camera_, geometry_, posInc_);
            if (!offset) return offset.error();
            offset_ = *offset;
        }
        if (ApplyFactors(camera_.currInst.subsamplingMethod) != FactorOutcome::Applied) {
            return ACQ_ERR_WRONG_IMAGE_SIZE;
        }
        frame_ = {GetMaxWidth(camera_, geometry_, factor_.x), GetMaxHeight(camera_, geometry_, factor_.y)};
        RETURN_IF_FAILED(FindLargestSize(RESULT_INVALID_PARAMETER));
        CompleteImagePart();

        Size smallest{};
        RETURN_IF_FAILED(ReadOptional(Aoi::GetPositionIncrement, posInc_));
        RETURN_IF_FAILED(ReadOptional(Aoi::GetSizeIncrement, sizeInc_));
        RETURN_IF_FAILED(ReadOptional(Aoi::GetMinimumSize, smallest));
        RETURN_IF_FAILED(CheckImagePart(smallest.width, kOpenComplaints));

        if (const auto flag = camera_.Read(Aoi::GetAbsoluteY)) absY_ = *flag == VX_AOI_ABSOLUTE;
        ChooseRingSize();
        const Size aoi = aoiRequested_ ? RoundedToIncrements(ImageSize()) : frame_;
        FollowMergedHeight();
        RETURN_IF_FAILED(PlaceAoi(aoi));
        Finish(RoundedToIncrements(ImageSize()));
        return ACQ_OK;
    }

    HostCode AfterLoad() {
        // The file has chosen how the camera reduces, whatever the instance would prefer.
        if (ApplyFactors(MethodInEffect(camera_)) == FactorOutcome::UnknownFactor) return ACQ_ERR_SDK_CALL;
        sizeInc_ = {QuerySize(VX_GET_WIDTH_INCREMENT), QuerySize(VX_GET_HEIGHT_INCREMENT)};
        frame_ = RoundedToIncrements(Reduced(geometry_.largest));
        RETURN_IF_FAILED(FindLargestSize(RESULT_SUCCESS));
        CompleteImagePart();
        RETURN_IF_FAILED(CheckImagePart(QuerySize(VX_GET_MINIMUM_WIDTH), kLoadComplaints));

        ChooseRingSize();
        geometry_.image.x = WithoutAbsoluteFlag(vx_SetImagePos(camera_.handle, VX_GET_X, 0));
        geometry_.image.y = WithoutAbsoluteFlag(vx_SetImagePos(camera_.handle, VX_GET_Y, 0));
        FollowMergedHeight();
        Finish(RoundedToIncrements(Reduced(ImageSize())));
        return ACQ_OK;
    }

private:
    Size ImageSize() const { return {geometry_.image.width, geometry_.image.height}; }
    Size Reduced(Size size) const { return {size.width / factor_.x, size.height / factor_.y}; }
    int QuerySize(SizeQuery query) const { return vx_SetImageSize(camera_.handle, query, 0); }

    Size RoundedToIncrements(Size size) const {
        return {RoundedDown(size.width, sizeInc_.width), RoundedDown(size.height, sizeInc_.height)};
    }

    /// The layout goes on without the answer, but not without the SDK function.
    template <class T>
    HostCode ReadOptional(Aoi query, T& value) const {
        const auto reply = camera_.Read<T>(query);
        if (reply) value = *reply;
        return reply.missing() ? ACQ_ERR_NO_SDK_FUNCTION : ACQ_OK;
    }

    FactorOutcome ApplyFactors(SubsamplingMethod method) {
        factor_ = {FactorOf(geometry_.resolution.x, geometry_.largest.width),
                   FactorOf(geometry_.resolution.y, geometry_.largest.height)};
        // A camera that cannot reduce reports no factors, and a size must not stay behind as one.
        if (factor_.x != 0 && factor_.y != 0) geometry_.resolution = factor_;
        const FactorOutcome outcome = SetResolutionFactors(camera_, geometry_, factor_.x, factor_.y, method);
        if (outcome == FactorOutcome::UnknownFactor) camera_.Recorded(RESULT_INVALID_HANDLE);
        geometry_.factors = geometry_.resolution;
        return outcome;
    }

    /// `tolerated` is what a camera without absolute positioning may answer to the question for it.
    HostCode FindLargestSize(Status tolerated) {
        const AoiGeometry aoi = ComputeAoiGeometry(camera_, geometry_);
        if (!camera_.Ask(vx_GetSensorInfo)) return ACQ_ERR_SDK_CALL;

        const auto along = [&](Aoi query, int Size::*extent, bool& absolute) {
            int& largest = geometry_.largest.*extent;
            const auto flag = camera_.Read(query);
            if (flag.status != tolerated) RETURN_IF_FAILED(NoFunctionOr(ACQ_ERR_SDK_CALL, flag.status));
            absolute = *flag == VX_AOI_ABSOLUTE;
            largest = aoi.largest.*extent;
            if ((absolute && aoi.fullResolution) || aoi.customAoi) return ACQ_OK;

            const auto current = camera_.Read<Size>(Aoi::GetSize);
            largest = current.value.*extent;
            return NoFunctionOr(ACQ_ERR_SDK_CALL, current.status);
        };
        RETURN_IF_FAILED(along(Aoi::GetAbsoluteX, &Size::width, absX_));
        return along(Aoi::GetAbsoluteY, &Size::height, absY_);
    }

    /// A size of 0 asks for the same margin on both sides.
    void CompleteImagePart() {
        Rectangle& image = geometry_.image;
        aoiRequested_ = image.width != 0 || image.height != 0 || image.y != 0 || image.x != 0;
        const auto complete = [](int& size, int extent, std::int64_t margin) {
            if (size == 0) size = Saturated(extent - 2 * margin);
        };
        complete(image.width, frame_.width, image.x);
        complete(image.height, frame_.height, image.y);
        if (!camera_.arbitraryAoiSupported) {
            frame_ = ImageSize();
            aoiRequested_ = false;
        }
    }

    HostCode CheckImagePart(int minimumWidth, const SizeComplaints& complaints) {
        const auto [width, height] = ImageSize();
        if (width < minimumWidth) return complaints.Raise(complaints.tooNarrow, minimumWidth);
        if (camera_.arbitraryAoiSupported) {
            if (width % AtLeastOne(sizeInc_.width) != 0) {
                return complaints.Raise(complaints.oddWidth, sizeInc_.width);
            }
            if (height % AtLeastOne(sizeInc_.height) != 0) {
                return complaints.Raise(complaints.oddHeight, sizeInc_.height);
            }
        }
        FollowMergedHeight();
        const ImagePart part = RoiToImagePart(geometry_.image);
        return part.col2 < frame_.width && part.row2 < frame_.height ? ACQ_OK : ACQ_ERR_AOI_FAILED;
    }

    /// While rows are merged, the image can be higher than the sensor.
    void FollowMergedHeight() {
        const auto mode = camera_.Read<MergeMode>(DeviceFeature::GetMergeMode);
        if (!mode || *mode != MergeMode::Freerun) return;
        if (const auto size = camera_.Read<Size>(Aoi::GetSize)) frame_.height = size->height;
    }

    void ChooseRingSize() {
        const bool fullSize = absY_ || (aoiRequested_ && absX_);
        frame_ = fullSize ? geometry_.largest : ImageSize();
    }

    HostCode PlaceAoi(Size size) {
        if (vx_SetImageSize(camera_.handle, size.width, size.height) != RESULT_SUCCESS) {
            PrintError("Error in FGOpen: Could not set image size.\n");
            return ACQ_ERR_AOI_FAILED;
        }

        const auto coordinate = [](std::int64_t start, int offset, int increment, bool absolute) {
            return RoundedDown(Saturated(start + offset), increment) | (absolute ? VX_AOI_ABSOLUTE : 0);
        };
        Rectangle aoi{.width = size.width, .height = size.height};
        RETURN_IF_FAILED(ReadOptional(Aoi::GetRectangle, aoi));
        aoi.x = coordinate(geometry_.image.x, offset_.x, posInc_.x, absX_);
        aoi.y = coordinate(geometry_.image.y, offset_.y, posInc_.y, absY_);
        const HostCode placed = NoFunctionOr(ACQ_ERR_AOI_FAILED, camera_.Write(Aoi::SetRectangle, aoi));
        if (placed == ACQ_ERR_AOI_FAILED) PrintError("Error in FGOpen: Could not set image position.\n");
        RETURN_IF_FAILED(placed);

        Point position{geometry_.image.x, geometry_.image.y};
        RETURN_IF_FAILED(ReadOptional(Aoi::GetPosition, position));
        geometry_.image.x = WithoutAbsoluteFlag(position.x);
        geometry_.image.y = WithoutAbsoluteFlag(position.y);
        return ACQ_OK;
    }

    /// Only an AOI that is positioned absolutely can be smaller than the ring's buffers.
    void Finish(Size absoluteAoi) {
        const Size aoi = absX_ || absY_ ? absoluteAoi : frame_;
        geometry_.aoi = {geometry_.image.x, geometry_.image.y, aoi.width, aoi.height};
        geometry_.largest = frame_;
    }

    Camera camera_;
    ImageGeometry geometry_;

    Size frame_{};  ///< At first the room for the image part, at last the size of the ring's buffers.
    Point factor_{};
    Point offset_{};
    Point posInc_{};
    Size sizeInc_{};
    bool absX_ = false;
    bool absY_ = false;
    bool aoiRequested_ = false;
};

/// Whichever way the layout ends, the host and the instance are told how far it came.
template <class Step>
HostCode LayOut(Camera camera, Step step) {
    Layout layout(camera);
    const HostCode code = step(layout);
    WriteGeometry(camera, layout.geometry());
    return code;
}

}  // namespace

HostCode LayOutForOpen(Camera camera, bool legacyCameraType) {
    if (legacyCameraType && !IsVideoNorm(TextOf(camera.fginst.camera_type))) return ACQ_ERR_CAMERA_TYPE;
    return LayOut(camera, [&](Layout& layout) { return layout.ForOpen(legacyCameraType); });
}

HostCode LayOutAfterLoad(Camera camera) {
    return LayOut(camera, [](Layout& layout) { return layout.AfterLoad(); });
}

}  // namespace acq
