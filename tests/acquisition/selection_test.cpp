// Which camera an open takes.
#include "tests/acquisition/open_fixture.h"

namespace acq::test {
namespace {

// Checks which camera the plug-in hands to vx_InitCamera, or with which error it refuses, for
// given device and camera type arguments. Selected opens, closes again and reads the selection
// from the SDK's recorded call, while refusals go through ExpectOpenFails. A bare number such as
// 254 stands for a camera id, and 0x8000 plus a number for a device id. The tests cover
// precedence, malformed names, cameras in use, unterminated names and a camera list that cannot be
// relied on.
class SelectionTest : public OpenTest {
protected:
    /// What an open asks the SDK to initialise.
    int Selected(const OpenArguments& arguments) {
        ForgetHistory();
        if (TryOpen(arguments) == ACQ_OK) (void)camera().Close();
        return sdk().Last("vx_InitCamera").As();
    }
};

BOTH_EDITIONS_SUITE(Selection, SelectionTest);

TEST_P(Selection, GoesBySerialNumberThenCameraIdThenModel) {
    sdk().Set(kColorCamera, "camera_id", 254);
    // The third camera's serial number is "1", so device "1" must give 0x8003: the serial number
    // is tried before the camera id.
    sdk().SetText(sdk().Plug(sim::Model::Mono), "serial_number", "1");
    const std::pair<OpenArguments, int> cases[] = {
        {{}, 0},
        {{.device = "DEFAULT"}, 0},
        {{.device = "254"}, 254},
        {{.device = " 254th"}, 254},
        {{.device = "vx41000002"}, 0x8002},
        {{.device = "1"}, 0x8003},
        {{.cameraType = "vx524X-c"}, 0x8002},
        {{.cameraType = "VX124x-M", .device = "3"}, 0x8003},
        {{.cameraType = "VX124x-M", .device = "254"}, 254},
        {{.cameraType = "VX124x-M", .device = "VX41000002"}, 0x8002},
    };
    for (const auto& [arguments, selection] : cases) {
        EXPECT_EQ(Selected(arguments), selection)
            << arguments.device.value_or("") << " " << arguments.cameraType.value_or("");
    }
}

TEST_P(Selection, RefusesWhatIsNoDevice) {
    // 4294967297 is 2^32 + 1 and would become a plausible 1 if cut to 32 bits. "VX4100000" is only
    // the beginning of a serial number, and a serial number must match whole.
    for (const char* device : {"255", "-1", "", "VX4100000", "4294967297", "99999999999999999999999"}) {
        SCOPED_TRACE(device);
        ExpectOpenFails({.device = device}, ACQ_ERR_WRONG_DEVICE);
        EXPECT_EQ(sdk().Count("vx_InitCamera"), 0);
    }
}

TEST_P(Selection, PassesOverCamerasInUse) {
    const int second = sdk().Plug(sim::Model::Mono);
    OpenMono();
    EXPECT_EQ(Selected({.cameraType = "VX124x-M"}), 0x8000 + second);

    // Now one mono camera is open here and the other elsewhere, so the model is known but has no
    // free camera: in use, not wrong device.
    sdk().Set(second, "in_use_elsewhere", 1);
    ExpectOpenFails({.cameraType = "VX124x-M"}, ACQ_ERR_CAMERA_IN_USE);
    ExpectOpenFails({.device = "VX41000001"}, ACQ_ERR_CAMERA_IN_USE);

    // The failed open names the running camera's handle, whose watchers must survive it.
    ExpectOpenFails({.device = "1"}, ACQ_ERR_CAMERA_IN_USE);
    EXPECT_TRUE(sdk().Raise(kMonoCamera, CameraEvent::Temperature));
}

TEST_P(Selection, ReadsNamesThatFillTheirFields) {
    const std::string serial(16, 'S');
    const std::string model(16, 'M');
    const std::string sensor(32, 'N');
    sdk().SetText(kColorCamera, "serial_number", serial);
    sdk().SetText(kColorCamera, "model", model);
    sdk().SetText(kColorCamera, "sensor_name", sensor);

    EXPECT_EQ(Selected({.device = serial}), 0x8002);
    EXPECT_EQ(Selected({.cameraType = model}), 0x8002);
    // Reading on from an unterminated serial number into the model would make this joined name
    // match.
    ExpectOpenFails({.device = serial + model}, ACQ_ERR_WRONG_DEVICE);
    EXPECT_EQ(OpenColor().record().camera_type, sensor);
}

TEST_P(Selection, TakesAnUnreliableListForEmpty) {
    sdk().FailOnce("vx_GetCameraList", RESULT_FAILURE);
    ExpectOpenFails({.device = "VX41000002"}, ACQ_ERR_WRONG_DEVICE);

    // Counts that disagree with the list, a negative one, and one whose list size would overflow
    // an int.
    for (const int count : {1, 3, -1, std::numeric_limits<int>::max()}) {
        sdk().Answer("vx_GetNumberOfCameras", count);
        ExpectOpenFails({.device = "VX41000001"}, ACQ_ERR_WRONG_DEVICE);
    }
    EXPECT_EQ(TryOpen({.device = "2"}), ACQ_OK);
}

}  // namespace
}  // namespace acq::test
