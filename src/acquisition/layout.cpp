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

class Layout {
public:
    explicit Layout(Camera camera) : camera_(camera), fginst_(camera.fginst) {
        const SensorRecord& sensor = camera.board.sensorInfo;
        ChangeGeometry(camera, [&](ImageGeometry& geometry) {
            geometry.largest = {sensor.maxWidth, sensor.maxHeight};
        });
    }

    HostCode ForOpen(bool legacyCameraType) {
        RETURN_IF_FAILED(ReadOptional(Aoi::GetPositionIncrement, posInc_));
        if (!edition::kSequencer && legacyCameraType) {
            const auto offset = ApplyVideoNorm(camera_, posInc_);
            if (!offset) return offset.error();
            offset_ = *offset;
        }
        if (ApplyFactors(camera_.currInst.subsamplingMethod) != FactorOutcome::Applied) {
            return ACQ_ERR_WRONG_IMAGE_SIZE;
        }
        frame_ = {GetMaxWidth(camera_, factor_.x), GetMaxHeight(camera_, factor_.y)};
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
        frame_ = RoundedToIncrements(Reduced({fginst_.max_width, fginst_.max_height}));
        RETURN_IF_FAILED(FindLargestSize(RESULT_SUCCESS));
        CompleteImagePart();
        RETURN_IF_FAILED(CheckImagePart(QuerySize(VX_GET_MINIMUM_WIDTH), kLoadComplaints));

        ChooseRingSize();
        const int column = WithoutAbsoluteFlag(vx_SetImagePos(camera_.handle, VX_GET_X, 0));
        const int row = WithoutAbsoluteFlag(vx_SetImagePos(camera_.handle, VX_GET_Y, 0));
        ChangeGeometry(camera_, [&](ImageGeometry& geometry) {
            geometry.image.x = column;
            geometry.image.y = row;
        });
        FollowMergedHeight();
        Finish(RoundedToIncrements(Reduced(ImageSize())));
        return ACQ_OK;
    }

private:
    Size ImageSize() const { return {fginst_.image_width, fginst_.image_height}; }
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
        factor_ = {FactorOf(fginst_.horizontal_resolution, fginst_.max_width),
                   FactorOf(fginst_.vertical_resolution, fginst_.max_height)};
        if (factor_.x != 0 && factor_.y != 0) {
            // A camera that cannot reduce reports no factors, and a size must not stay behind as one.
            ChangeGeometry(camera_, [&](ImageGeometry& geometry) { geometry.resolution = factor_; });
        }
        const FactorOutcome outcome = SetResolutionFactors(camera_, factor_.x, factor_.y, method);
        if (outcome == FactorOutcome::UnknownFactor) camera_.Recorded(RESULT_INVALID_HANDLE);
        ChangeGeometry(camera_, [](ImageGeometry& geometry) { geometry.factors = geometry.resolution; });
        return outcome;
    }

    /// `tolerated` is what a camera without absolute positioning may answer to the question for it.
    HostCode FindLargestSize(Status tolerated) {
        const AoiGeometry geometry = ComputeAoiGeometry(camera_);
        if (!camera_.Ask(vx_GetSensorInfo)) return ACQ_ERR_SDK_CALL;

        const auto along = [&](Aoi query, int Size::*extent, bool& absolute) {
            const auto adopt = [&](int largest) {
                ChangeGeometry(camera_, [&](ImageGeometry& image) { image.largest.*extent = largest; });
            };
            const auto flag = camera_.Read(query);
            if (flag.status != tolerated) RETURN_IF_FAILED(NoFunctionOr(ACQ_ERR_SDK_CALL, flag.status));
            absolute = *flag == VX_AOI_ABSOLUTE;
            adopt(geometry.largest.*extent);
            if ((absolute && geometry.fullResolution) || geometry.customAoi) return ACQ_OK;

            const auto current = camera_.Read<Size>(Aoi::GetSize);
            adopt(current.value.*extent);
            return NoFunctionOr(ACQ_ERR_SDK_CALL, current.status);
        };
        RETURN_IF_FAILED(along(Aoi::GetAbsoluteX, &Size::width, absX_));
        return along(Aoi::GetAbsoluteY, &Size::height, absY_);
    }

    /// A size of 0 asks for the same margin on both sides.
    void CompleteImagePart() {
        aoiRequested_ = fginst_.image_width != 0 || fginst_.image_height != 0 || fginst_.start_row != 0 ||
                        fginst_.start_column != 0;
        const auto complete = [](int& size, int extent, std::int64_t margin) {
            if (size == 0) size = Saturated(extent - 2 * margin);
        };
        ChangeGeometry(camera_, [&](ImageGeometry& geometry) {
            complete(geometry.image.width, frame_.width, geometry.image.x);
            complete(geometry.image.height, frame_.height, geometry.image.y);
        });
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
        const ImagePart part = RoiToImagePart({fginst_.start_column, fginst_.start_row, width, height});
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
        frame_ = fullSize ? Size{fginst_.max_width, fginst_.max_height} : ImageSize();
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
        aoi.x = coordinate(fginst_.start_column, offset_.x, posInc_.x, absX_);
        aoi.y = coordinate(fginst_.start_row, offset_.y, posInc_.y, absY_);
        const HostCode placed = NoFunctionOr(ACQ_ERR_AOI_FAILED, camera_.Write(Aoi::SetRectangle, aoi));
        if (placed == ACQ_ERR_AOI_FAILED) PrintError("Error in FGOpen: Could not set image position.\n");
        RETURN_IF_FAILED(placed);

        Point position{fginst_.start_column, fginst_.start_row};
        RETURN_IF_FAILED(ReadOptional(Aoi::GetPosition, position));
        ChangeGeometry(camera_, [&](ImageGeometry& geometry) {
            geometry.image.x = WithoutAbsoluteFlag(position.x);
            geometry.image.y = WithoutAbsoluteFlag(position.y);
        });
        return ACQ_OK;
    }

    /// Only an AOI that is positioned absolutely can be smaller than the ring's buffers.
    void Finish(Size absoluteAoi) {
        const Size aoi = absX_ || absY_ ? absoluteAoi : frame_;
        ChangeGeometry(camera_, [&](ImageGeometry& geometry) {
            geometry.aoi = {geometry.image.x, geometry.image.y, aoi.width, aoi.height};
            geometry.largest = frame_;
        });
    }

    Camera camera_;
    const AcqInstance& fginst_;  ///< Read only: the layout changes it through ChangeGeometry.

    Size frame_{};  ///< At first the room for the image part, at last the size of the ring's buffers.
    Point factor_{};
    Point offset_{};
    Point posInc_{};
    Size sizeInc_{};
    bool absX_ = false;
    bool absY_ = false;
    bool aoiRequested_ = false;
};

}  // namespace

HostCode LayOutForOpen(Camera camera, bool legacyCameraType) {
    if (legacyCameraType && !IsVideoNorm(TextOf(camera.fginst.camera_type))) return ACQ_ERR_CAMERA_TYPE;
    return Layout(camera).ForOpen(legacyCameraType);
}

HostCode LayOutAfterLoad(Camera camera) { return Layout(camera).AfterLoad(); }

}  // namespace acq
