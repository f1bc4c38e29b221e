// The mono camera's sequencer. While it runs, each frame is taken with the settings of a stored set, and the
// set's path says which comes next.
#include "sdk/sequencer.h"

#include <bit>
#include <fstream>
#include <iomanip>

#include "camera/feature.h"

namespace sim {
namespace {

constexpr Range<int> kSetNumbers{0, VX_LAST_SEQUENCER_SET, 1};
constexpr char kFileHead[] = "[sequencer]";

struct Set {
    int saved = 0;
    double exposure = 0;
    SequencerGains gains{};
    Point offset{};
    SequencerPath path{};
};

/// What a configuration file holds.
struct Program {
    int start = 0;
    std::int64_t enabledFeatures = 0;
    std::array<Set, VX_LAST_SEQUENCER_SET + 1> sets{};
};

/// In the order of a file.
template <class Visit>
void ForEachNumber(Program& program, Visit visit) {
    visit(program.start);
    visit(program.enabledFeatures);
    for (Set& set : program.sets) {
        for (int* word : {&set.saved, &set.path.index, &set.path.nextSet, &set.path.triggerSource}) {
            visit(*word);
        }
        visit(set.exposure);
        for (int& gain : set.gains) visit(gain);
        visit(set.offset.x);
        visit(set.offset.y);
    }
}

bool IsValid(const SequencerPath& path) {
    return Allows(Range<int>{0, VX_LAST_SEQUENCER_PATH, 1}, path.index) &&
           Allows(kSetNumbers, path.nextSet) &&
           Allows(OneOf(VX_SEQUENCER_TRIGGER_OFF, VX_SEQUENCER_TRIGGER_FRAME_END), path.triggerSource) &&
           path.reserved == 0;
}

bool IsValid(const Program& program) {
    return Allows(kSetNumbers, program.start) &&
           std::all_of(program.sets.begin(), program.sets.end(),
                       [](const Set& set) { return IsValid(set.path); });
}

Status Save(Program& program, const std::string& name) {
    std::ofstream file(name);
    file << kFileHead << std::setprecision(std::numeric_limits<double>::max_digits10);
    ForEachNumber(program, [&](auto number) { file << ' ' << number; });
    return file.flush() ? RESULT_SUCCESS : RESULT_FAILURE;
}

Status Load(Program& program, const std::string& name) {
    std::ifstream file(name);
    if (!file) return RESULT_FAILURE;
    std::string head;
    Program loaded;
    file >> head;
    ForEachNumber(loaded, [&](auto& number) { file >> number; });
    if (!file || head != kFileHead || !IsValid(loaded)) return RESULT_FILE_REJECTED;
    program = loaded;
    return RESULT_SUCCESS;
}

/// Answers a value for which the caller must have made exactly enough room.
template <class T>
Status Put(std::span<std::byte> room, const T& value) {
    if (room.size() != sizeof(T)) return RESULT_INVALID_PARAMETER;
    std::memcpy(room.data(), &value, sizeof(T));
    return RESULT_SUCCESS;
}

class Stepper : public Feature {
public:
    explicit Stepper(Camera& owner) : Feature(owner), present_(camera.model == Model::Mono) {
        Trait("has_sequencer", present_);
        Trait("sequencer_features", supported_);
        Setting("sequencer_running", running_);
        Setting("sequencer_configuring", configuring_);
        Setting("sequencer_start", program_.start);
        Setting("sequencer_feature", feature_);

        LeavesSettingsAlone();
        Reads(Sequencer::GetSupported, present_);
        OfferedWhile(present_);
        DeclareProgram();
        DeclareSets();
        DeclareFeatures();
    }

    void OnInitialise() override { Reset(); }

    void OnFrame(Frame&) override {
        if (!running_ || configuring_) return;
        const Set& set = program_.sets[next_];
        if (set.saved) Apply(set);
        if (set.path.triggerSource == VX_SEQUENCER_TRIGGER_FRAME_END) next_ = set.path.nextSet;
    }

private:
    void DeclareProgram() {
        Reads(Sequencer::GetModeEnabled, running_);
        Takes<int>(Sequencer::SetModeEnabled, [this](int on) {
            next_ = program_.start;
            return Assign(running_, on, kSwitch);
        });
        Reads(Sequencer::GetConfigurationEnabled, configuring_);
        Writes(Sequencer::SetConfigurationEnabled, configuring_, kSwitch);
        Does(Sequencer::Reset, [this] { return Reset(); });
        TakesFile(Sequencer::LoadConfiguration, Load);
        TakesFile(Sequencer::SaveConfiguration, Save);
    }

    void DeclareSets() {
        Reads(Sequencer::GetStart, program_.start);
        Writes(Sequencer::SetStart, program_.start, kSetNumbers);
        Reads(Sequencer::GetSelectedSet, selected_);
        Writes(Sequencer::SelectSet, selected_, kSetNumbers);
        Reads(Sequencer::GetPath, [this] { return Selected().path; });
        Takes<SequencerPath>(Sequencer::SetPath, [this](const SequencerPath& path) {
            return Assign(Selected().path, path, [](const SequencerPath& given) { return IsValid(given); });
        });
        Does(Sequencer::SaveSet, [this] { return SaveSet(); });
    }

