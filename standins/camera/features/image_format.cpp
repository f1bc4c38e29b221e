// The sensor's scaler, predefined image formats, zoom and mirroring.
#include "camera/features/area_of_interest.h"
#include "camera/features/identity.h"
#include "sdk/geometry.h"

namespace sim {
namespace {

class Scaler : public Feature {
public:
    explicit Scaler(Camera& owner) : Feature(owner) {
        Trait("scaler_modes", supported_);
        Saved("scaler_mode", mode_);
        Saved("scaler_factor", factor_);
        // Mode and factor are checked together before either is stored, so a refused call leaves
        // the old pair in place. A camera without any scaler answers RESULT_NOT_SUPPORTED whatever
        // the arguments are.
        On(entry::vx_SetSensorScaler, [this](int mode, double factor) -> Status {
            if (supported_ == 0) return RESULT_NOT_SUPPORTED;
            if (!IsValid(mode, factor)) return RESULT_INVALID_PARAMETER;
            mode_ = mode;
            factor_ = factor;
            return RESULT_SUCCESS;
        });

        LeavesSettingsAlone();
        On(entry::vx_GetSensorScalerInfo, [this](ScalerRecord* record, int) {
            *record = {.mode = mode_,
                       .increment = kFactors.increment,
                       .minimum = kFactors.minimum,
                       .maximum = kFactors.maximum,
                       .factor = factor_,
                       .supportedModes = supported_};
            return RESULT_SUCCESS;
        });
    }

    // Holds a loaded pair to the same test as one that comes through vx_SetSensorScaler.
    bool OnLoad() override { return IsValid(mode_, factor_); }

    // Multiplies instead of assigning, so the scaler adds to a reduction that is already there: a
    // factor of 2 on a reduction of 2 makes 4. While the mode is off, the stored factor has no
    // effect.
    void Reduce(Reduction& reduction) const override {
        if (mode_ == VX_SCALER_OFF) return;
        reduction.horizontal *= factor_;
        reduction.vertical *= factor_;
    }

private:
    static constexpr Range<double> kFactors{1, 4, 0.25};

    /// A mode is a code, not a set of the capability's bits.
    bool IsValid(int mode, double factor) const {
        // The factor must be in range even for VX_SCALER_OFF, so a call that switches the scaler
        // off with a factor of 0 is refused.
        if (!Allows(kFactors, factor)) return false;
        switch (mode) {
            case VX_SCALER_OFF: return true;
            case VX_SCALER_ON: return (supported_ & VX_CAN_SCALE) != 0;
            case VX_SCALER_ANTIALIASING: return (supported_ & VX_CAN_SCALE_ANTIALIASED) != 0;
            default: return false;
        }
    }

    // With no bit set, setting the scaler is not supported at all. With one bit missing, only the
    // mode that needs it is an invalid parameter.
    int supported_ = VX_CAN_SCALE | VX_CAN_SCALE_ANTIALIASED;
    int mode_ = VX_SCALER_OFF;
    double factor_ = 1;
};

/// The whole sensor, and four ways to halve it.
class Formats : public Feature {
public:
    explicit Formats(Camera& owner) : Feature(owner) {
        Trait("format_names", names_);
        Takes<int>(ImageFormat::Set, [this](int id) { return Choose(id); });
        LeavesSettingsAlone();
        Reads(ImageFormat::GetCount, kCount);
        Exchanges(ImageFormat::GetList, [this](std::span<std::byte> data) { return Report(data); });
    }

private:
    static constexpr int kCount = 5;
    using List = std::array<ImageFormatEntry, kCount>;

    // Worked out at each call because the sizes follow the sensor's. On a sensor of 640 by 480,
    // format 2 is the middle 320 by 240 at 160, 120, while formats 3 to 5 cover the whole sensor
    // with half the lines and columns.
    List Entries() const {
        // Relies on the second entry of kResolutionFactors being the factor two, since the formats
        // that use it halve both sides.
        constexpr int kTwoByTwo = kResolutionFactors[1].horizontal | kResolutionFactors[1].vertical;
        const auto [width, height] = camera.Get<Identity>().sensorSize;
        List list{{
            {.id = 1, .width = width, .height = height},
            {.id = 2, .width = width / 2, .height = height / 2, .x = width / 4, .y = height / 4},
            {.id = 3, .width = width / 2, .height = height / 2, .binning = kTwoByTwo},
            {.id = 4, .width = width / 2, .height = height / 2, .subsampling = kTwoByTwo},
            {.id = 5, .width = width / 2, .height = height / 2, .scalerFactor = 2},
        }};
        for (int i = 0; i < kCount; ++i) names_[i].copy(list[i].name, sizeof list[i].name);
        return list;
    }

