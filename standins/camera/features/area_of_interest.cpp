// Setting and reporting the AOI, through vx_AOI and through the older calls.
#include "camera/features/area_of_interest.h"

#include <numeric>

#include "camera/features/identity.h"

namespace sim {
namespace {

// Keeps the AOI as a rectangle in the field, which is the sensor divided by the features'
// reductions, rounded down and perhaps extended. Every call that sets the AOI ends in Place, which
// writes area_ and field_ together once Fits agrees. field_ remembers the size that area_ was
// measured in, so that OnChange can rescale the AOI after another feature has changed the field.
// Axis holds the rules for one direction, and both directions share them. The older calls accept
// either of two bits for absolute positioning, the commands only VX_AOI_ABSOLUTE.
constexpr int kOlderAbsoluteBits = VX_AOI_ABSOLUTE | VX_LEGACY_AOI_ABSOLUTE;

// 102 with an increment of 4 gives 100. An increment of 0 or 1 leaves the value alone, which also
// avoids a division by zero. Negative values round towards zero.
int RoundDown(int value, int increment) { return increment > 1 ? value - value % increment : value; }
int AbsoluteFlag(bool on) { return on ? VX_AOI_ABSOLUTE : 0; }

/// The rules along one axis.
struct Axis {
    // The highest position depends on the size: in a field of 1280, a size of 640 can start no
    // further than 640. Increments count from zero, not from the minimum.
    bool Fits(int position, int size) const {
        return Allows(Range<int>{minimumSize, field, 1}, size) && size > 0 &&
               Allows(Range<int>{minimumPosition, field - size, 1}, position) &&
               size == RoundDown(size, sizeIncrement) && position == RoundDown(position, positionIncrement);
    }

    /// Keeps the same part of the scene in view when the field has changed from `before`.
    void Follow(int before, int& position, int& size) const {
        if (before == field) return;
        // The product is formed in 64 bits so that it cannot overflow an int. The division is why
        // both uses below first test that `before` is positive.
        const auto scaled = [&](int value) { return static_cast<int>(std::int64_t{value} * field / before); };
        // The cut to the field comes last, so a field smaller than the minimum size wins over that
        // minimum. When there was no field before, the AOI becomes the whole new one.
        size = before > 0 ? std::min(std::max(RoundDown(scaled(size), sizeIncrement), minimumSize), field)
                          : field;
        // This needs the new size, so it must follow the line above. When a field of 1280 becomes
        // 640, a size of 640 at 320 becomes 320 at 160.
        position = before > 0 ? Nearest(scaled(position), size) : 0;
    }

    // Moves the position only as far as the size demands. A size larger than the field gives 0,
    // and the caller has to reject it.
    int Nearest(int position, int size) const {
        return RoundDown(std::max(std::min(position, field - size), 0), positionIncrement);
    }

