// Saving a camera's settings, and following a file that is loaded into an open camera.
#include <fstream>
#include <map>
#include <tuple>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Half the default image of 640 by 480 in each direction. It ends in a line break so that more
// lines can follow, and it gives no position.
constexpr const char* kSmallAoi = "aoi.width=320\naoi.height=240\n";

// Most tests write a few settings to a file, load it into the open camera and then compare three
// things that have to agree: the instance's record, the properties of the simulated camera and the
// image that a grab returns.
class ParameterFileTest : public MonoCameraTest {
protected:
    /// Loads a file for the current camera that holds just these lines.
    HostCode Load(const std::string& lines) {
        const std::string file = TempFile("settings.ini");
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete before the load reads it. The section is named after the model of the current
        // camera. With no lines, only that heading is written.
        std::ofstream(file) << '[' << sdk().Text(device(), "model") << "]\n" << lines;
        return Set("do_load_parameters", {file});
    }

    // Gives one list of pixels per image, so comparing two results covers the number of planes as
    // well as their contents. The code is only expected here, since a gtest assertion cannot leave
    // a function that returns a value.
    static std::vector<std::vector<int>> Planes(const Frame& frame) {
        EXPECT_EQ(frame.code, ACQ_OK);
        std::vector<std::vector<int>> planes;
        for (const Image& image : frame.images) planes.push_back(image.Pixels());
        return planes;
    }

    // Looks at the first image and not at the code of the frame.
    void ExpectSize(const Frame& frame, int width, int height) {
        EXPECT_EQ(std::pair(frame[0].width(), frame[0].height()), std::pair(width, height));
    }
};

BOTH_EDITIONS_SUITE(ParameterFiles, ParameterFileTest);

TEST_P(ParameterFiles, BringBackWhatWasSavedInBothSdkGenerations) {
    for (const bool older : {false, true}) {
        // Has to come before the camera is opened, so that saving and loading both go through the
        // older SDK in the second pass.
        if (older) UseOlderSdk();
        const std::string file = TempFile("saved.ini");
        OpenMono({.horizontalResolution = 2,
                  .verticalResolution = 4,
                  .imageWidth = 160,
                  .imageHeight = 80,
                  .startRow = 16,
                  .startColumn = 32,
                  .bitsPerChannel = 12});
        const auto saved = Planes(Grab());
        Given("do_save_parameters", {file});

        // Opened again without the arguments above, so the settings compared below have to come
        // from the file.
        OpenMono();
        // Enabled so that the check further down can tell whether the load has put it back: a
        // successful load leaves the mode disabled.
        Given("compatibility_mode", {"enable"});
        ASSERT_EQ(Set("do_load_parameters", {file}), ACQ_OK);
        const AcqInstance& now = camera().record();
        EXPECT_EQ(std::tie(now.horizontal_resolution, now.vertical_resolution, now.image_width,
                           now.image_height, now.start_row, now.start_column, now.bits_per_channel),
                  std::tuple(2, 4, 160, 80, 16, 32, 12));
        EXPECT_STREQ(now.camera_type, "VX124x-M");
        EXPECT_EQ(Planes(Grab()), saved);
        EXPECT_EQ(Get("compatibility_mode"), "disable");
        // Three buffers are one ring. More would mean that the ring from before the load had not
        // been freed.
        EXPECT_EQ(sdk().Held().buffers, 3);
    }
}

TEST_P(ParameterFiles, EveryColourModeGrabsAsIfOpenedInIt) {
    // The number in the file, and the colour space and bits per channel that the record must show
    // for it. Different numbers can share a pair, as 25 and 35 do with 10-bit rgb, while 2 and 3
    // have the same bits but differ in the space.
    const struct {
        int mode;
        const char* space;
        int bits;
    } kModes[] = {
        {0, "rgb", 8},   {1, "rgb", 8},    {2, "rgb", 5},   {3, "rgb555", 5},
        {6, "gray", 8},  {11, "raw", 8},   {24, "rgby", 8}, {25, "rgb", 10},
        {35, "rgb", 10}, {26, "gray", 12}, {27, "raw", 12}, {28, "gray", 16},
        {29, "raw", 16}, {30, "rgb", 12},  {33, "raw", 10}, {34, "gray", 10},
    };
    for (const auto& [mode, space, bits] : kModes) {
        SCOPED_TRACE(mode);
        OpenColor({.imageWidth = 64, .imageHeight = 32, .bitsPerChannel = bits, .colorSpace = space});
        const auto expected = Planes(Grab());
        // The camera starts from the default colours, so the planes can match the reference only
        // if the load has changed both the record and the buffers.
        OpenColor({.imageWidth = 64, .imageHeight = 32});
        ASSERT_EQ(Load("color_mode=" + std::to_string(mode)), ACQ_OK);
        EXPECT_STREQ(camera().record().color_space, space);
        EXPECT_EQ(camera().record().bits_per_channel, bits);
        // Mode 0 comes back as 1, which has the same space and bits. The others keep their own
        // number: 35 is not turned into 25, though both are 10-bit rgb.
        EXPECT_EQ(Property("color_mode"), mode == 0 ? 1 : mode);
        EXPECT_EQ(Planes(Grab()), expected);
    }
}

