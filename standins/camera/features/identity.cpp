// The records in which the camera describes itself.
#include "camera/features/identity.h"

#include <utility>

#include "camera/features/events.h"

namespace sim {
namespace {

/// A text that fills its field has no terminator.
template <std::size_t Width>
void Put(char (&field)[Width], const std::string& text) {
    // copy() writes at most Width characters and leaves the rest of the field as it was. A shorter
    // text therefore ends in zeros only because the callers pass fields of a record they have just
    // initialized.
    text.copy(field, Width);
}

const Fitted<Identity> fitted;

}  // namespace

Identity::Identity(Camera& owner) : Feature(owner) {
    const bool color = camera.model == Model::Color;
    // Both names begin as the same text but are separate strings, so a change to one does not
    // reach the other.
    modelName = sensorName_ = color ? "VX524x-C" : "VX124x-M";
    sensorId_ = color ? 524 : 124;
    sensorColor = color ? SensorColor::Bayer : SensorColor::Monochrome;
    hasColorGains_ = color;
    boardType_ = color ? VX_BOARD_GIGE_A : VX_BOARD_USB3_C;
    // Wraps device IDs into 1 to VX_MAX_CAMERA_ID: device 1 gets 1, device VX_MAX_CAMERA_ID keeps
    // its number, and the next one gets 1 again. Two cameras can therefore start with the same
    // camera ID.
    cameraId_ = (camera.deviceId - 1) % VX_MAX_CAMERA_ID + 1;
    // Device 7 becomes VX41000007.
    serialNumber_ = "VX" + std::to_string(41'000'000 + camera.deviceId);

    Trait("camera_id", cameraId_);
    Trait("serial_number", serialNumber_);
    Trait("model", modelName);
    Trait("sensor", sensorSize);
    Trait("sensor_id", sensorId_);
    Trait("sensor_name", sensorName_);
    Trait("sensor_color", sensorColor);
    Trait("pixel_size", pixelSize_);
    Trait("first_bayer_pixel", firstBayerPixel_);
    Trait("has_master_gain", hasMasterGain_);
    Trait("has_color_gains", hasColorGains_);
    Trait("has_global_shutter", hasGlobalShutter_);
    Trait("board_type", boardType_);
    Trait("board_version", boardVersion_);
    Trait("board_date", boardDate_);
    Trait("board_flags", boardFlags_);
    Trait("capabilities", camera.capabilities);
    Trait("connected", connected);
    Trait("in_use_elsewhere", inUseElsewhere_);
    Trait("needs_second_attempt", needsSecondAttempt);
    Setting("error_report", errorReport_);
    Reading("open", [this] { return camera.handle().has_value(); });
    // -1 stands for a camera that has no handle.
    Reading("handle", [this] { return camera.handle().value_or(-1); });

    LeavesSettingsAlone();
    Reports(entry::vx_GetSensorInfo, [this] { return Sensor(); });
    for (const auto query : {entry::vx_GetBoardInfo, entry::vx_GetCameraInfo, entry::vx_Ordinal241}) {
        Reports(query, [this] { return Board(); });
    }
    On(entry::vx_GetBoardType, [this] { return boardType_; });
    // The accepted range is the one that the constructor's wrapping yields. AnswersTo compares
    // with the current value, so a new ID counts from the next selection on.
    Keeps(entry::vx_SetCameraID, cameraId_, Range<int>{1, VX_MAX_CAMERA_ID, 1});
    Keeps(entry::vx_SetErrorReport, errorReport_, kSwitch);
    Reads(DeviceFeature::GetCapabilities, camera.capabilities);
}

// Built anew from the fields at each call. The single flag for colour gains answers for red, green
// and blue alike.
SensorRecord Identity::Sensor() const {
    SensorRecord record{.id = sensorId_,
                        .color = sensorColor,
                        .maxWidth = sensorSize.width,
                        .maxHeight = sensorSize.height,
                        .hasMasterGain = hasMasterGain_,
                        .hasRedGain = hasColorGains_,
                        .hasGreenGain = hasColorGains_,
                        .hasBlueGain = hasColorGains_,
                        .hasGlobalShutter = hasGlobalShutter_,
                        .pixelSize = pixelSize_,
                        .firstBayerPixel = firstBayerPixel_};
    Put(record.name, sensorName_);
    return record;
}

BoardRecord Identity::Board() const {
    // The cast is needed because cameraId_ is an int, and braces do not allow it to be narrowed
    // silently.
    BoardRecord record{
        .cameraId = static_cast<std::uint8_t>(cameraId_), .type = boardType_, .flags = boardFlags_};
    Put(record.serialNumber, serialNumber_);
    Put(record.version, boardVersion_);
    Put(record.date, boardDate_);
    return record;
}

CameraListEntry Identity::ListEntry() const {
    CameraListEntry entry{
        .cameraId = cameraId_, .deviceId = camera.deviceId, .sensorId = sensorId_, .inUse = InUse()};
    Put(entry.serialNumber, serialNumber_);
    Put(entry.model, modelName);
    return entry;
}

// A disconnected camera answers to nothing, not even VX_ANY_CAMERA. Device IDs are shifted by
// VX_BY_DEVICE_ID to keep them apart from camera IDs: device 3 answers to VX_BY_DEVICE_ID + 3.
// Whether the camera is in use plays no part here.
bool Identity::AnswersTo(CameraHandle selection) const {
    return connected && (selection == VX_ANY_CAMERA || selection == cameraId_ ||
                         selection == camera.deviceId + VX_BY_DEVICE_ID);
}

void Identity::OnChange() {
    // The exchange stores the new state and yields the old one, so an event is raised once for
    // each change of the connection and not for other changes. The state is stored before Raise,
    // so a nested call would not raise the event again.
    if (std::exchange(wasConnected_, connected) == connected) return;
    camera.Get<Events>().Raise(connected ? CameraEvent::DeviceReconnected : CameraEvent::DeviceRemoved);
}

}  // namespace sim
