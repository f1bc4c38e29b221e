// The sensor's black level, through both generations of calls. Its offset lifts the whole picture.
#include "sdk/black_level.h"

#include "camera/feature.h"

namespace sim {
namespace {

// Keeps one mode and one offset, which the newer and the older calls both read and write, so a
// value set through one generation shows in the other. Both check a new offset against the same
// range and pass a new mode through SetMode. When a picture is exposed, the offset becomes a shift
// of the sensor's response. The black reference and the brightness are stored and reported beside
// them.
class BlackLevelControl : public Feature {
public:
    explicit BlackLevelControl(Camera& owner) : Feature(owner) {
        Trait("black_level_capabilities", capabilities_);
        Trait("black_level_range", offsets_);
        Trait("offered_black_reference", offeredReference_);
        Saved("black_level_mode", mode_);
        Saved("black_level_offset", offset_);
        Saved("black_reference", reference_);
        Setting("brightness", brightness_);

        Reads(BlackLevel::GetCapabilities, capabilities_);
        Reads(BlackLevel::GetMode, mode_);
        Reads(BlackLevel::GetOffset, offset_);
        Reads(BlackLevel::GetDefaultOffset, int{kDefaultOffset});
        Reads(BlackLevel::GetOffsetRange, offsets_);
        Takes<int>(BlackLevel::SetMode, [this](int mode) { return SetMode(mode); });
        Writes(BlackLevel::SetOffset, offset_, offsets_);

        constexpr auto older = entry::vx_SetBlCompensation;
        // The third argument is ignored. The queries below use the same entry point, with a code
        // of their own in place of the mode.
        On(older, [this](int mode, int offset, int) { return SetBoth(mode, offset); });
        Returns(older, VX_GET_BLACK_LEVEL_MODE, mode_);
        Returns(older, VX_GET_BLACK_LEVEL_OFFSET, offset_);
        Returns(older, VX_GET_DEFAULT_BLACK_LEVEL_OFFSET, int{kDefaultOffset});
        Returns(older, VX_GET_BLACK_LEVEL_CAPABILITIES, [this] { return OlderCapabilities(); });
        Keeps(entry::vx_SetBrightness, brightness_, Range<int>{0, 255, 1});

        Reads(DeviceFeature::GetOfferedBlackReference, offeredReference_);
        Reads(DeviceFeature::GetBlackReference, reference_);
        Writes(DeviceFeature::SetBlackReference, reference_,
               [this] { return OneOf(BlackReference::Off, offeredReference_); });
    }

    void Expose(Response& response) const override {
        // Adds to the shift already there instead of replacing it. An offset of 255 gives 255 /
        // 1024, about 0.25, and the default gives none.
        response.offset += (offset_ - kDefaultOffset) / kOffsetScale;
    }

private:
    static constexpr int kDefaultOffset = 0;
    static constexpr double kOffsetScale = 1024;

    // The mode bit passes through unchanged, while the offset bit is translated to the constant
    // that the older calls use for it.
    int OlderCapabilities() const {
        return (capabilities_ & VX_CAN_SWITCH_BLACK_LEVEL_MODE) |
               (capabilities_ & VX_CAN_SET_BLACK_LEVEL_OFFSET ? VX_LEGACY_CAN_SET_BLACK_LEVEL_OFFSET : 0);
    }

    Status SetMode(int mode) {
        // Setting the present mode again succeeds even on a camera that cannot switch.
        if (mode != mode_ && !(capabilities_ & VX_CAN_SWITCH_BLACK_LEVEL_MODE)) return RESULT_NOT_SUPPORTED;
        return Assign(mode_, mode, kSwitch);
    }

    // Either argument can be the marker that keeps the present value. The mode goes first, and if
    // it is refused the offset stays untouched. An offset refused afterwards does not undo the
    // mode.
    Status SetBoth(int mode, int offset) {
        if (mode != VX_KEEP_BLACK_LEVEL) {
            if (const Status status = SetMode(mode)) return status;
        }
        return offset == VX_KEEP_BLACK_LEVEL ? RESULT_SUCCESS : Assign(offset_, offset, offsets_);
    }

    int capabilities_ = VX_CAN_SWITCH_BLACK_LEVEL_MODE | VX_CAN_SET_BLACK_LEVEL_OFFSET;
    Range<int> offsets_{0, 255, 1};
    BlackReference offeredReference_ = BlackReference::RowsTop;
    int mode_ = VX_BLACK_LEVEL_MANUAL;
    int offset_ = kDefaultOffset;
    BlackReference reference_ = BlackReference::Off;
    int brightness_ = 128;
};

const Fitted<BlackLevelControl> fitted;

}  // namespace
}  // namespace sim