TEST_P(ParameterFiles, BinningAndAnAbsolutePositionShapeTheImage) {
    ASSERT_EQ(Load("binning=3"), ACQ_OK);
    // The value is not a divisor: 3 halves the default 640 by 480 in both directions.
    ExpectSize(Grab(), 320, 240);
    EXPECT_EQ(Property("binning"), 3);
    EXPECT_EQ(Property("subsampling"), 0);

    // Binning is set back to 0 because the camera stays open between the loads. With absolute
    // positions the image keeps the full 640 by 480 although the area is 320 by 240, so the
    // buffers cannot simply follow the area. The offset of 64 still reaches the record.
    ASSERT_EQ(Load("binning=0\naoi.x=64\naoi.y=32\nabsolute_x=1\nabsolute_y=1\n" + std::string(kSmallAoi)),
              ACQ_OK);
    ExpectSize(Grab(), 640, 480);
    EXPECT_EQ(camera().record().start_column, 64);
}

TEST_P(ParameterFiles, AFileThatSubsamplesGetsNoBinningOnTop) {
    for (const char* method : {"binning", "prefer_binning"}) {
        SCOPED_TRACE(method);
        OpenMono();
        Given("subsampling_method", {method});
        // The file alone already brings 640 by 480 down to 320 by 240. If the preferred method
        // were applied as well, the image would shrink a second time, to 160 by 120.
        ASSERT_EQ(Load("subsampling=3"), ACQ_OK);
        EXPECT_EQ(Property("binning"), 0);
        ExpectSize(Grab(), 320, 240);
    }
}

TEST_P(ParameterFiles, TriggerAndFlashAreReadBack) {
    // 4098 is 0x1002. Its low bits name the rising edge, so the trigger counts as external. The
    // 4096 loaded further down is 0x1000 with no edge bit, and the trigger counts as off.
    ASSERT_EQ(Load("trigger_mode=4098\nflash_mode=2\nflash_delay=300\nflash_duration=4000"), ACQ_OK);
    EXPECT_EQ(camera().record().external_trigger, 1);
    ExpectReadings({{"trigger_signal", {"rising"}}, {"strobe_invert", {"true"}}});
    // Setting the delay must not disturb the duration, which still has to be the 4000 from the
    // file.
    Given("strobe_delay", {500});
    EXPECT_EQ(Property("flash_duration"), 4000);

    ASSERT_EQ(Load("trigger_mode=4096"), ACQ_OK);
    EXPECT_EQ(camera().record().external_trigger, 0);
    Given("external_trigger", {"true"});
    // The low bit is now 1 and not the 2 of the first file, so the second load has also dropped
    // the rising edge.
    EXPECT_EQ(Property("trigger_mode"), 0x1001);

    // A trigger that cannot be read back is not taken for one with every bit set.
    Given("external_trigger", {"false"});
    for (const int answer : {-1, int{RESULT_NOT_SUPPORTED}}) {
        // Answers only one reading, the one made during the load, so later readings of the trigger
        // are genuine. The file has no settings, which shows that the trigger is read back
        // whatever the file contains.
        sdk().Add({.calls = {"vx_SetExternalTrigger", VX_GET_CURRENT}, .result = answer, .times = 1});
        ASSERT_EQ(Load(""), ACQ_OK);
        EXPECT_EQ(camera().record().external_trigger, 0) << answer;
        ExpectReadings({{"trigger_signal", {"falling"}}});
    }
}

