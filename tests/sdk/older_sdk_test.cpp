// An SDK that lacks the newer entry points is reached through the ones that it had instead.
#include "tests/acquisition/open_fixture.h"

namespace acq::test {
namespace {

class OlderSdkTest : public OpenTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        UseOlderSdk();
        ShapeMono();
    }
};

BOTH_EDITIONS_SUITE(OlderSdk, OlderSdkTest);

TEST_P(OlderSdk, OpensGrabsAndClosesThroughTheBoardCalls) {
    OpenMono({.imageWidth = 64, .imageHeight = 8, .startRow = 11, .startColumn = 23});
    EXPECT_EQ(CameraAoi(), (Area{20, 10, 64, 8}));
    EXPECT_EQ(HostImage(), CameraAoi());
    EXPECT_EQ(camera().Close(), ACQ_OK);
    EXPECT_EQ(sdk().Count("vx_InitBoard"), 1);
    EXPECT_EQ(sdk().Count("vx_ExitBoard"), 1);

    sdk().Fail("vx_InitBoard", RESULT_NOT_SUPPORTED);
    ExpectOpenFails({}, ACQ_ERR_OPEN_FAILED);
}

TEST_P(OlderSdk, LearnsTheLimitsOfTheAoiOneByOne) {
    ExpectOpenFails({.imageWidth = 24}, ACQ_ERR_WRONG_IMAGE_SIZE, "Error in FGOpen: Image width < 32!");
    ExpectOpenFails({.imageWidth = 36}, ACQ_ERR_WRONG_IMAGE_SIZE,
                    "Error in FGOpen: Image width must be an integer multiple of 8!");
    ExpectOpenFails({.imageHeight = 6}, ACQ_ERR_WRONG_IMAGE_SIZE,
                    "Error in FGOpen: Image height must be an integer multiple of 4!");
}

TEST_P(OlderSdk, MarksAnAbsolutePositionInTheOlderWay) {
    SetMono("absolute_x", 1);
    OpenMono({.imageWidth = 64, .imageHeight = 8, .startRow = 10, .startColumn = 20});
    EXPECT_EQ(sdk().Last({"vx_SetAOI", LegacyAoi::SetImage}).data, sim::BytesOf(0x10008000 + 20, 10, 64, 8));
    EXPECT_EQ(HostImage(), (Area{20, 10, 640, 480}));
}

TEST_P(OlderSdk, AsksTheOlderCallWhetherThePositionIsAbsolute) {
    OpenMono();
    const std::pair<int, int> flags[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& [x, y] : flags) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        SetProperty("absolute_x", x);
        SetProperty("absolute_y", y);
        ForgetHistory();
        EXPECT_EQ(Get("aoi_absolute_pos_used"), Ok(x && y ? 1 : 0));
        EXPECT_EQ(sdk().Count({"vx_SetImagePos", VX_GET_X_ABSOLUTE}), 1);
        EXPECT_EQ(sdk().Count({"vx_SetImagePos", VX_GET_Y_ABSOLUTE}), 1);
    }
}

// A camera that places the AOI in its whole field delivers the field, and the host has to be told so.
TEST_P(OlderSdk, ShowsTheWholeFieldOfACameraThatPositionsAbsolutely) {
    OpenMono();
    sdk().Fail({"vx_SetImagePos", VX_GET_X_ABSOLUTE}, VX_AOI_ABSOLUTE);  // It stays so after the change.
    Given("image_width", {320});
    EXPECT_EQ(Property("aoi.width"), 320);
    EXPECT_EQ(camera().record().image_width, 640);
    EXPECT_EQ(Grab()[0].width(), 640);
}

TEST_P(OlderSdk, LoadsAndSavesFilesByTheirNarrowNames) {
    const std::string file = MonoFile(
        "aoi.width=160\nauto_brightness_aoi.width=32\nauto_brightness_aoi.height=8\n"
        "auto_white_balance_aoi.width=64\nauto_white_balance_aoi.height=4\n");
    OpenMono({.cameraType = file});
    EXPECT_EQ(sdk().Last("vx_LoadParameters").text, file);
    EXPECT_EQ(HostImage(), (Area{0, 0, 160, 480}));
    EXPECT_EQ(sdk().Last({"vx_SetAOI", LegacyAoi::SetAutoBrightness}).data, sim::BytesOf(0, 0, 32, 8));
    EXPECT_EQ(sdk().Last({"vx_SetAOI", LegacyAoi::SetAutoWhiteBalance}).data, sim::BytesOf(0, 0, 64, 4));
    EXPECT_EQ(sdk().Count({"vx_SetFlashDelay", VX_GET_FLASH_DURATION}), 1);

    const std::string saved = TempFile("saved.ini");
    Given("do_save_parameters", {saved});
    EXPECT_EQ(sdk().Last("vx_SaveParameters").text, saved);
}

TEST_P(OlderSdk, HasNoOlderFormOfTheMultiRoiCommands) {
    OpenMono();
    ForgetHistory();
    EXPECT_EQ(Get("multi_roi_row_mode").code, ACQ_ERR_NO_SDK_FUNCTION);
    EXPECT_EQ(Get("multi_roi_mode_values").code, ACQ_ERR_NO_SDK_FUNCTION);
    EXPECT_EQ(sdk().Count("vx_SetAOI") + sdk().Count("vx_SetImagePos") + sdk().Count("vx_SetImageSize"), 0);
}

TEST_P(OlderSdk, WithoutAnyAoiCallNothingOpens) {
    sdk().Fail("vx_SetAOI", RESULT_NOT_SUPPORTED);
    ExpectOpenFails({}, ACQ_ERR_NO_SDK_FUNCTION);
    ExpectOpenFails({.cameraType = MonoFile("")}, ACQ_ERR_NO_SDK_FUNCTION);
}

}  // namespace
}  // namespace acq::test
