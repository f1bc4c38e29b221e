// Several regions read out into one image. The image holds every column and every row that a region covers,
// and the AOI reports its size. Setting another AOI ends this.
#include <set>

#include "camera/features/area_of_interest.h"
#include "sdk/geometry.h"

namespace sim {
namespace {

// An empty state_.regions means that the feature is off. Axes, row axes and lists are all turned
// into regions and go through Apply(), which moves the AOI and then replaces the whole state.
class MultiRoi : public Feature {
public:
    explicit MultiRoi(Camera& owner)
        : Feature(owner), mode_(camera.model == Model::Mono ? MultiRoiMode::Axes : MultiRoiMode::None) {
        Trait("multi_roi_mode", mode_);
        Trait("multi_roi_list_size", listSize_);
        Reads(Aoi::GetMultiRoiMode, mode_);
        Reads(Aoi::GetMultiRoiListSize, listSize_);

        // Each condition stands before the commands that belong to it, so a command that moves to
        // another place in this list gets another condition.
        OfferedWhile([this] { return mode_ != MultiRoiMode::None || listSize_ > 0; });
        Does(Aoi::DisableMultiRoi, [this] { return Disable(); });

        OfferedWhile([this] { return mode_ != MultiRoiMode::None; });
        Reads(Aoi::GetMultiRoiAxes, state_.axes);

        OfferedWhile([this] { return mode_ == MultiRoiMode::Axes; });
        Takes<MultiRoiAxes>(Aoi::SetMultiRoiAxes, [this](const MultiRoiAxes& axes) { return SetAxes(axes); });

        OfferedWhile([this] { return mode_ == MultiRoiMode::RowAxes; });
        Reads(Aoi::GetMultiRoiRowAxes, state_.rowAxes);
        Takes<MultiRoiRowAxes>(Aoi::SetMultiRoiRowAxes,
                               [this](const auto& axes) { return SetRowAxes(axes); });
        Does(Aoi::DisableRowMultiRoi, [this] { return Disable(); });

        OfferedWhile([this] { return mode_ == MultiRoiMode::None && listSize_ > 0; });
        ServesList(Aoi::SetMultiRoiList, [this](List list) { return Apply({.regions = RegionsOf(list)}); });
        LeavesSettingsAlone();
        // Uses the same test as Apply() but moves nothing, so a list can be tried without changing
        // the image.
        ServesList(Aoi::CheckMultiRoiList,
                   [this](List list) { return SuccessIf(AreValid(RegionsOf(list))); });
        ServesList(Aoi::GetMultiRoiList, [this](List list) { return Report(list); });
    }

    void OnInitialise() override { state_ = {}; }

    void OnChange() override {
        if (state_.regions.empty()) return;
        // The regions hold only while the AOI is still the one that Apply() placed. If it differs,
        // or a region no longer fits, the whole state is dropped, axes included.
        if (BytesOf(aoi().rectangle()) != BytesOf(state_.area) || !AreValid(state_.regions)) state_ = {};
    }

    void Select(Readout& readout) const override {
        if (state_.regions.empty()) return;
        // Columns and rows are chosen independently, so the image is their full grid. Two regions
        // that lie diagonally also bring in the two blocks that neither of them covers.
        readout.columns = Covered(state_.regions, &Rectangle::x, &Rectangle::width);
        readout.rows = Covered(state_.regions, &Rectangle::y, &Rectangle::height);
    }

private:
    using List = std::span<MultiRoiEntry>;
    using Regions = std::vector<Rectangle>;

    struct State {
        Regions regions;
        MultiRoiAxes axes{};
        MultiRoiRowAxes rowAxes{};
        Rectangle area{};
    };

    AreaOfInterest& aoi() const { return camera.Get<AreaOfInterest>(); }

    template <class Serve>
    void ServesList(Aoi command, Serve serve) {
        Exchanges(command, [this, serve](std::span<std::byte> data) -> Status {
            MultiRoiListHead head{};
            // The size is checked before the head is copied out, and it must include the room for
            // all listSize_ entries, although these are reached through the pointer in the head.
            if (data.size() != sizeof head + listSize_ * sizeof(MultiRoiEntry)) {
                return RESULT_INVALID_PARAMETER;
            }
            std::memcpy(&head, data.data(), sizeof head);
            if (head.count != listSize_ || !head.entries) return RESULT_INVALID_PARAMETER;
            return serve(List(head.entries, head.count));
        });
    }

    static Regions RegionsOf(List list) {
        Regions regions;
        for (const MultiRoiEntry& entry : list) {
            // Entries with other flags are skipped. If none is left, the empty result fails in
            // AreValid().
            if (entry.flags == VX_ROI_SET_BY_USER) regions.push_back(entry.area);
        }
        return regions;
    }