    void DeclareFeatures() {
        Reads(Sequencer::GetSupportedFeatures, supported_);
        Writes(Sequencer::SelectFeature, feature_, [this](std::int64_t feature) {
            return (feature & supported_) && std::has_single_bit(static_cast<std::uint64_t>(feature));
        });
        Exchanges(Sequencer::GetSelectedFeature, [this](std::span<std::byte> room) {
            return room.size() == sizeof(int) ? Put(room, static_cast<int>(feature_)) : Put(room, feature_);
        });
        Reads(Sequencer::GetFeatureEnabled, [this] { return (program_.enabledFeatures & feature_) != 0; });
        Takes<int>(Sequencer::SetFeatureEnabled, [this](int on) {
            const std::int64_t others = program_.enabledFeatures & ~feature_;
            if (Allows(kSwitch, on)) program_.enabledFeatures = on ? others | feature_ : others;
            return SuccessIf(Allows(kSwitch, on));
        });
        Exchanges(Sequencer::GetFeatureValue, [this](std::span<std::byte> room) { return PutValue(room); });
    }

    /// The name is wide and terminated, and the call gives no size for it.
    void TakesFile(Sequencer command, Status (*serve)(Program&, const std::string&)) {
        Exchanges(command, [this, serve](std::span<std::byte> name) -> Status {
            if (!name.data() || !name.empty()) return RESULT_INVALID_PARAMETER;
            return serve(program_, Narrowed(reinterpret_cast<const wchar_t*>(name.data())));
        });
    }

    Set& Selected() { return program_.sets[selected_]; }

    Status Reset() {
        program_ = {};
        selected_ = next_ = 0;
        return RESULT_SUCCESS;
    }

    // Settings pass through the camera's own calls, and so meet the same checks as a user's.

    template <class... Parameters, class First, class... Rest>
    Status Call(Entry<Status(Parameters...)> entry, First first, Rest... rest) {
        const std::tuple<Parameters...> arguments{first, rest...};
        return camera.Serve(entry.function, static_cast<int>(first), &arguments);
    }

    template <class Command, class T>
    T Exchange(Command command, T value) {
        Call(entry::Of(command), command, &value, static_cast<int>(sizeof value));
        return value;
    }

    Status SaveSet() {
        if (!configuring_) return RESULT_NOT_AVAILABLE;
        Set& set = Selected();
        set.saved = 1;
        set.exposure = Exchange(Exposure::GetTime, 0.0);
        int query = VX_GET_CURRENT;  // Of the master gain. Those of red, green and blue follow.
        for (int& gain : set.gains) gain = Call(entry::vx_SetHardwareGain, query++, 0, 0, 0);
        const auto area = Exchange(Aoi::GetRectangle, Rectangle{});
        set.offset = {area.x, area.y};
        return RESULT_SUCCESS;
    }

    void Apply(const Set& set) {
        const std::int64_t enabled = program_.enabledFeatures;
        if (enabled & VX_SEQUENCER_EXPOSURE) Exchange(Exposure::SetTime, set.exposure);
        if (enabled & VX_SEQUENCER_GAIN) {
            Call(entry::vx_SetHardwareGain, set.gains[0], set.gains[1], set.gains[2], set.gains[3]);
        }

        auto position = Exchange(Aoi::GetPosition, Point{});
        if (enabled & VX_SEQUENCER_AOI_OFFSET_X) position.x = set.offset.x;
        if (enabled & VX_SEQUENCER_AOI_OFFSET_Y) position.y = set.offset.y;
        Exchange(Aoi::SetPosition, position);
    }

    Status PutValue(std::span<std::byte> room) {
        const Set& set = Selected();
        switch (feature_) {
            case VX_SEQUENCER_EXPOSURE: return Put(room, set.exposure);
            case VX_SEQUENCER_GAIN: return Put(room, set.gains);
            case VX_SEQUENCER_AOI_OFFSET_X: return Put(room, set.offset.x);
            case VX_SEQUENCER_AOI_OFFSET_Y: return Put(room, set.offset.y);
            default: return RESULT_INVALID_PARAMETER;
        }
    }

    bool present_;
    std::int64_t supported_ =
        VX_SEQUENCER_EXPOSURE | VX_SEQUENCER_GAIN | VX_SEQUENCER_AOI_OFFSET_X | VX_SEQUENCER_AOI_OFFSET_Y;
    bool running_ = false;
    bool configuring_ = false;
    Program program_;
    int selected_ = 0;
    int next_ = 0;
    std::int64_t feature_ = VX_SEQUENCER_EXPOSURE;
};

const Fitted<Stepper> fitted;

}  // namespace
}  // namespace sim
