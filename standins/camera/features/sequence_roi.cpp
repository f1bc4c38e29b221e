// Sequence ROIs: from frame to frame the camera moves the AOI through up to four positions. A ROI's other
// settings are only kept.
#include <bit>
#include <utility>

#include "camera/features/area_of_interest.h"
#include "sdk/geometry.h"

namespace sim {
namespace {

class SequenceRois : public Feature {
public:
    explicit SequenceRois(Camera& owner) : Feature(owner) {
        Trait("sequence_rois_supported", supported_);
        Setting("sequence_rois_enabled", enabled_);
        Reads(Aoi::GetSequenceRoisSupported, supported_);

        OfferedWhile(supported_);
        Reads(Aoi::GetSequenceRoisEnabled, enabled_);
        Takes<int>(Aoi::SetSequenceRoisEnabled, [this](int rois) {
            next_ = repeated_ = 0;
            return Assign(enabled_, rois,
                          OneOf(VX_ROI_1, VX_ROI_2, VX_ROI_2 | VX_ROI_3, VX_ALL_SEQUENCE_ROIS));
        });
        Fills<SequenceRoiRecord>(Aoi::GetSequenceRoi, [this](SequenceRoiRecord& record) {
            if (!Has(record.roi)) return RESULT_INVALID_PARAMETER;
            record = records_[IndexOf(record.roi)];
            return RESULT_SUCCESS;
        });
        Takes<SequenceRoiRecord>(Aoi::SetSequenceRoi, [this](const SequenceRoiRecord& record) {
            if (record.roi == VX_ROI_1 || !Has(record.roi) || !IsValid(record)) {
                return RESULT_INVALID_PARAMETER;
            }
            records_[IndexOf(record.roi)] = record;
            return RESULT_SUCCESS;
        });
    }

    void OnInitialise() override {
        shown_ = next_ = repeated_ = 0;
        for (const SequenceRoi roi : {VX_ROI_1, VX_ROI_2, VX_ROI_3, VX_ROI_4}) {
            records_[IndexOf(roi)] = {.roi = roi, .repetitions = 1, .exposure = 10, .scalerFactor = 1};
        }
    }

    void OnFrame(Frame&) override {
        if (std::exchange(shown_, next_) != next_) camera.Changed();
        if (++repeated_ < records_[shown_].repetitions) return;
        repeated_ = 0;
        next_ = shown_ < IndexOf(enabled_ & VX_ALL_SEQUENCE_ROIS) ? shown_ + 1 : 0;
    }

    void Select(Readout& readout) const override {
        if (shown_ == 0) return;
        const Rectangle& area = camera.Get<AreaOfInterest>().rectangle();
        for (int& column : readout.columns) column += records_[shown_].x - area.x;
        for (int& row : readout.rows) row += records_[shown_].y - area.y;
    }

private:
    static int IndexOf(int roi) { return static_cast<int>(std::bit_width(static_cast<unsigned>(roi))); }

    bool Has(SequenceRoi roi) const {
        return Allows(OneOf(VX_ROI_1, VX_ROI_2, VX_ROI_3, VX_ROI_4), roi) && Allows(Bits{supported_}, roi);
    }

    bool IsValid(const SequenceRoiRecord& record) const {
        const AreaOfInterest& aoi = camera.Get<AreaOfInterest>();
        return record.repetitions >= 1 && record.exposure > 0 && record.scalerFactor >= 1 &&
               aoi.Fits({record.x, record.y, aoi.rectangle().width, aoi.rectangle().height});
    }

    int supported_ = VX_ALL_SEQUENCE_ROIS;
    int enabled_ = VX_ROI_1;
    std::array<SequenceRoiRecord, 4> records_{};
    int shown_ = 0;
    int next_ = 0;
    int repeated_ = 0;
};

const Fitted<SequenceRois> fitted{Model::Mono};

}  // namespace
}  // namespace sim
