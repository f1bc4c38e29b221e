// What camera, sensor and SDK are; temperature, EEPROM and extended registers.
#include "tests/support/fixture.h"

namespace acq::test {

BOTH_EDITIONS_SUITE(DeviceInformation, ColorCameraTest);

TEST_P(DeviceInformation, DescribesCameraAndSensor) {
    // The properties are set before the camera is opened again, so that the descriptions below are
    // those of a camera opened with them.
    SetProperty("has_global_shutter", 0);
    SetProperty("first_bayer_pixel", -1);
    SetProperty("pixel_size", 40'000);
    OpenColor();
    // camera_info joins serial number, board type, version and date into one text, with the board
    // type in decimal. The -1 for the first Bayer pixel must come through sensor_info with its
    // sign.
    ExpectReadings({
        {"camera_id", {2}},
        {"camera_info", {"VX41000002, 128, V2.10, 14.03.2019"}},
        {"sensor_type", {"VX524x-C"}},
        {"sensor_info", Ok("VX524x-C", 640, 480, 1, 1, 1, 1, 0, 40'000, -1)},
        {"sensor_capabilities", Ok(1, 1, 1, 1, 1, 0)},
    });
    OpenMono();
    EXPECT_EQ(Get("sensor_capabilities"), Ok(0, 1, 0, 0, 0, 1));

    // What an SDK without the function answers is no board type.
    sdk().Fail("vx_GetBoardType", RESULT_NOT_SUPPORTED);
    OpenMono();
    // The failed call answers 155, which must not be printed as if it were a board type; 100 takes
    // its place.
    EXPECT_EQ(Get("camera_info"), "VX41000001, 100, V2.10, 14.03.2019");
}

TEST_P(DeviceInformation, TextsThatFillTheirFieldsEndThere) {
    // Long enough to fill each of the four fields to its last byte, leaving no room for a
    // terminator. A reader that relied on one would run on into whatever follows the field.
    const std::string longest(32, 'n');
    for (const char* field : {"sensor_name", "serial_number", "board_version", "board_date"}) {
        sdk().SetText(device(), field, longest);
    }
    OpenColor();
    // The texts are cut at the width of their fields: 12 characters of serial number, 10 of
    // version and 12 of date. The sensor name has room for all 32.
    EXPECT_EQ(Get("camera_info"), "nnnnnnnnnnnn, 128, nnnnnnnnnn, nnnnnnnnnnnn");
    EXPECT_EQ(Get("sensor_type"), longest);
    EXPECT_EQ(Get("sensor_info").Text(), longest);
}

// No SDK call is made to fail here. The contents alone, a sensor colour of 0 and a camera id of
// 255, have to turn the readings into errors.
TEST_P(DeviceInformation, ARecordThatSaysNothingIsAFailure) {
    SetProperty("sensor_color", 0);
    SetProperty("camera_id", 255);
    ASSERT_EQ(camera().Close(), ACQ_OK);
    OpenMono();
    ASSERT_EQ(TryOpen({.colorSpace = "gray"}), ACQ_OK);
    EXPECT_EQ(Get("camera_info"), ACQ_ERR_UNSPECIFIED);
    EXPECT_EQ(Get("sensor_capabilities"), ACQ_ERR_UNSPECIFIED);
    EXPECT_TRUE(Printed("Error in FGGetParam: Couldn't query sensor info!"));
}

TEST_P(DeviceInformation, DescribesTheSoftware) {
    // The top byte is 4, the next one 5 and the lower sixteen bits are 0x2a, which is 42. The text
    // pads them to two and four decimal digits: "4.05.0042".
    sdk().SetVersion(0x0405002a);
    EXPECT_EQ(Get("driver_version"), "4.05.0042");
    EXPECT_EQ(Get("revision"), IsTolvane() ? "13.0.2" : "6.1.0.4");
    // The order of the names differs between the editions, not just their number:
    // "ready_for_trigger" is fourth in one and second in the other.
    EXPECT_EQ(Get("available_callback_types"),
              IsTolvane()
                  ? Ok("frame_ready", "first_packet_received", "query_capture_status", "ready_for_trigger",
                       "device_removed", "device_reconnected", "camera_memory", "temperature_status")
                  : Ok("frame_ready", "ready_for_trigger", "first_packet_received", "query_capture_status",
                       "device_removed", "device_reconnected"));
}

TEST_P(DeviceInformation, TheTemperatureIsReadByDeviceId) {
    // The id must be changed before closing, since the camera is then opened by it. The simulation
    // is still addressed through kColorCamera, so a lookup that confused the id with that index
    // would miss the temperatures set below.
    SetProperty("camera_id", 9);
    ASSERT_EQ(camera().Close(), ACQ_OK);
    ASSERT_EQ(TryOpen({.device = "9"}), ACQ_OK);
    // 20.0625 is 20 and one sixteenth, which a double holds exactly, so the readings can be
    // compared without a tolerance.
    const std::pair<double, const char*> states[] = {{20.0625, "normal"}, {75, "warning"}, {90, "critical"}};
    for (const auto& [degrees, state] : states) {
        sdk().Set(kColorCamera, "temperature", degrees);
        EXPECT_EQ(Get("temperature"), degrees);
        EXPECT_EQ(Get("temperature_control_status"), state);
    }
    // Belongs to none of the three states, so the reading fails instead of choosing one.
    sdk().Answer({"vx_DeviceFeature", 89}, 3);
    EXPECT_EQ(Get("temperature_control_status"), ACQ_ERR_UNSPECIFIED);

    OpenMono();
    EXPECT_EQ(Get("temperature"), 41.5);
    // This board type makes the reading a refusal, whereas 0x41 in the next test makes it an
    // unspecified failure.
    SetProperty("board_type", 0x63);
    OpenMono();
    EXPECT_EQ(Get("temperature"), Fails(ACQ_ERR_REFUSED));
}

TEST_P(DeviceInformation, AFailedTemperatureIsRecordedAsAPlainFailure) {
    const auto expectFailure = [&](Status recorded) {
        // Plants a different error first. Whatever last_error holds afterwards must therefore come
        // from the failed reading and cannot be a leftover.
        PlantLastError(RESULT_TIMED_OUT);
        EXPECT_EQ(Get("temperature"), Fails(ACQ_ERR_UNSPECIFIED, 0.0));
        EXPECT_EQ(Get("last_error"), recorded);
    };
    // The SDK's own result is lost on this path: last_error becomes -1 whichever code the call
    // gave. The older call further down passes its 155 on unchanged.
    sdk().FailOnce("vx_DeviceInfo", RESULT_INVALID_PARAMETER);
    expectFailure(-1);
    SetProperty("board_type", 0x41);
    expectFailure(-1);

    UseOlderSdk();
    OpenColor();
    EXPECT_EQ(Get("temperature"), 41.5);
    sdk().FailOnce("vx_GetEthDeviceInfo", RESULT_NOT_SUPPORTED);
    expectFailure(155);
    OpenMono();
    expectFailure(-1);
}

TEST_P(DeviceInformation, TheEepromKeepsExactlyTheLastText) {
    const std::pair<std::string, int> writes[] = {{std::string(64, 'a'), 64},
                                                  {std::string(63, 'b'), 64},
                                                  {"", 64},
                                                  {"line 7, left", 13},
                                                  {"line 8", 7}};
    for (const auto& [text, bytes] : writes) {
        ExpectRoundTrips({{"eeprom_content", {text}}});
        EXPECT_EQ(std::ssize(sdk().Last("vx_WriteEEPROM").data), bytes) << text;
    }
    ExpectRefusals({
        {"eeprom_content", {1}, ACQ_ERR_WRONG_TYPE},
        {"eeprom_content", {nullptr}, ACQ_ERR_WRONG_VALUE},
        {"eeprom_content", {std::string(65, 'c')}, ACQ_ERR_WRONG_VALUE},
    });
    EXPECT_TRUE(Printed("Error in FGSetParam: EEPROM size is limited to 64 bytes!"));
    OpenColor();
    EXPECT_EQ(Get("eeprom_content"), "line 8");
}

TEST_P(DeviceInformation, AnExtendedRegisterTakesSixteenBits) {
    Given("extended_register", {3, 0xffff});
    ExpectRefusals({
        {"extended_register", {3, 1, 1}, ACQ_ERR_NOT_SUPPORTED},
        {"extended_register", {3, 1.0}, ACQ_ERR_WRONG_TYPE},
        {"extended_register", {3, 0x10000}, ACQ_ERR_WRONG_VALUE},
        {"extended_register", {3, -2}, ACQ_ERR_WRONG_VALUE},
    });
    // The register still holds the first value, so the refused ones were not cut to sixteen bits
    // and written: 0x10000 would have left 0, and -2 would have left 0xfffe.
    EXPECT_EQ(Property("extended_register.3"), 0xffff);
}

TEST_P(DeviceInformation, SdkFailures) {
    using enum LastError;
    // The call behind camera_id returns the id itself, so 155 is passed on as a valid id and not
    // treated as an error. For sensor_info each of the three results leads to a status of its own.
    ExpectSdkFailures({
        {"camera_id", "vx_SetCameraID", 155, Ok(155), NotRecorded},
        {"sensor_info", "vx_GetSensorInfo", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"sensor_info", "vx_GetSensorInfo", 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"sensor_info", "vx_GetSensorInfo", -1, ACQ_ERR_REFUSED, NotRecorded},
        {"temperature", "vx_GetCameraInfo", -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"temperature_control_status", {"vx_DeviceFeature", 89}, 195, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"eeprom_content", {"text"}, "vx_WriteEEPROM", 155, ACQ_ERR_SDK_CALL, Recorded},
        {"eeprom_content", "vx_ReadEEPROM", 155, ACQ_ERR_UNSPECIFIED, Recorded},
        {"extended_register", {0, 0}, "vx_SetExtendedRegister", 125, ACQ_ERR_SDK_CALL, NotRecorded},
    });
}

}  // namespace acq::test
