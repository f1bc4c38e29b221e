// The mono camera's MIM: its source, and its table of cycles.
#include "sdk/mim.h"

#include "camera/feature.h"

namespace sim {
namespace {

// The same ranges are reported by Information() and enforced by IsValid(), so callers see the
// limits that apply.
constexpr Range<double> kIntegrations{0.5, 100, 0.125};
constexpr Range<double> kPauses{0.25, 200, 0.0625};

class Mim : public Feature {
public:
    explicit Mim(Camera& owner) : Feature(owner) {
        Trait("mim_entries", entryCount_);
        Saved("mim_source", source_);

        LeavesSettingsAlone();
        Capability(VX_CAN_MIM);
        Reads(DeviceFeature::GetMimInformation, [this] { return Information(); });
        Reads(DeviceFeature::GetMimSource, source_);
        Writes(DeviceFeature::SetMimSource, source_,
               OneOf(MimSource::Off, MimSource::Software, MimSource::Gpio1, MimSource::Gpio2));
        ReadsList(DeviceFeature::GetMimCycles, [this] { return Entries(cycles_); });
        Exchanges(DeviceFeature::SetMimCycles, [this](std::span<std::byte> data) { return SetCycles(data); });
    }

    void OnInitialise() override { cycles_ = {}; }

private:
    using Table = std::array<MimCycle, kMaxMimCycles>;

    /// However many entries the camera claims, the SDK transfers no more than a Table holds.
    std::span<MimCycle> Entries(Table& table) const {
        return std::span(table).first(std::min(entryCount_, kMaxMimCycles));
    }

    MimInformation Information() const {
        // The entry count goes out as the trait states it, even above kMaxMimCycles. The cap
        // applies to the table that Entries() hands out.
        return {.integration = kIntegrations,
                .pause = kPauses,
                .cycle = {0.75, 300, 0.25},
                .triggerCycle = 12.5,
                .triggerDuration = 1.5,
                .entryCount = entryCount_};
    }

    static bool IsValid(MimCycle cycle) {
        // A pair of zeros marks an empty entry. It needs its own test, because both ranges start
        // above zero and would refuse it.
        const bool unused = cycle.first == 0 && cycle.second == 0;
        return unused || (Allows(kIntegrations, cycle.first) && Allows(kPauses, cycle.second));
    }

    Status SetCycles(std::span<const std::byte> data) {
        // The new cycles are gathered in a separate table, so refused data does not touch cycles_.
        // Entries behind the claimed count stay zero and pass as unused.
        Table table{};
        const auto room = std::as_writable_bytes(Entries(table));
        // The size must match exactly; a shorter list does not update just the first entries.
        if (data.size() != room.size()) return RESULT_INVALID_PARAMETER;
        std::copy(data.begin(), data.end(), room.begin());
        return Assign(cycles_, table,
                      [](const Table& t) { return std::all_of(t.begin(), t.end(), IsValid); });
    }

    std::uint32_t entryCount_ = 8;
    MimSource source_ = MimSource::Off;
    Table cycles_{};
};

const Fitted<Mim> fitted{Model::Mono};

}  // namespace
}  // namespace sim