    static std::vector<int> Covered(const Regions& regions, int Rectangle::*start, int Rectangle::*size) {
        // The set sorts the lines and drops duplicates, so overlapping regions read a shared line
        // once: starts 10 and 12 with size 4 cover 10 to 15, six lines and not eight.
        std::set<int> lines;
        for (const Rectangle& region : regions) {
            for (int i = 0; i < region.*size; ++i) lines.insert(region.*start + i);
        }
        return {lines.begin(), lines.end()};
    }

    static bool AreRising(std::span<const int> axes) {
        // Once the first value is not negative and the rest do not fall, no band has a negative
        // size. Equal neighbours pass here, and Fits() judges the empty band.
        return axes.empty() || (axes.front() >= 0 && std::is_sorted(axes.begin(), axes.end()));
    }

    bool AreValid(const Regions& regions) const {
        const auto fits = [this](const Rectangle& region) { return aoi().Fits(region); };
        // all_of is true for an empty list, so having no regions must be refused separately.
        return !regions.empty() && std::all_of(regions.begin(), regions.end(), fits);
    }

    Status Apply(State wanted) {
        if (!AreValid(wanted.regions)) return RESULT_INVALID_PARAMETER;
        const auto columns = Covered(wanted.regions, &Rectangle::x, &Rectangle::width);
        const auto rows = Covered(wanted.regions, &Rectangle::y, &Rectangle::height);
        // The area starts at the first covered line, but its size counts covered lines and not the
        // span. Columns 0 to 3 and 8 to 11 give a width of 8, not 12.
        wanted.area = {columns.front(), rows.front(), static_cast<int>(columns.size()),
                       static_cast<int>(rows.size())};
        const Status status = aoi().Place(wanted.area);
        // The state is replaced only after the AOI was accepted, so a refused one does not install
        // the new regions.
        if (status == RESULT_SUCCESS) state_ = std::move(wanted);
        return status;
    }

    /// Each pair of axes is the first line of a band and the one behind its last.
    Status SetAxes(const MultiRoiAxes& axes) {
        // The first four values are the columns and the last four the rows. Each group must rise
        // by itself.
        if (!AreRising(std::span(axes).first<4>()) || !AreRising(std::span(axes).last<4>())) {
            return RESULT_INVALID_PARAMETER;
        }
        const auto [x0, x1, x2, x3, y0, y1, y2, y3] = axes;
        // With columns 0, 100, 200, 300 and rows 0, 50, 80, 100 the regions are 100 by 50 at (0,
        // 0) and 100 by 20 at (200, 80).
        return Apply({.regions = {{x0, y0, x1 - x0, y1 - y0}, {x2, y2, x3 - x2, y3 - y2}}, .axes = axes});
    }

    /// Pairs of zeros at the end are not in use.
    Status SetRowAxes(const MultiRoiRowAxes& axes) {
        std::span<const int> used = axes;
        // The bitwise or is zero only when both values are. Values ending in 10, 20, 0, 0 keep the
        // pair 10, 20. If all are zero nothing remains, and Apply() refuses the empty list.
        while (!used.empty() && (used.back() | used[used.size() - 2]) == 0) {
            used = used.first(used.size() - 2);
        }
        if (!AreRising(used)) return RESULT_INVALID_PARAMETER;
        const Rectangle& area = aoi().rectangle();
        State wanted{.rowAxes = axes};
        for (std::size_t i = 0; i < used.size(); i += 2) {
            // The bands take their columns from the current AOI, but their rows count from the top
            // of the field and not from the top of the AOI.
            wanted.regions.push_back({area.x, used[i], area.width, used[i + 1] - used[i]});
        }
        return Apply(std::move(wanted));
    }

    Status Report(List list) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Every entry is overwritten, so nothing that the caller left in the list survives.
            list[i] = i < state_.regions.size() ? MultiRoiEntry{state_.regions[i], VX_ROI_SET_BY_USER}
                                                : MultiRoiEntry{.flags = VX_ROI_UNUSED};
        }
        // Without regions the first entry reports the plain AOI, marked as the camera's own
        // choice. The list has an entry here, as the command is offered only for a positive list
        // size.
        if (state_.regions.empty()) list.front() = {aoi().rectangle(), VX_ROI_SET_BY_CAMERA};
        return RESULT_SUCCESS;
    }

    Status Disable() {
        // The state goes first, so the regions are already gone when the AOI changes, and they
        // stay gone even if Place() fails.
        state_ = {};
        const Size field = aoi().Field();
        return aoi().Place({0, 0, field.width, field.height});
    }

    MultiRoiMode mode_;
    int listSize_ = 8;
    State state_;
};

const Fitted<MultiRoi> fitted;

}  // namespace
}  // namespace sim