    // The caller's data is a head followed directly by the entries. The caller fills in the head,
    // which must state the entry size and count used here. It is only read, and just the entries
    // behind it are written.
    Status Report(std::span<std::byte> data) const {
        ImageFormatListHead head{};
        // The size is checked first, because both copies below rely on it. It must match exactly;
        // a larger buffer is refused too.
        if (data.size() != sizeof head + sizeof(List)) return RESULT_INVALID_PARAMETER;
        std::memcpy(&head, data.data(), sizeof head);
        if (head.entrySize != sizeof(ImageFormatEntry) || head.count != kCount) {
            return RESULT_INVALID_PARAMETER;
        }
        // The temporary list lives until the end of this statement, so its data is still there
        // while it is copied.
        std::memcpy(data.data() + sizeof head, Entries().data(), sizeof(List));
        return RESULT_SUCCESS;
    }

    // Writes every reduction, including those the format does not use, so that nothing is left
    // over from an earlier format. Choosing 4 after 3 sets binning back to 0.
    Status Choose(int id) {
        if (!Allows(Range<int>{1, kCount, 1}, id)) return RESULT_INVALID_PARAMETER;
        const ImageFormatEntry format = Entries()[id - 1];
        // The settings belong to other features and are reached by the names under which those
        // saved them. A scalerFactor of 0 means no scaler; it is written as 1, the smallest factor
        // that kFactors has.
        const auto set = [this](const char* name, double value) { camera.Write(name, value); };
        set("binning", format.binning);
        set("subsampling", format.subsampling);
        set("scaler_mode", format.scalerFactor == 0 ? VX_SCALER_OFF : VX_SCALER_ON);
        set("scaler_factor", std::max(format.scalerFactor, 1.0));
        // The area comes last, when the reductions are set, because its sides are those of the
        // reduced picture: format 3 asks for 320 by 240 of a binned 640 by 480 sensor. Its status
        // is the result of the whole choice.
        return camera.Get<AreaOfInterest>().Place({format.x, format.y, format.width, format.height});
    }

    std::array<std::string, kCount> names_{"Full", "Centre", "Binned", "Subsampled", "Scaled"};
};

/// Magnifies the middle of the picture.
class DigitalZoom : public Feature {
public:
    explicit DigitalZoom(Camera& owner) : Feature(owner) {
        Trait("zoom_supported", supported_);
        Saved("zoom", zoom_);
        Reads(Zoom::GetSupported, supported_);

        OfferedWhile(supported_);
        Reads(Zoom::GetStepCount, static_cast<int>(kSteps.size()));
        ReadsList(Zoom::GetSteps, kSteps);
        Reads(Zoom::GetRange, kRange);
        Reads(Zoom::GetDefault, kRange.minimum);
        Reads(Zoom::Get, zoom_);
        // Set takes values between the listed steps as well: 3 is in kRange though not in kSteps.
        Writes(Zoom::Set, zoom_, kRange);
    }

    bool OnLoad() override { return Allows(kRange, zoom_); }

    // Columns and rows get the same zoom, which keeps the proportions.
    void Transform(Readout& readout) const override {
        Magnify(readout.columns);
        Magnify(readout.rows);
    }

private:
    static constexpr Range<double> kRange{1, 8, 0.001};
    static constexpr std::array<double, 4> kSteps{1, 2, 4, 8};

    void Magnify(std::vector<int>& lines) const {
        // Put as a negation so that a zoom that is not a number also leaves the lines alone.
        if (!(zoom_ > 1)) return;
        const std::vector<int> before = lines;
        const double middle = static_cast<double>(lines.size()) / 2;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i] = before[static_cast<std::size_t>(middle + (static_cast<double>(i) - middle) / zoom_)];
        }
    }

    int supported_ = 1;
    double zoom_ = 1;
};

class Mirror : public Feature {
public:
    explicit Mirror(Camera& owner) : Feature(owner) {
        Saved("mirror", effects_);
        Returns(entry::vx_SetRopEffect, VX_GET_CURRENT, effects_);
        On(entry::vx_SetRopEffect, [this](int effect, int enable, int) {
            if (!Allows(OneOf(VX_MIRROR_LEFT_RIGHT, VX_MIRROR_TOP_BOTTOM), effect) ||
                !Allows(kSwitch, enable)) {
                return RESULT_INVALID_PARAMETER;
            }
            // Each call changes one direction and leaves the other, so both can be on together.
            effects_ = enable ? effects_ | effect : effects_ & ~effect;
            return RESULT_SUCCESS;
        });
    }

    // Reverses the lists of lines to be read, not pixels, so the picture is already mirrored when
    // it is taken. Both directions together turn it by 180 degrees.
    void Transform(Readout& readout) const override {
        if (effects_ & VX_MIRROR_LEFT_RIGHT) std::reverse(readout.columns.begin(), readout.columns.end());
        if (effects_ & VX_MIRROR_TOP_BOTTOM) std::reverse(readout.rows.begin(), readout.rows.end());
    }

private:
    int effects_ = 0;
};

const Fitted<Scaler> scaler;
const Fitted<Formats> formats;
const Fitted<DigitalZoom> zoom{Model::Color};
const Fitted<Mirror> mirror;

}  // namespace
}  // namespace sim