TEST_P(ParameterFiles, ARunningCameraGoesOnAtTheNewSize) {
    // From here on a frame arrives only when the test delivers it, so it is certain which frames
    // were taken before a load and which after it.
    sdk().HoldFrames(device());
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    ASSERT_EQ(Load(kSmallAoi), ACQ_OK);
    // One frame is delivered after the load, so the grab that was under way has been started again
    // for the new size and not dropped.
    ASSERT_EQ(sdk().DeliverFrames(device()), 1);
    ExpectSize(camera().GrabAsync(), 320, 240);

    Given("continuous_grabbing", {"enable"});
    // Puts a frame of the old size into the ring before the load. The grab at the end must not
    // return that one.
    ASSERT_EQ(sdk().DeliverFrames(device()), 1);
    ASSERT_EQ(Load("aoi.width=640"), ACQ_OK);
    EXPECT_EQ(Property("live"), 1);
    ASSERT_EQ(sdk().DeliverFrames(device()), 1);
    // The height is still 240: the file names only the width, and a load changes only what the
    // file contains.
    ExpectSize(camera().GrabAsync(), 640, 240);
}

TEST_P(ParameterFiles, VolatileModeKeepsBuffersThatFitAndEndsWithColour) {
    OpenColor({.imageWidth = 320, .imageHeight = 240, .colorSpace = "gray"});
    Given("volatile", {"enable"});
    // The counts below then cover the loads alone and not the buffers allocated on opening.
    ForgetHistory();
    ASSERT_EQ(Load("flash_delay=10"), ACQ_OK);
    // A flash delay does not affect the layout of the image, so the ring stays, and with it the
    // memory of images already handed out.
    EXPECT_EQ(sdk().Count("vx_FreeImageMem"), 0);

    ASSERT_EQ(Load("aoi.width=640"), ACQ_OK);
    ExpectSize(Grab(), 640, 240);
    EXPECT_EQ(corvax::CallCount(Service::HNewImagePtr), 1);
    // Equal counts mean that as many buffers were freed as were allocated for the new size, so the
    // ring is replaced and does not grow.
    EXPECT_EQ(sdk().Count("vx_FreeImageMem"), sdk().Count("vx_AllocImageMem"));

    // Mode 1 is 8-bit rgb and yields three planes instead of one. The load then succeeds but turns
    // volatile mode off and goes back to copying.
    ASSERT_EQ(Load("color_mode=1"), ACQ_OK);
    EXPECT_EQ(Get("volatile"), "disable");
    EXPECT_EQ(camera().record().copy_flag, 1);
    EXPECT_EQ(Grab().count, 3);
}

TEST_P(ParameterFiles, AFileThatTheSdkRefusesChangesNothing) {
    // A successful load would disable this mode, so finding it still enabled at the end shows that
    // the refused files have not touched the instance.
    Given("compatibility_mode", {"enable"});
    ExpectRefusals({
        {"do_load_parameters", {1}, ACQ_ERR_WRONG_TYPE},
        {"do_save_parameters", {nullptr}, ACQ_ERR_WRONG_TYPE},
        {"do_load_parameters", {TempFile("missing.ini")}, ACQ_ERR_SDK_CALL},
        {"do_load_parameters", {std::string(5000, 'x')}, ACQ_ERR_SDK_CALL},
        {"do_save_parameters", {std::string(5000, 'x')}, ACQ_ERR_SDK_CALL},
    });
    EXPECT_EQ(Get("last_error"), RESULT_INVALID_PARAMETER);
    EXPECT_EQ(Load("no_such_setting=1"), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Get("last_error"), RESULT_FILE_REJECTED);
    EXPECT_EQ(Get("compatibility_mode"), "enable");
    ExpectSize(Grab(), 640, 480);
}

