// The camera's temperature, and how worrying it is.
#include <utility>

#include "camera/feature.h"
#include "camera/features/events.h"
#include "camera/features/identity.h"
#include "sdk/quirks.h"
#include "sdk/temperature.h"

namespace sim {
namespace {

class Thermometer : public Feature {
public:
    explicit Thermometer(Camera& owner) : Feature(owner) {
        Trait("temperature", degrees_);

        LeavesSettingsAlone();
        Reads(DeviceFeature::GetTemperatureStatus, [this] { return State(); });
        On(entry::vx_DeviceInfo, VX_GET_DEVICE_INFO,
           [this](int, DeviceInfoRecord* record, int) { return Fill(*record); });
        OfferedWhile([this] { return HasGigeThermometer(camera.Get<Identity>().Board()); });
        On(entry::vx_GetEthDeviceInfo, [this](DeviceInfoRecord* record, int) { return Fill(*record); });
    }

    void OnChange() override {
        if (std::exchange(announced_, State()) != State()) {
            camera.Get<Events>().Raise(CameraEvent::Temperature);
        }
    }

private:
    TemperatureStatus State() const {
        constexpr double kWarning = 70;
        constexpr double kCritical = 80;
        if (degrees_ >= kCritical) return TemperatureStatus::Critical;
        return degrees_ >= kWarning ? TemperatureStatus::Warning : TemperatureStatus::Normal;
    }

    Status Fill(DeviceInfoRecord& record) const {
        const double steps =
            std::clamp<double>(degrees_ / kTemperatureStep, 0, std::numeric_limits<std::uint16_t>::max());
        record = {.temperature = static_cast<std::uint16_t>(steps)};
        return RESULT_SUCCESS;
    }

    double degrees_ = 41.5;
    TemperatureStatus announced_ = TemperatureStatus::Normal;
};

const Fitted<Thermometer> fitted;

}  // namespace
}  // namespace sim