    // Computed when the Axis is built, so an Axis must not be kept across a change of the field.
    int field;
    int minimumSize;
    int sizeIncrement;
    int minimumPosition;
    int positionIncrement;
};

Axis Horizontal(const AreaOfInterest& aoi) {
    return {aoi.Field().width, aoi.minimumSize.width, aoi.sizeIncrement.width, aoi.minimumPosition.x,
            aoi.positionIncrement.x};
}

Axis Vertical(const AreaOfInterest& aoi) {
    return {aoi.Field().height, aoi.minimumSize.height, aoi.sizeIncrement.height, aoi.minimumPosition.y,
            aoi.positionIncrement.y};
}

std::vector<int> Run(int first, int count) {
    // A negative count gives an empty list instead of a huge allocation.
    std::vector<int> lines(std::max(count, 0));
    std::iota(lines.begin(), lines.end(), first);
    return lines;
}

const Fitted<AreaOfInterest> fitted;

}  // namespace

AreaOfInterest::AreaOfInterest(Camera& owner) : Feature(owner) {
    Trait("minimum_size", minimumSize);
    Trait("size_increment", sizeIncrement);
    Trait("minimum_position", minimumPosition);
    Trait("position_increment", positionIncrement);
    Trait("arbitrary_aoi", arbitrary_);
    Trait("fast_position", fastPosition_);
    // A parameter file replaces the saved settings. field_ is not among them, so OnLoad has to
    // bring it up to date.
    Saved("aoi", area_);
    Saved("absolute_x", absoluteX_);
    Saved("absolute_y", absoluteY_);
    Saved("auto_brightness_aoi", autoBrightness_);
    Saved("auto_white_balance_aoi", autoWhiteBalance_);
    DeclareOlderCalls();
    DeclareCommands();
}

void AreaOfInterest::DeclareCommands() {
    Reads(ImageFormat::GetArbitraryAoiSupported, arbitrary_);
    Reads(Aoi::GetRectangle, area_);
    Reads(Aoi::GetPosition, [this] {
        // The flag travels inside the coordinate, in the form that SetPosition takes back.
        return Point{area_.x | AbsoluteFlag(absoluteX_), area_.y | AbsoluteFlag(absoluteY_)};
    });
    Reads(Aoi::GetSize, [this] { return Size{area_.width, area_.height}; });
    Reads(Aoi::GetMinimumPosition, minimumPosition);
    Reads(Aoi::GetMinimumSize, minimumSize);
    Reads(Aoi::GetMaximumPosition, [this] { return MaximumPosition(); });
    Reads(Aoi::GetMaximumSize, [this] { return Field(); });
    Reads(Aoi::GetPositionIncrement, positionIncrement);
    Reads(Aoi::GetSizeIncrement, sizeIncrement);
    Reads(Aoi::GetAbsoluteX, [this] { return AbsoluteFlag(absoluteX_); });
    Reads(Aoi::GetAbsoluteY, [this] { return AbsoluteFlag(absoluteY_); });
    Reads(Aoi::GetAutoBrightness, [this] { return MeasuringArea(autoBrightness_); });
    Reads(Aoi::GetAutoWhiteBalance, [this] { return MeasuringArea(autoWhiteBalance_); });
    Reads(Aoi::GetFastPositionSupported, fastPosition_);

    Takes<Rectangle>(Aoi::SetRectangle, [this](Rectangle area) { return Set(area, VX_AOI_ABSOLUTE); });
    // The size stays. A coordinate without the bit turns absolute positioning off for its axis.
    Takes<Point>(Aoi::SetPosition, [this](Point at) {
        return Set({at.x, at.y, area_.width, area_.height}, VX_AOI_ABSOLUTE);
    });
    Takes<Rectangle>(Aoi::SetAutoBrightness,
                     [this](Rectangle area) { return SetMeasuringArea(autoBrightness_, area); });
    Takes<Rectangle>(Aoi::SetAutoWhiteBalance,
                     [this](Rectangle area) { return SetMeasuringArea(autoWhiteBalance_, area); });

    // This governs the declarations after it, so it has to stay below the commands that do not
    // depend on fast positioning.
    OfferedWhile(fastPosition_);
    Takes<Point>(Aoi::SetPositionFast, [this](Point at) {
        // Going straight to Place leaves absoluteX_ and absoluteY_ as they were, whatever bits the
        // caller passed.
        return Place({at.x & ~VX_AOI_ABSOLUTE, at.y & ~VX_AOI_ABSOLUTE, area_.width, area_.height});
    });
}

void AreaOfInterest::DeclareOlderCalls() {
    constexpr auto size = entry::vx_SetImageSize;
    On(size, [this](int width, int height) { return Resize({width, height}); });
    // The call is its own getter: a VX_GET_ value in place of the width asks for a value instead
    // of setting the size.
    Returns(size, VX_GET_WIDTH, area_.width);
    Returns(size, VX_GET_HEIGHT, area_.height);
    Returns(size, VX_GET_WIDTH_INCREMENT, sizeIncrement.width);
    Returns(size, VX_GET_HEIGHT_INCREMENT, sizeIncrement.height);
    Returns(size, VX_GET_MINIMUM_WIDTH, minimumSize.width);
    Returns(size, VX_GET_MINIMUM_HEIGHT, minimumSize.height);
    // The field is computed at each request, because other features can change it at any time.
    Returns(size, VX_GET_MAXIMUM_WIDTH, [this] { return Field().width; });
    Returns(size, VX_GET_MAXIMUM_HEIGHT, [this] { return Field().height; });

    constexpr auto position = entry::vx_SetImagePos;
    On(position, [this](int x, int y) { return Set({x, y, area_.width, area_.height}, kOlderAbsoluteBits); });
    Returns(position, VX_GET_X, area_.x);
    Returns(position, VX_GET_Y, area_.y);
    Returns(position, VX_GET_X_ABSOLUTE, [this] { return AbsoluteFlag(absoluteX_); });
    Returns(position, VX_GET_Y_ABSOLUTE, [this] { return AbsoluteFlag(absoluteY_); });
    Returns(position, VX_GET_X_INCREMENT, positionIncrement.x);
    Returns(position, VX_GET_Y_INCREMENT, positionIncrement.y);
    Returns(position, VX_GET_MINIMUM_X, minimumPosition.x);
    Returns(position, VX_GET_MINIMUM_Y, minimumPosition.y);
    Returns(position, VX_GET_MAXIMUM_X, [this] { return MaximumPosition().x; });
    Returns(position, VX_GET_MAXIMUM_Y, [this] { return MaximumPosition().y; });

    On(entry::vx_SetAOI, [this](LegacyAoi what, int* x, int* y, int* width, int* height) {
        // All four values are read before the command is looked at, so the pointers must be valid
        // for the Get commands too.
        Rectangle area{*x, *y, *width, *height};
        const Status status = Exchange(what, area);
        std::tie(*x, *y, *width, *height) = std::tie(area.x, area.y, area.width, area.height);
        return status;
    });
}

Status AreaOfInterest::Exchange(LegacyAoi what, Rectangle& area) {
    switch (what) {
        case LegacyAoi::SetImage: return Set(area, kOlderAbsoluteBits);
        case LegacyAoi::SetAutoBrightness: return SetMeasuringArea(autoBrightness_, area);
        case LegacyAoi::SetAutoWhiteBalance: return SetMeasuringArea(autoWhiteBalance_, area);
        // Gives the bare coordinates, without the absolute flags that Aoi::GetPosition adds.
        case LegacyAoi::GetImage: area = area_; break;
        case LegacyAoi::GetAutoBrightness: area = MeasuringArea(autoBrightness_); break;
        case LegacyAoi::GetAutoWhiteBalance: area = MeasuringArea(autoWhiteBalance_); break;
        default: return RESULT_NOT_SUPPORTED;
    }
    return RESULT_SUCCESS;
}

Reduction AreaOfInterest::TotalReduction() const {
    Reduction reduction;
    // Each feature multiplies its factor into the same object, so two features that halve the
    // width give 4 together.
    camera.Tell(&Feature::Reduce, reduction);
    // A factor below 1 would make the field larger than the sensor. Enlarging is left to Extend.
    return {std::max(1.0, reduction.horizontal), std::max(1.0, reduction.vertical)};
}

Size AreaOfInterest::Field() const {
    const Size sensor = camera.Get<Identity>().sensorSize;
    const Reduction reduction = TotalReduction();
    // A sensor width of 1280 reduced by 3 gives 426, which an increment of 4 rounds down to 424.
    Size field{RoundDown(static_cast<int>(sensor.width / reduction.horizontal), sizeIncrement.width),
               RoundDown(static_cast<int>(sensor.height / reduction.vertical), sizeIncrement.height)};
    // Extend runs after the rounding, so the size that a feature sets here is not rounded again.
    camera.Tell(&Feature::Extend, field);
    return field;
}

Point AreaOfInterest::MaximumPosition() const {
    const Size field = Field();
    return {field.width - area_.width, field.height - area_.height};
}

bool AreaOfInterest::Fits(const Rectangle& area) const {
    return Horizontal(*this).Fits(area.x, area.width) && Vertical(*this).Fits(area.y, area.height);
}

Status AreaOfInterest::Place(const Rectangle& area) {
    // A rectangle that does not fit leaves both area_ and field_ untouched.
    if (!Fits(area)) return RESULT_INVALID_PARAMETER;
    area_ = area;
    field_ = Field();
    return RESULT_SUCCESS;
}

Status AreaOfInterest::Set(Rectangle area, int absoluteBits) {
    const Status status = Place({area.x & ~absoluteBits, area.y & ~absoluteBits, area.width, area.height});
    if (status != RESULT_SUCCESS) return status;
    // The flags follow only once the rectangle has been accepted, so a failed call changes
    // nothing.
    absoluteX_ = (area.x & absoluteBits) != 0;
    absoluteY_ = (area.y & absoluteBits) != 0;
    return status;
}

/// The AOI gives way to the top left where it would otherwise leave the field.
Status AreaOfInterest::Resize(Size size) {
    if (size.width <= 0 || size.height <= 0) return RESULT_INVALID_PARAMETER;
    // In a field of 1280, an AOI at 800 that is widened to 640 moves back to 640. A size beyond
    // the field ends up at 0, where Place refuses it.
    return Place({Horizontal(*this).Nearest(area_.x, size.width),
                  Vertical(*this).Nearest(area_.y, size.height), size.width, size.height});
}

Status AreaOfInterest::SetMeasuringArea(Rectangle& member, const Rectangle& area) const {
    return Assign(member, area, [this](const Rectangle& given) {
        // The OR is zero only if all four numbers are. Such a rectangle skips Fits and makes
        // MeasuringArea return the AOI itself.
        return (given.x | given.y | given.width | given.height) == 0 || Fits(given);
    });
}

Readout AreaOfInterest::ReadOut() const {
    // The columns and rows to read, then an offset that repeats the AOI's position on each axis
    // with absolute positioning and is 0 on the others.
    return {Run(area_.x, area_.width),
            Run(area_.y, area_.height),
            {absoluteX_ ? area_.x : 0, absoluteY_ ? area_.y : 0}};
}

void AreaOfInterest::OnInitialise() {
    field_ = Field();
    // The whole field depends on the sensor and the other features, so it cannot be a fixed
    // default of the member.
    area_ = {0, 0, field_.width, field_.height};
}

void AreaOfInterest::OnChange() {
    // Follow compares the old field_ with the field as it is now. Updating field_ first would hide
    // the change and leave the AOI unscaled.
    Horizontal(*this).Follow(field_.width, area_.x, area_.width);
    Vertical(*this).Follow(field_.height, area_.y, area_.height);
    field_ = Field();
}

bool AreaOfInterest::OnLoad() {
    // A file that reduces the field need not name an AOI.
    const bool whole = area_.width == field_.width && area_.height == field_.height;
    // field_ still holds the size from before the load. If that was 1280 x 1024 and the file
    // halves the field without naming an AOI, area_ is still 1280 x 1024 and is scaled to 640 x
    // 512. An AOI of another size is judged as it stands.
    if (whole && !Fits(area_)) OnChange();
    // Without this, the next OnChange would rescale a loaded AOI that is already measured in the
    // new field.
    field_ = Field();
    return Fits(area_);
}

}  // namespace sim