TEST_P(ParameterFiles, ALoadThatFailsPartWayLeavesARingForWhatTheCameraDelivers) {
    // Each row makes one call fail, selected by its function and, where given, its first argument.
    // The code and the message are what the host must get.
    const struct {
        sim::Calls calls;
        // For vx_SetImageSize the answer is a limit that the file's 320 by 240 breaks: 320 is
        // below 400, 320 is 2 * 128 + 64, and 240 is 7 * 32 + 16.
        int answer;
        HostCode code;
        std::string message;
        bool ringBuilt = true;  ///< The fault does not stand in the way of a ring at the file's size.
    } kFaults[] = {
        {{"vx_SetColorMode", 0x8000}, 99, ACQ_ERR_SDK_CALL, ""},
        {{"vx_AOI", 2}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, "", false},
        {{"vx_AOI", 19}, RESULT_INVALID_PARAMETER, ACQ_ERR_SDK_CALL, ""},
        {"vx_GetSensorInfo", RESULT_FAILURE, ACQ_ERR_SDK_CALL, ""},
        {{"vx_SetImageSize", 0x8004}, 400, ACQ_ERR_AOI_FAILED, "Image width < 400!"},
        {{"vx_SetImageSize", 0x8002},
         128,
         ACQ_ERR_AOI_FAILED,
         "Image width must be an integer multiple of 128!"},
        {{"vx_SetImageSize", 0x8003},
         32,
         ACQ_ERR_AOI_FAILED,
         "Image height must be an integer multiple of 32!"},
        {"vx_AllocImageMem", RESULT_FAILURE, ACQ_ERR_SDK_CALL, "", false},
        {"vx_GetImageMemPitch", RESULT_FAILURE, ACQ_ERR_SDK_CALL, "Could not get image memory pitch.\n",
         false},
    };
    for (const auto& [calls, answer, code, message, ringBuilt] : kFaults) {
        SCOPED_TRACE(calls.function + " answers " + std::to_string(answer));
        OpenMono({.imageWidth = 64, .imageHeight = 32});
        // The camera is running when the load fails, so it may already deliver images of the new
        // size, and buffers for 64 by 32 would not fit them.
        Given("continuous_grabbing", {"enable"});
        sdk().Fail(calls, answer);
        EXPECT_EQ(Load(kSmallAoi), code);
        // Cleared before the grab, so that what follows shows the state left by the load and not
        // the fault itself.
        sdk().ClearOverrides();
        EXPECT_TRUE(message.empty() || Printed("Error in FGSetParam: " + message));
        if (ringBuilt) {
            ExpectSize(camera().GrabAsync(), 320, 240);
            continue;
        }
        // Without a ring the grab has to fail and not use buffers of another size. A second load
        // without the fault then brings the camera back, with no need to open it again.
        EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
        ASSERT_EQ(Load(kSmallAoi), ACQ_OK);
        ExpectSize(camera().GrabAsync(), 320, 240);
    }
}

TEST_P(ParameterFiles, ALoadThatFailsKeepsTheRingWhileTheImageStaysAsItWas) {
    Given("compatibility_mode", {"enable"});
    for (const auto& [lines, width, height] :
         {std::tuple("flash_delay=10", 640, 480), std::tuple(kSmallAoi, 320, 240)}) {
        SCOPED_TRACE(lines);
        const int allocated = sdk().Count("vx_AllocImageMem");
        // The area can be reached through vx_AOI or the older vx_SetAOI. With both answering that
        // they are not supported, the load finds neither.
        sdk().Fail({"vx_AOI", 51}, RESULT_NOT_SUPPORTED);
        sdk().Fail("vx_SetAOI", RESULT_NOT_SUPPORTED);
        EXPECT_EQ(Load(lines), ACQ_ERR_NO_SDK_FUNCTION);
        sdk().ClearOverrides();
        // An equivalence: nothing is allocated when the size is still 640 by 480, and new buffers
        // must be allocated when it has changed, even though the load reports an error.
        EXPECT_EQ(sdk().Count("vx_AllocImageMem") == allocated, width == 640);
        ExpectSize(Grab(), width, height);
    }
}

TEST_P(ParameterFiles, AColourModeThatIsNotReadBackIsUndone) {
    // Mode 30 is known, but the camera fails when asked for it. Mode 12 is read, but stands for no
    // colour space in the table above. In both cases the load has no colours to put in the record.
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "unknown");
        OpenColor({.imageWidth = 64, .imageHeight = 32, .colorSpace = "gray"});
        if (unreadable) sdk().FailOnce({"vx_SetColorMode", VX_GET_CURRENT}, RESULT_FAILURE);
        EXPECT_EQ(Load(unreadable ? "color_mode=30" : "color_mode=12"), ACQ_ERR_SDK_CALL);
        EXPECT_EQ(Property("color_mode"), VX_COLOR_GRAY8);

        // Rows 0 to 15 and columns 0 to 31 give 32 by 16. A new size needs new buffers, so a
        // single plane here shows that they are built for gray again.
        Given("roi", {0, 0, 15, 31});
        const Frame frame = Grab();
        ASSERT_EQ(frame.code, ACQ_OK);
        EXPECT_EQ(frame.count, 1);
        ExpectSize(frame, 32, 16);
    }
}

