// Network timings, the switches of the camera's memory, and standby.
#include "sdk/transfer.h"

#include "camera/feature.h"

namespace sim {
namespace {

class NetworkTiming : public Feature {
public:
    explicit NetworkTiming(Camera& owner) : Feature(owner) {
        Trait("transfer_capabilities", capabilities_);
        Saved("image_delay", imageDelay_);
        Saved("packet_interval", packetInterval_);

        LeavesSettingsAlone();
        Reads(Transfer::GetCapabilities, capabilities_);

        OfferedWhile([this] { return capabilities_ & VX_CAN_DELAY_IMAGES; });
        Reads(Transfer::GetImageDelayRange, kImageDelays);
        Reads(Transfer::GetImageDelay, imageDelay_);
        Writes(Transfer::SetImageDelay, imageDelay_, LimitsOf(kImageDelays));

        OfferedWhile([this] { return capabilities_ & VX_CAN_SPACE_PACKETS; });
        Reads(Transfer::GetPacketIntervalRange, kPacketIntervals);
        Reads(Transfer::GetPacketInterval, packetInterval_);
        Writes(Transfer::SetPacketInterval, packetInterval_, LimitsOf(kPacketIntervals));
    }

private:
    // In microseconds.
    static constexpr TransferRange kImageDelays{0, 4'000'000'000, 1, 0};
    static constexpr TransferRange kPacketIntervals{0, 1000, 1, 20};

    static Range<std::uint32_t> LimitsOf(TransferRange range) {
        return {range.minimum, range.maximum, range.increment};
    }

    int capabilities_ = VX_CAN_DELAY_IMAGES | VX_CAN_SPACE_PACKETS;
    std::uint32_t imageDelay_ = kImageDelays.standard;
    std::uint32_t packetInterval_ = kPacketIntervals.standard;
};

/// The memory mode is stored in the camera for good. The older memory module is an option, not fitted.
class MemorySwitches : public Feature {
public:
    explicit MemorySwitches(Camera& owner) : Feature(owner) {
        Trait("memory_module_connected", moduleConnected_);
        Setting("memory_module", moduleInUse_);
        Trait("memory_mode", mode_);

        LeavesSettingsAlone();
        Reports(entry::vx_IsMemoryBoardConnected, moduleConnected_);
        Reads(DeviceFeature::GetMemoryModeSupported,
              [this] { return (camera.capabilities & VX_CAN_MEMORY_MODE) != 0; });

        OfferedWhile(moduleConnected_);
        On(entry::vx_SetMemoryMode,
           [this](int enable, int) { return Assign(moduleInUse_, enable, kSwitch); });

        Capability(VX_CAN_MEMORY_MODE);
        Reads(DeviceFeature::GetMemoryMode, mode_);
        Writes(DeviceFeature::SetMemoryMode, mode_, kSwitch);
    }

private:
    bool moduleConnected_ = false;
    bool moduleInUse_ = false;
    bool mode_ = false;
};

class Standby : public Feature {
public:
    explicit Standby(Camera& owner) : Feature(owner) {
        Trait("standby_supported", supported_);
        Setting("standby", asleep_);

        Returns(entry::vx_CameraStatus, CameraStatus::StandbySupported, supported_);
        On(entry::vx_CameraStatus, CameraStatus::Standby, [this](CameraStatus, int value) -> Status {
            if (value == VX_GET_CURRENT) return asleep_;
            return Assign(asleep_, value, Bits{supported_});
        });
    }

    bool SuspendsCapture() const override { return asleep_; }

private:
    bool supported_ = true;
    bool asleep_ = false;
};

const Fitted<NetworkTiming> timing{Model::Color};
const Fitted<MemorySwitches> memory;
const Fitted<Standby> standby;

}  // namespace
}  // namespace sim
