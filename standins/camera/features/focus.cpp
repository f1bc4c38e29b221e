// The colour camera's lens. Away from the position at which the conveyor is sharp, the picture blurs.
#include "sdk/focus.h"

#include <cstdlib>

#include "camera/feature.h"

namespace sim {
namespace {

// Keeps the lens position and whether focus is manual or automatic, and turns the distance from
// the sharp position into a sideways blur. The focus commands change state and position together
// through Enter, while SetManualValue moves the position alone. Process reads only the position,
// so the state matters to the picture just through where it has put the lens.
constexpr int kSharpPosition = 500;
constexpr int kPositionsPerPixelOfBlur = 50;

Pixel Mean(Pixel left, Pixel right) {
    // The sum is formed in int, so two full values of 65535 add up to 131070 and halve correctly
    // instead of wrapping in 16 bits.
    const auto mean = [](int a, int b) { return static_cast<std::uint16_t>((a + b) / 2); };
    return {mean(left.red, right.red), mean(left.green, right.green), mean(left.blue, right.blue)};
}

class Lens : public Feature {
public:
    explicit Lens(Camera& owner) : Feature(owner) {
        Trait("focus_capabilities", capabilities_);
        Trait("focus_range", positions_);
        Saved("focus_state", state_);
        Saved("focus_position", position_);
        Saved("focus_zone", zone_);

        Reads(Focus::GetCapabilities, capabilities_);
        Reads(Focus::GetState, state_);
        // The lens stays where it is, so leaving automatic focus causes no jump in the picture.
        Does(Focus::SwitchToManual, [this] { return Enter(FocusState::Manual, position_); });

        OfferedWith(VX_FOCUS_CAN_SWITCH);
        Does(Focus::SwitchToAutomatic, [this] { return Enter(FocusState::Automatic, kSharpPosition); });
        // Ends in the manual state, so the position holds and SetManualValue is accepted straight
        // afterwards.
        Does(Focus::FocusOnce, [this] { return Enter(FocusState::Manual, kSharpPosition); });

        OfferedWith(VX_FOCUS_HAS_MANUAL_VALUE);
        Reads(Focus::GetMinimum, positions_.minimum);
        Reads(Focus::GetMaximum, positions_.maximum);
        Reads(Focus::GetIncrement, positions_.increment);
        Reads(Focus::GetManualValue, position_);
        // Refused during automatic focus, so SwitchToManual or FocusOnce has to come first.
        Writes(Focus::SetManualValue, position_,
               [this](int position) { return state_ == FocusState::Manual && Allows(positions_, position); });

        OfferedWith(VX_FOCUS_HAS_ZONE_PRESETS);
        using enum FocusZone;
        Reads(Focus::GetZonePreset, zone_);
        Writes(Focus::SetZonePreset, zone_,
               OneOf(Center, UpperLeft, BottomLeft, UpperRight, BottomRight, UpperCenter, BottomCenter,
                     CenterLeft, CenterRight));
    }

    /// Each pixel takes in light that belongs further to the right.
    void Process(Picture& picture) const override {
        // Position 400 is 100 away and blurs by 2 pixels; 460 is 40 away, which divides to 0 and
        // leaves the picture untouched. Subtracting in 64 bits cannot overflow, whatever the
        // position.
        const auto blur =
            static_cast<int>(std::abs(std::int64_t{position_} - kSharpPosition) / kPositionsPerPixelOfBlur);
        if (blur == 0) return;
        for (int y = 0; y < picture.size.height; ++y) {
            // Running left to right matters: the pixel at x + blur has not been changed yet when
            // it is read. The last columns, as many as the blur, have no such partner and stay as
            // they are.
            for (int x = 0; x < picture.size.width - blur; ++x) {
                picture.At(x, y) = Mean(picture.At(x, y), picture.At(x + blur, y));
            }
        }
    }

private:
    void OfferedWith(FocusCapability capability) {
        OfferedWhile([this, capability] { return capabilities_ & capability; });
    }

    Status Enter(FocusState state, int position) {
        state_ = state;
        position_ = position;
        return RESULT_SUCCESS;
    }

    int capabilities_ = VX_FOCUS_CAN_SWITCH | VX_FOCUS_HAS_MANUAL_VALUE | VX_FOCUS_HAS_ZONE_PRESETS;
    Range<int> positions_{10, 1000, 1};
    FocusState state_ = FocusState::Automatic;
    int position_ = kSharpPosition;
    FocusZone zone_ = FocusZone::Center;
};

const Fitted<Lens> fitted{Model::Color};

}  // namespace
}  // namespace sim
