// Images that are built from a few rows of the sensor: vertical ROI merge, and the row of a line scan.
#include "camera/features/area_of_interest.h"
#include "camera/features/identity.h"
#include "sdk/geometry.h"

namespace sim {
namespace {

using enum DeviceFeature;

/// Stacks strips from one position, or in turn from two, into a field that is higher than the sensor.
class RoiMerge : public Feature {
public:
    // Offers(), Positions() and Heights() are called afresh on each request, because their answers
    // depend on the sensor, the supported modes and the current AOI.
    explicit RoiMerge(Camera& owner) : Feature(owner) {
        Trait("merge_modes", supported_);
        Trait("merge_field_height", fieldHeight_);
        Saved("merge_mode", mode_);
        Saved("merge_position", position_);
        Saved("merge_position_2", secondPosition_);
        Saved("merge_height", height_);

        OfferedWhile(supported_);
        Reads(GetMergeModes, supported_);
        Reads(GetMergeMode, mode_);
        Writes(SetMergeMode, mode_, [this](MergeMode mode) { return Offers(mode); });

        const auto positions = [this] { return Positions(); };
        Reads(GetMergePosition, position_);
        Reads(GetMergePositionRange, positions);
        Reads(GetMergePositionDefault, kDefaultPosition);
        Writes(SetMergePosition, position_, positions);
        Reads(GetSecondMergePosition, secondPosition_);
        Reads(GetSecondMergePositionRange, positions);
        Reads(GetSecondMergePositionDefault, kUnused);
        Writes(SetSecondMergePosition, secondPosition_, positions);

        Reads(GetMergeHeight, height_);
        // The count and the list both come from Heights(), so they agree with each other and with
        // what SetMergeHeight accepts for the same AOI.
        Reads(GetMergeHeightCount, [this] { return static_cast<int>(Heights().values.size()); });
        ReadsList(GetMergeHeights, [this] { return Heights().values; });
        Writes(SetMergeHeight, height_, [this] { return Heights(); });
    }

    bool OnLoad() override {
        // Runs after all values of a parameter file are written, since the checks span several
        // settings. Select divides by height_, so zero or a negative height is refused here.
        return Offers(mode_) && height_ > 0 && Allows(Positions(), secondPosition_) &&
               Allows(Positions(), position_);
    }

    void Extend(Size& field) const override {
        // Lets the AOI grow beyond the sensor. Select then maps each of those extra rows back to a
        // row near a strip position.
        if (mode_ != MergeMode::Off) field.height = fieldHeight_;
    }

    void Select(Readout& readout) const override {
        if (mode_ == MergeMode::Off || height_ <= 0) return;
        for (int& row : readout.rows) {
            // With height 4 and positions 100 and 200, rows 0 to 3 read 100 to 103, rows 4 to 7
            // read 200 to 203, and row 8 is back at 100. If the second position is 0, all strips
            // come from the first.
            const bool second = secondPosition_ != kUnused && row / height_ % 2 == 1;
            row = (second ? secondPosition_ : position_) + row % height_;
        }
    }

private:
    static constexpr int kDefaultPosition = 0;
    static constexpr int kUnused = 0;

    bool Offers(MergeMode mode) const {
        const bool merging =
            std::find(kMergingModes.begin(), kMergingModes.end(), mode) != kMergingModes.end();
        return merging ? (supported_ & CapabilityFor(mode)) != 0 : mode == MergeMode::Off;
    }

    // Strips start on even rows, and two rows must remain below the start: a sensor of 480 rows
    // allows 0 to 478.
    Range<int> Positions() const { return {0, camera.Get<Identity>().sensorSize.height - 2, 2}; }

    /// The strips must fill the image.
    OneOf Heights() const {
        OneOf heights(2, 4, 8, 16);
        const int image = camera.Get<AreaOfInterest>().rectangle().height;
        // An image of 120 rows keeps 2, 4 and 8 but drops 16, which leaves a remainder of 8. An
        // odd height leaves the list empty.
        std::erase_if(heights.values, [image](int height) { return image % height != 0; });
        return heights;
    }

    int supported_ = VX_CAN_MERGE_FREERUN | VX_CAN_MERGE_BY_SOFTWARE | VX_CAN_MERGE_BY_HARDWARE;
    int fieldHeight_ = 960;
    MergeMode mode_ = MergeMode::Off;
    int position_ = kDefaultPosition;
    int secondPosition_ = kUnused;
    int height_ = 2;
};

class LinescanRow : public Feature {
public:
    explicit LinescanRow(Camera& owner) : Feature(owner) {
        Saved("linescan_row", row_);
        Capability(VX_CAN_LINESCAN_ROW);
        Reads(GetLinescanRow, row_);
        Writes(SetLinescanRow, row_, [this] {
            return Range<int>{0, camera.Get<Identity>().sensorSize.height - 1, 1};
        });
    }

    /// The mode is one of the shutter's.
    void Select(Readout& readout) const override {
        // A camera without this setting counts as having line scan off, and the rows stay as they
        // were.
        if (camera.Read("linescan_mode").value_or(0.0) == Value(0.0)) return;
        // The number of rows stays the same, so the image keeps its size while every row shows the
        // same sensor row.
        std::fill(readout.rows.begin(), readout.rows.end(), row_);
    }

private:
    int row_ = 240;
};

const Fitted<RoiMerge> merge{Model::Mono};
const Fitted<LinescanRow> linescan{Model::Mono};

}  // namespace
}  // namespace sim
