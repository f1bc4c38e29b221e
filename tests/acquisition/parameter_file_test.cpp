// Opening a camera with a parameter file as its camera type.
#include <clocale>

#include "tests/acquisition/open_fixture.h"

namespace acq::test {
namespace {

class ParameterFileTest : public OpenTest {
protected:
    /// The standard edition opens all the same, as if no file had been named.
    void ExpectFileFails(const std::string& file, HostCode inTolvane) {
        SCOPED_TRACE(file);
        if (IsTolvane()) return ExpectOpenFails({.cameraType = file}, inTolvane);
        // ExpectOpenFails clears the history as well, so in both editions a count taken after this
        // helper covers just this one open.
        ForgetHistory();
        // The record names the camera's model and not the file that was asked for.
        EXPECT_STREQ(OpenMono({.cameraType = file}).record().camera_type, "VX124x-M");
        EXPECT_EQ(camera().Close(), ACQ_OK);
    }
};

BOTH_EDITIONS_SUITE(OpenWithFile, ParameterFileTest);

TEST_P(OpenWithFile, LetsTheFileOverruleTheArguments) {
    const std::string file = MonoFile(
        "aoi.x=16\naoi.y=8\naoi.width=160\naoi.height=120\nbinning=3\ncolor_mode=26\ntrigger_mode=4098\n"
        "auto_brightness_aoi.width=32\nauto_brightness_aoi.height=8\n");
    const AcqInstance& record =
        OpenMono({.imageWidth = 64, .colorSpace = "rgb", .cameraType = file}).record();
    EXPECT_STREQ(record.camera_type, "VX124x-M");
    EXPECT_EQ(std::pair(record.horizontal_resolution, record.vertical_resolution), std::pair(2, 2));
    // No trigger was asked for. The flag comes from the file's mode, since 4098 is 0x1002.
    EXPECT_EQ(record.external_trigger, 1);
    EXPECT_EQ(Property("trigger_mode"), 0x1002);
    EXPECT_EQ(Property("binning"), 3);
    EXPECT_EQ(Property("subsampling"), 0);
    EXPECT_EQ(Property("color_mode"), 26);
    EXPECT_EQ(Property("auto_brightness_aoi.width"), 32);
    EXPECT_EQ(CameraAoi(), (Area{16, 8, 160, 120}));

    // HostImage grabs a frame, which would wait for an outside signal while the trigger is on.
    SetProperty("trigger_mode", 0);
    EXPECT_EQ(HostImage(), CameraAoi());
    // The reverse case: the argument asks for a trigger, but a file without one leaves it off.
    EXPECT_EQ(OpenMono({.externalTrigger = true, .cameraType = MonoFile("")}).record().external_trigger, 0);

    const AcqInstance& subsampled = OpenMono({.cameraType = MonoFile("subsampling=33\n")}).record();
    EXPECT_EQ(std::pair(subsampled.horizontal_resolution, subsampled.vertical_resolution), std::pair(3, 2));
}

TEST_P(OpenWithFile, ReadsTheColourModeBack) {
    const struct {
        int inFile;
        int bits;
        const char* colorSpace;
        // The mode that the camera ends up with. It is the one in the file unless the row says
        // otherwise, as where 0 and 8321 become 1, and 35 becomes 25. The default reads a member
        // of the same row, so it has to stay behind inFile.
        int applied = inFile;
    } cases[] = {
        {0, 8, "rgb", 1}, {1, 8, "rgb"},       {2, 5, "rgb"},   {3, 5, "rgb555"},    {6, 8, "gray"},
        {11, 8, "raw"},   {24, 8, "rgby"},     {25, 10, "rgb"}, {35, 10, "rgb", 25}, {26, 12, "gray"},
        {27, 12, "raw"},  {28, 16, "gray"},    {29, 16, "raw"}, {30, 12, "rgb"},     {33, 10, "raw"},
        {34, 10, "gray"}, {8321, 8, "rgb", 1},
    };
    for (const auto& row : cases) {
        const std::string setting = "color_mode=" + std::to_string(row.inFile);
        const AcqInstance& record = OpenMono({.cameraType = MonoFile(setting)}).record();
        EXPECT_EQ(record.bits_per_channel, row.bits) << setting;
        EXPECT_STREQ(record.color_space, row.colorSpace) << setting;
        EXPECT_EQ(Property("color_mode"), row.applied) << setting;
    }
}

TEST_P(OpenWithFile, RestoresAnAreaThatCouldNotBeReadAsEmpty) {
    // The read fails but still delivers numbers. They must not be used: the area goes back as four
    // zeros, while the white balance area, which could be read, goes back as the file set it.
    sdk().Add({.calls = {"vx_AOI", Aoi::GetAutoBrightness},
               .result = RESULT_FAILURE,
               .data = sim::BytesOf(8, 8, 64, 64),
               .times = 1});
    OpenMono({.cameraType = MonoFile("auto_white_balance_aoi.width=64\nauto_white_balance_aoi.height=4\n")});
    EXPECT_EQ(sdk().Last({"vx_AOI", Aoi::SetAutoBrightness}).data, sim::BytesOf(0, 0, 0, 0));
    EXPECT_EQ(sdk().Last({"vx_AOI", Aoi::SetAutoWhiteBalance}).data, sim::BytesOf(0, 0, 64, 4));
}

TEST_P(OpenWithFile, FailsWhenTheCameraCannotBeReadBack) {
    // The file itself loads, but the open has no depth and colour space to report for this mode.
    ExpectOpenFails({.cameraType = MonoFile("color_mode=12")}, ACQ_ERR_COLOR_MODE);

    // Even a file without settings makes the open read the camera's state back, so these reads can
    // fail.
    const OpenArguments withFile{.cameraType = MonoFile("")};
    // Each failure is used up by one open, so it is planted anew for the next. Position and size
    // are read by separate calls and fail with different codes.
    sdk().FailOnce({"vx_AOI", Aoi::GetRectangle}, RESULT_FAILURE);
    ExpectOpenFails(withFile, ACQ_ERR_AOI_FAILED);
    sdk().FailOnce({"vx_AOI", Aoi::GetSize}, RESULT_FAILURE);
    ExpectOpenFails(withFile, ACQ_ERR_SDK_CALL);
}

TEST_P(OpenWithFile, TellsWhyAFileDidNotLoad) {
    ExpectFileFails(TempFile("missing.ini"), ACQ_ERR_FILE_NOT_FOUND);
    ExpectFileFails(MonoFile("nonsense"), ACQ_ERR_CAMERA_TYPE);
    // A model name is treated as the name of a file. It reaches the SDK unchanged, and there it is
    // not found.
    ExpectFileFails("VX124x-M", ACQ_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(sdk().Last("vx_ParameterSet").text, "VX124x-M");

    // This file is good, so the refusal comes from the SDK alone and has its own code.
    sdk().FailOnce("vx_ParameterSet", RESULT_FAILURE);
    ExpectFileFails(MonoFile(""), ACQ_ERR_PARAMETER_FILE);
}

TEST_P(OpenWithFile, NeverPassesOnANameThatItWouldHaveToAlter) {
    // Either call can load a file, so both are counted.
    const auto loads = [&] { return sdk().Count("vx_ParameterSet") + sdk().Count("vx_LoadParameters"); };
    const std::string longest(255, 'n');
    // 255 characters are passed on whole. One more would have to be cut off, which could name a
    // different file, so the SDK is not called at all.
    ExpectFileFails(longest, ACQ_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(sdk().Last("vx_ParameterSet").text, longest);
    ExpectFileFails(longest + "n", ACQ_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(loads(), 0);

    // Neither UTF-8 nor Shift JIS lets a text end on this byte.
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, ".932"));
    ExpectFileFails("broken\x81", ACQ_ERR_FILE_NOT_FOUND);
    // The locale belongs to the whole process and would otherwise reach the tests that run after
    // this one.
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(loads(), 0);
}

}  // namespace
}  // namespace acq::test
