// What the camera, its sensor and the SDK are, how warm the camera is, and its user memory and registers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "acquisition/selection.h"
#include "host/messages.h"
#include "parameters/families.h"
#include "sdk/quirks.h"
#include "sdk/temperature.h"

namespace acq {
namespace {

// Camera and sensor

HostCode GetCameraId(Camera camera, Answer& answer) { return answer.Give(vx_SetCameraID(camera.handle)); }

HostCode GetCameraInfo(Camera camera, Answer& answer) {
    const BoardRecord& board = camera.board.boardInfo;
    if (board.cameraId == VX_ANY_CAMERA || board.cameraId > VX_MAX_CAMERA_ID) return ACQ_ERR_UNSPECIFIED;
    const std::string serialNumber(TextOf(board.serialNumber));
    const std::string version(TextOf(board.version));
    const std::string date(TextOf(board.date));
    auto& text = camera.currInst.texts.cameraInfoText;
    std::snprintf(text, sizeof text, "%s, %d, %s, %s", serialNumber.c_str(), board.type, version.c_str(),
                  date.c_str());
    return answer.Give(text);
}

void AddAbilities(Answer& answer, const SensorRecord& sensor) {
    answer.Add(sensor.hasMasterGain, sensor.hasRedGain, sensor.hasGreenGain, sensor.hasBlueGain,
               sensor.hasGlobalShutter);
}

HostCode GetSensorInfo(Camera camera, Answer& answer) {
    constexpr int kValueCount = 10;
    answer.Announce(kValueCount);
    const auto sensor = camera.Ask(vx_GetSensorInfo);
    if (sensor.missing()) return ACQ_ERR_NO_SDK_FUNCTION;
    RETURN_IF_FAILED(RejectedOr(ACQ_ERR_REFUSED, sensor.status));

    answer.Add(StoreText(camera.currInst.texts.sensorInfoText, TextOf(sensor->name)),
               static_cast<std::uint32_t>(sensor->maxWidth), static_cast<std::uint32_t>(sensor->maxHeight));
    AddAbilities(answer, *sensor);
    answer.Add(sensor->pixelSize, sensor->firstBayerPixel);
    return ACQ_OK;
}

HostCode GetSensorType(Camera camera, Answer& answer) {
    return answer.Give(StoreText(camera.currInst.texts.sensorTypeText, TextOf(camera.board.sensorInfo.name)));
}

HostCode GetSensorCapabilities(Camera camera, Answer& answer) {
    const SensorRecord& sensor = camera.board.sensorInfo;
    if (sensor.color == SensorColor::Unknown) {
        PrintError("Error in FGGetParam: Couldn't query sensor info!");
        return ACQ_ERR_UNSPECIFIED;
    }
    answer.Add(IsColorSensor(sensor));
    AddAbilities(answer, sensor);
    return ACQ_OK;
}

// The software

HostCode GetDriverVersion(Camera camera, Answer& answer) {
    const int version = vx_GetDLLVersion();
    auto& text = camera.currInst.texts.driverVersionText;
    std::snprintf(text, sizeof text, "%d.%02d.%04d", MajorOf(version), MinorOf(version), BuildOf(version));
    return answer.Give(text);
}

HostCode GetRevision(Camera, Answer& answer) { return answer.Give(edition::kRevision); }

HostCode GetCallbackTypes(Camera, Answer& answer) {
    if constexpr (edition::kSequencer) {
        return answer.Give("frame_ready", "first_packet_received", "query_capture_status",
                           "ready_for_trigger", "device_removed", "device_reconnected", "camera_memory",
                           "temperature_status");
    } else {
        return answer.Give("frame_ready", "ready_for_trigger", "first_packet_received",
                           "query_capture_status", "device_removed", "device_reconnected");
    }
}

// Temperature

/// The SDK gives device information by device ID, not by handle.
Device DeviceOf(Camera camera) {
    return Device(GetDeviceIdOfCameraId(camera.board.boardInfo.cameraId) | VX_BY_DEVICE_ID);
}

Reply<double> TemperatureIn(const Reply<DeviceInfoRecord>& info) {
    if (!info) return {.status = RESULT_FAILURE};
    return {.value = info->temperature * kTemperatureStep};
}

Reply<double> GetDeviceTemperature(Camera camera) {
    return TemperatureIn(DeviceOf(camera).Ask(vx_DeviceInfo));
}

/// Gigabit Ethernet cameras had a query of their own before there was one for all.
Reply<double> GetDeviceTemperatureEx(Camera camera) {
    const Device device = DeviceOf(camera);
    const auto info = device.Ask(vx_DeviceInfo);
    if (info.missing()) {
        const auto older = device.Ask(vx_GetEthDeviceInfo);
        return older.missing() ? Reply<double>{.status = RESULT_NOT_SUPPORTED} : TemperatureIn(older);
    }
    if (info) {
        const auto board = camera.Ask(vx_GetCameraInfo);
        if (!board || HasUsbDeviceInfo(*board)) return {.status = RESULT_FAILURE};
    }
    return TemperatureIn(info);
}

HostCode GetTemperature(Camera camera, Answer& answer) {
    const BoardRecord& board = camera.board.boardInfo;
    if (!HasGigeThermometer(board) && !HasUsb3Thermometer(board)) return answer.Empty(ACQ_ERR_REFUSED);
    const auto degrees =
        HasGigeThermometer(board) ? GetDeviceTemperatureEx(camera) : GetDeviceTemperature(camera);
    answer.Preset(*degrees);
    return OkOr(ACQ_ERR_UNSPECIFIED, camera.Recorded(degrees.status));
}

constexpr auto kTemperatureStates =
    KeywordsFor<TemperatureStatus>({{"normal", TemperatureStatus::Normal},
                                    {"warning", TemperatureStatus::Warning},
                                    {"critical", TemperatureStatus::Critical}});

HostCode GetTemperatureStatus(Camera camera, Answer& answer) {
    const auto state = camera.Read<TemperatureStatus>(DeviceFeature::GetTemperatureStatus);
    return state ? answer.GiveKeyword(kTemperatureStates, *state) : ConvertSdkError(state.status);
}

// User memory and registers

HostCode SetEepromContent(Camera camera, Arguments values) {
    const auto text = values.Text(0);
    if (!text && !values.IsNullText(0)) return text.error();
    if (!text || std::string_view(*text).size() > kEepromSize) {
        PrintError("Error in FGSetParam: EEPROM size is limited to 64 bytes!");
        return ACQ_ERR_WRONG_VALUE;
    }
    // The terminator cuts off what is left of a longer text. An empty text wipes it all.
    EepromText bytes{};
    const int length = static_cast<int>(std::string_view(*text).copy(bytes.data(), kEepromSize));
    const int count = length == 0 ? kEepromSize : std::min(length + 1, kEepromSize);
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_WriteEEPROM(camera.handle, bytes.data(), count)));
}