TEST_P(ParameterFiles, ASizeThatCannotBeReadBackStaysAsTheCameraHasIt) {
    for (const int query : {VX_GET_WIDTH, VX_GET_HEIGHT}) {
        SCOPED_TRACE(query);
        OpenMono();
        // The fault stays in force while the region is set and grabbed, so those steps have to
        // work without this answer too.
        sdk().Fail({"vx_SetImageSize", query}, RESULT_FAILURE);
        ASSERT_EQ(Load(kSmallAoi), ACQ_OK);
        ASSERT_EQ(Set("roi", {0, 0, 199, 299}), ACQ_OK);
        const AcqInstance& record = camera().record();
        EXPECT_EQ(std::pair(record.image_width, record.image_height), std::pair(300, 200));
        ExpectSize(Grab(), 300, 200);
    }
}

TEST_P(ParameterFiles, ALoadNeedsOneOfTheAoiFunctions) {
    // The standard edition keeps a legacy camera type, which shows what a failed load has taken over.
    if (IsTolvane()) {
        Given("compatibility_mode", {"enable"});
    } else {
        OpenMono({.cameraType = "auto"});
    }
    sdk().Fail({"vx_AOI", 51}, RESULT_NOT_SUPPORTED);
    sdk().Fail("vx_SetAOI", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Load(kSmallAoi), ACQ_ERR_NO_SDK_FUNCTION);
    // The mode is reset although the load fails, whereas the legacy camera type survives. So a
    // load that gets this far has taken over part of the new state and not the rest.
    EXPECT_EQ(Get("compatibility_mode"), "disable");
    EXPECT_STREQ(camera().record().camera_type, IsTolvane() ? "VX124x-M" : "auto");

    sdk().ClearOverrides();
    // This time only the reading of the rectangle is missing. The code is the same, and a missing
    // function leaves the last error at 0.
    sdk().Fail({"vx_AOI", Aoi::GetRectangle}, RESULT_NOT_SUPPORTED);
    sdk().Fail("vx_SetAOI", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Load(kSmallAoi), ACQ_ERR_NO_SDK_FUNCTION);
    EXPECT_EQ(Get("last_error"), 0);
}

TEST_P(ParameterFiles, TheMeasuringAreasNeedOnlyBeThere) {
    // These errors, unlike the answer that a function is not supported, show that the function
    // exists. That is enough, since the load does not need the areas themselves.
    sdk().Fail({"vx_AOI", Aoi::GetAutoBrightness}, RESULT_FAILURE);
    sdk().Fail({"vx_AOI", Aoi::GetAutoWhiteBalance}, RESULT_INVALID_PARAMETER);
    ASSERT_EQ(Load(kSmallAoi), ACQ_OK);
    ExpectSize(Grab(), 320, 240);

    // A camera of fixed formats has none to read.
    sdk().Set(kMonoCamera, "arbitrary_aoi", 0);
    OpenMono({.imageWidth = 320, .imageHeight = 240});
    sdk().Fail({"vx_AOI", Aoi::GetAutoBrightness}, RESULT_NOT_SUPPORTED);
    sdk().Fail({"vx_AOI", Aoi::GetAutoWhiteBalance}, RESULT_NOT_SUPPORTED);
    sdk().Fail("vx_SetAOI", RESULT_NOT_SUPPORTED);
    ASSERT_EQ(Load("aoi.width=320\naoi.height=200\n"), ACQ_OK);
    ExpectSize(Grab(), 320, 200);
}

TEST_P(ParameterFiles, AnImagePartBeyondTheImageIsRefusedUnsaid) {
    // 400 + 320 = 720 reaches beyond a sensor that is 640 wide. Only the code tells the host, and
    // the camera itself has already taken the new size.
    sdk().Answer({"vx_AOI", Aoi::GetRectangle}, Rectangle{400, 0, 320, 240});
    EXPECT_EQ(Load(kSmallAoi), ACQ_ERR_AOI_FAILED);
    EXPECT_TRUE(corvax::Messages().empty());
    sdk().ClearOverrides();
    ExpectSize(Grab(), 320, 240);
}

TEST_P(ParameterFiles, AnIncrementOfZeroRoundsNothing) {
    for (const int query : {VX_GET_WIDTH_INCREMENT, VX_GET_HEIGHT_INCREMENT}) {
        SCOPED_TRACE(query);
        OpenMono();
        // The answer is a divisor for the size, so 0 has to be caught before a remainder is taken.
        // 324 and 242 then pass unchanged.
        sdk().Fail({"vx_SetImageSize", query}, 0);
        ASSERT_EQ(Load("aoi.width=324\naoi.height=242\n"), ACQ_OK);
        sdk().ClearOverrides();
        ExpectSize(Grab(), 324, 242);
    }
}

TEST_P(ParameterFiles, WhicheverCallFailsALaterGrabShowsWhatTheCameraDelivers) {
    const std::string lines = "color_mode=30\naoi.width=128\naoi.height=64";
    const OpenArguments small{.imageWidth = 64, .imageHeight = 32, .colorSpace = "gray"};
    // A load that fails part way may leave the camera at the file's size but in the instance's colours.
    std::map<std::tuple<std::string, int>, std::vector<std::vector<int>>> expected;
    // Mode 30 in the file is 12-bit rgb, so these are the colours before and after the load. With
    // both sizes that makes four images, found by colour space and width.
    for (const auto& [space, bits] : {std::pair("gray", 8), std::pair("rgb", 12)}) {
        for (const auto& [width, height] : {std::pair(64, 32), std::pair(128, 64)}) {
            OpenColor(
                {.imageWidth = width, .imageHeight = height, .bitsPerChannel = bits, .colorSpace = space});
            expected[{space, width}] = Planes(Grab());
        }
    }
    OpenColor(small);
    // Leaves only the calls of the load in the history. Their number sets how many passes the loop
    // below makes.
    ForgetHistory();
    ASSERT_EQ(Load(lines), ACQ_OK);

    AllowLeaks();  // Among the calls are those that free the buffers.
    // The count is read once, before the history is cleared in the loop. Each pass opens the
    // camera afresh and fails a different call, from the last to the first.
    for (int n = sdk().Count(); n > 0; --n) {
        OpenColor(small);
        ForgetHistory();
        sdk().FailNth(n, RESULT_FAILURE);
        const HostCode code = Load(lines);
        sdk().ClearOverrides();
        SCOPED_TRACE("call " + std::to_string(n) + ", " + sdk().Overridden().at(0).function);

        const Frame frame = Grab();
        // An error from the load followed by a refused grab is a sound outcome. If the grab is
        // refused after a load that reported success, the next line fails.
        if (code != ACQ_OK && frame.code == ACQ_ERR_GRAB_FAILED) continue;
        ASSERT_EQ(frame.code, ACQ_OK) << code;
        EXPECT_EQ(frame[0].width(), Property("aoi.width")) << code;
        // Looked up by what the record and the image now say, not by what the file asked for,
        // since a failed load may stop at any of the four combinations.
        const auto planes = expected.find({camera().record().color_space, frame[0].width()});
        ASSERT_NE(planes, expected.end()) << code;
        // Compared inside EXPECT_TRUE so that a failure does not print the pixels of both images.
        EXPECT_TRUE(Planes(frame) == planes->second) << code;
    }
}

TEST_P(ParameterFiles, SuggestAFileInAnInstallationFolderOfAnyLength) {
    EXPECT_EQ(Get("do_save_parameters_values"), "corvax\\VX124x-M.ini");
    // Longer than a fixed path buffer would usually be. The suggestion must contain the whole
    // folder, uncut.
    const std::string folder(5000, 'f');
    corvax::SetInstallationFolder(folder);
    EXPECT_EQ(Get("do_load_parameters_values"), folder + "\\VX124x-M.ini");
    corvax::SetInstallationFolder(std::nullopt);
    // With no folder to be had, the query fails instead of suggesting a bare file name.
    EXPECT_EQ(Get("do_load_parameters_values"), Fails(ACQ_ERR_UNSPECIFIED));
}

}  // namespace
}  // namespace acq::test