HostCode GetEepromContent(Camera camera, Answer& answer) {
    EepromText& eepromBuffer = camera.currInst.texts.eepromBuffer;
    eepromBuffer = {};
    const Status status = camera.Recorded(vx_ReadEEPROM(camera.handle, eepromBuffer));
    return status == RESULT_SUCCESS ? answer.Give(eepromBuffer.data()) : ACQ_ERR_UNSPECIFIED;
}

HostCode SetExtendedRegister(Camera camera, Arguments values) {
    if (values.size() != 2) return ACQ_ERR_NOT_SUPPORTED;
    const auto numbers = values.Integers<2>();
    if (!numbers) return numbers.error();
    const auto [address, content] = *numbers;
    if (content < 0 || content > std::numeric_limits<std::uint16_t>::max()) return ACQ_ERR_WRONG_VALUE;
    return OkOr(ACQ_ERR_SDK_CALL,
                vx_SetExtendedRegister(camera.handle, address, static_cast<std::uint16_t>(content)));
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "camera_id", .description = "Returns the camera id for the acquisition handle",
     .get = GetCameraId},
    {.name = "camera_info", .description = "Info about the camera",
     .get = GetCameraInfo},
    {.name = "sensor_info", .description = "Info about the sensor",
     .get = GetSensorInfo},
    {.name = "sensor_type", .description = "Type of the sensor",
     .get = GetSensorType},
    {.name = "sensor_capabilities", .description = "Sensor capabilities",
     .get = GetSensorCapabilities},
    {.name = "driver_version", .description = "Show the current driver version",
     .get = GetDriverVersion},
    {.name = "revision", .description = "Revision number of the interface",
     .get = GetRevision},
    {.name = "available_callback_types", .description = "Get the available callback types",
     .get = GetCallbackTypes},
    {.name = "temperature", .description = "Get camera temperature (GigE and USB3)",
     .get = GetTemperature},
    {.name = "temperature_control_status", .description = "Reads the current temperature control status",
     .get = GetTemperatureStatus},
    {.name = "eeprom_content",
     .description = "Lets you read and write the user accessible 64 bytes of camera eeprom",
     .set = SetEepromContent, .get = GetEepromContent},
    {.name = "extended_register",
     .set = SetExtendedRegister, .presence = Presence::Unlisted, .hidden = true},
};
// clang-format on

}  // namespace

constinit const Family kDeviceInformationParameters = kParameters;

}  // namespace acq
