// Opening a camera: the state that it leaves, and the ways in which it fails.
#include "acquisition/instance.h"
#include "tests/acquisition/open_fixture.h"

namespace acq::test {
namespace {

BOTH_EDITIONS_SUITE(Open, OpenTest);

TEST_P(Open, LeavesAnIdleCameraWithARingAndFourWatchers) {
    const AcqInstance& record = OpenMono().record();
    EXPECT_STREQ(record.camera_type, "VX124x-M");
    EXPECT_STREQ(record.color_space, "gray");
    EXPECT_EQ(record.channel_count, 1);
    // The three buffers are the ring and the four events belong to the watchers. The mutex count
    // is a bool used as a number: one in the Tolvane edition, none in the other.
    EXPECT_TRUE((sdk().Held() == sim::Resources{.openCameras = 1, .buffers = 3, .events = 4}));
    EXPECT_TRUE((corvax::Outstanding() == corvax::Holdings{.allocations = 1, .mutexes = IsTolvane()}));
    EXPECT_EQ(Property("armed"), 0);
    EXPECT_EQ(Property("error_report"), 0);
    // An area of four zeros is sent for both automatics, so no area of an earlier user stays in
    // force.
    EXPECT_EQ(sdk().Last({"vx_AOI", Aoi::SetAutoBrightness}).data, sim::BytesOf(0, 0, 0, 0));
    EXPECT_EQ(sdk().Last({"vx_AOI", Aoi::SetAutoWhiteBalance}).data, sim::BytesOf(0, 0, 0, 0));

    // The setting is given while the camera is open, and the next open has to apply it.
    Given("show_internal_errors", {"true"});
    OpenMono();
    EXPECT_EQ(Property("error_report"), 1);
}

TEST_P(Open, InheritsNothingFromTheSlotsLastCamera) {
    // The first camera dirties everything that the slot can hold: flash values from a file, a
    // callback with its context, a timeout, an abort request and a last error. Of flash mode 17,
    // which is 0x11, the slot keeps 0x10.
    const std::string file = MonoFile("flash_mode=17\nflash_delay=40\nflash_duration=500\n");
    const InstanceInfo& slot = *OpenMono({.cameraType = file}).record().plugin_slot;
    ASSERT_EQ(std::tuple(slot.flashFlags, slot.flashDelay, slot.flashDuration), std::tuple(0x10, 40, 500));
    int context = 0;
    ASSERT_EQ(camera().SetCallback(
                  "frame_ready", [](void*, HostInteger, void*) { return 0; }, &context),
              ACQ_OK);
    Given("grab_timeout", {200});
    Given("do_abort_grab", {1});
    PlantLastError(RESULT_FAILURE);
    // Without this the later check that the request is gone would prove nothing.
    ASSERT_TRUE(slot.abortRequest);

    // The second camera must land in the same slot, otherwise the checks below would look at a
    // slot that was never used again. The reference taken above stays valid because the slot
    // belongs to the plugin and not to the camera.
    ASSERT_EQ(OpenMono().record().plugin_slot, &slot);
    EXPECT_EQ(std::tuple(slot.flashFlags, slot.flashDelay, slot.flashDuration), std::tuple(0, 0, 0));
    EXPECT_FALSE(slot.abortRequest);
    EXPECT_EQ(camera().GetCallback("frame_ready").function, nullptr);
    EXPECT_EQ(camera().GetCallback("frame_ready").context, nullptr);
    ExpectReadings({{"grab_timeout", {5000}}, {"last_error", {0}}});
}

TEST_P(Open, ASecondTimeKeepsTheCameraAndCountsOnce) {
    ASSERT_EQ(OpenMono().GrabStart(), ACQ_OK);
    AcqInstance& record = camera().record();
    std::strcpy(record.camera_type, "default");
    corvax::Operator call;
    // The plugin's own entry point is called with the record that is already open, and while the
    // camera is grabbing. The grab afterwards shows that the ring survived, and a single close has
    // to release everything.
    ASSERT_EQ(plugin().record().open(call.id(), &record), ACQ_OK);
    EXPECT_EQ(sdk().Count("vx_InitCamera"), 1);
    EXPECT_EQ(Grab().code, ACQ_OK);
    EXPECT_EQ(camera().Close(), ACQ_OK);
    EXPECT_TRUE(sdk().Held() == sim::Resources{});
}

TEST_P(Open, NeedsARecentSdk) {
    // The message pads the parts of the version, so 3.9.17 reads 3.09.0017. Compared as text, 3.9
    // would look newer than 3.70.
    sdk().SetVersion(SdkVersion(3, 9, 17));
    ExpectOpenFails({}, ACQ_ERR_SDK_TOO_OLD,
                    std::string("Antiquated ") + (IsTolvane() ? "vexo_api.dll" : "vexo_api_64.dll") +
                        "!\nYou should have at least Version 3.70.0000 installed!\nYour Version: 3.09.0017.");
    // The highest version number below the limit, which pins the comparison to the exact boundary.
    sdk().SetVersion(SdkVersion(3, 70, 0) - 1);
    EXPECT_EQ(TryOpen(), ACQ_ERR_SDK_TOO_OLD);
}

TEST_P(Open, TakesTheBufferCountFromTheGenericArgument) {
    // A lone -1 of either number type stands for the default of 3. From a text the number behind
    // the first equals sign counts, with blanks, a plus sign and trailing words allowed: "x=4
    // num_buffers=9" gives 4. Of several texts the last count wins.
    const std::pair<Values, int> cases[] = {
        {{}, 3},
        {{-1}, 3},
        {{-1.0}, 3},
        {{""}, 3},
        {{"num_buffers= +5 or so"}, 5},
        {{"x=4 num_buffers=9"}, 4},
        {{"num_buffers=4", "", "num_buffers=6"}, 6},
    };
    for (const auto& [generic, count] : cases) {
        OpenMono({.generic = generic});
        EXPECT_EQ(Property("sequence_length"), count) << Describe(generic);
    }
}

TEST_P(Open, RefusesABadGenericArgument) {
    const std::string notText = "Generic parameter accepts only string values!";
    const std::string invalid = "Invalid value for Generic parameter 'num_buffers'!";
    // The longest text that the message still quotes. One character more gives a message without
    // the text.
    const std::string longest(999, 'x');
    // A single -1 means the default, but two numbers do not. The name is matched with its case.
    // Every text is checked, so a refused 2 is not made good by the 4 that follows it. 4294967300
    // is 2^32 + 4 and would pass as 4 if it were cut to 32 bits.
    const std::tuple<Values, HostCode, std::string> cases[] = {
        {{4}, ACQ_ERR_WRONG_TYPE, notText},
        {{-1, -1}, ACQ_ERR_WRONG_TYPE, notText},
        {{"NUM_BUFFERS=4"}, ACQ_ERR_NOT_SUPPORTED, "Wrong parameter input: NUM_BUFFERS=4!"},
        {{longest}, ACQ_ERR_NOT_SUPPORTED, "Wrong parameter input: " + longest + "!"},
        {{longest + "x"}, ACQ_ERR_NOT_SUPPORTED, "Wrong parameter input for Generic!"},
        {{"num_buffers"}, ACQ_ERR_WRONG_VALUE, "No argument for Generic parameter 'num_buffers' found!"},
        {{"num_buffers=2", "num_buffers=4"}, ACQ_ERR_WRONG_VALUE, invalid},
        {{"num_buffers=many"}, ACQ_ERR_WRONG_VALUE, invalid},
        {{"num_buffers=4294967300"}, ACQ_ERR_WRONG_VALUE, invalid},
    };
    for (const auto& [generic, code, message] : cases) {
        SCOPED_TRACE(Describe(generic));
        ExpectOpenFails({.generic = generic}, code, message);
    }
}

TEST_P(Open, ReleasesARingThatCannotBeCompleted) {
    // The simulated camera gives out ten buffers and refuses the eleventh, so exactly ten have to
    // be freed. ExpectOpenFails clears the history first, which keeps earlier calls out of the
    // count.
    SetMono("max_buffers", 10);
    ExpectOpenFails({.generic = {"num_buffers=2147483647"}}, ACQ_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(sdk().Count("vx_FreeImageMem"), 10);
}

TEST_P(Open, TriesASecondTimeWhenTheCameraAsksForIt) {
    // The first initialisation does not succeed, and the open has to repeat it instead of passing
    // the failure on.
    SetMono("needs_second_attempt", 1);
    OpenMono();
    EXPECT_EQ(sdk().Count("vx_InitCamera"), 2);
    EXPECT_EQ(sdk().Last("vx_InitCamera").As(), 0x10001);
}

TEST_P(Open, FailsCleanlyWhereTheSdkDoes) {
    const struct {
        sim::Calls calls;
        Status status;
        HostCode code;
        std::string message;
        // How many matching calls succeed before the failure. A skip of 2 at vx_AllocImageMem
        // fails the third buffer, when two already have to be given back. The second
        // vx_GetSensorInfo yields another code than the first.
        int skip = 0;
    } cases[] = {
        {"vx_InitCamera", 122, ACQ_ERR_INIT_TIMEOUT},
        {"vx_InitCamera", 184, ACQ_ERR_OPEN_FAILED},
        {"vx_InitCamera", 197, ACQ_ERR_CAMERA_IN_USE},
        {"vx_InitCamera", 198, ACQ_ERR_CAMERA_INIT_REFUSED},
        {"vx_InitCamera", 203, ACQ_ERR_CAMERA_INIT_REFUSED},
        {"vx_InitCamera", 204, ACQ_ERR_OPEN_FAILED},
        {"vx_GetSensorInfo", -1, ACQ_ERR_OPEN_FAILED},
        {"vx_GetSensorInfo", -1, ACQ_ERR_SDK_CALL, "", 1},
        {"vx_GetBoardInfo", -1, ACQ_ERR_OPEN_FAILED},
        {"vx_SetExternalTrigger", -1, ACQ_ERR_EXTERNAL_TRIGGER,
         "Error in FGOpen: Could not set external trigger.\n"},
        {{"vx_SetExternalTrigger", VX_GET_CURRENT},
         0x1002,
         ACQ_ERR_EXTERNAL_TRIGGER,
         "Error in FGOpen: Could not Get Set external trigger.\n"},
        {{"vx_AOI", Aoi::GetAbsoluteX}, -1, ACQ_ERR_SDK_CALL},
        {{"vx_AOI", Aoi::GetAbsoluteY}, -1, ACQ_ERR_SDK_CALL},
        {{"vx_SetImageSize", 640}, -1, ACQ_ERR_AOI_FAILED, "Error in FGOpen: Could not set image size.\n"},
        {{"vx_AOI", Aoi::SetRectangle},
         -1,
         ACQ_ERR_AOI_FAILED,
         "Error in FGOpen: Could not set image position.\n"},
        {"vx_SetColorMode", -1, ACQ_ERR_COLOR_MODE, "Error in FGOpen: Could not set color mode.\n"},
        {"vx_AllocImageMem", -1, ACQ_ERR_OUT_OF_MEMORY, "", 2},
        {"vx_AddToSequence", -1, ACQ_ERR_OUT_OF_MEMORY, "", 1},
        {"vx_InitImageQueue", -1, ACQ_ERR_OUT_OF_MEMORY},
        {"vx_GetImageMemPitch", -1, ACQ_ERR_OPEN_FAILED,
         "Error in FGOpen: Could not get image memory pitch.\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.calls.function + " answers " + std::to_string(row.status));
        // The trigger is asked for in every row, so that the rows about it are reached. Reading
        // the trigger back as 0x1002 is a failure because the open sets 0x1001.
        sdk().Fail(row.calls, row.status, row.skip);
        ExpectOpenFails({.externalTrigger = true}, row.code, row.message);
        // A failure stays planted until it is cleared, and would otherwise stop the next row too
        // early.
        sdk().ClearOverrides();
    }
    // After all these failures the camera still gets the first entry of the table, so no failed
    // open has kept a slot.
    EXPECT_EQ(OpenMono().entry(), plugin().record().instance);
}

TEST_P(Open, KeepsWhyACameraWouldNotStartUnderItsIdUntilItDoes) {
    sdk().Set(kColorCamera, "camera_id", 5);
    // The colour camera is the second line of the list.
    const auto colorLine = [&] { return plugin().Ask(Query::Cameras).Texts().at(1); };
    // The camera is named by its id and then by a longer name. Either way the error has to show up
    // on the same line of the list.
    for (const char* device : {"5", "VX41000002"}) {
        SCOPED_TRACE(device);
        sdk().FailOnce("vx_InitCamera", RESULT_CAMERA_IN_USE);
        ExpectOpenFails({.device = device}, ACQ_ERR_CAMERA_IN_USE);
        EXPECT_TRUE(colorLine().ends_with(" error:197")) << colorLine();

        // The failure was planted for one call, so this open succeeds, and success has to wipe the
        // note.
        ASSERT_EQ(TryOpen({.device = device}), ACQ_OK);
        EXPECT_EQ(colorLine().find("error"), std::string::npos) << colorLine();
        ASSERT_EQ(camera().Close(), ACQ_OK);
    }
}

TEST_P(Open, FailsCleanlyWhereTheHostDoes) {
    corvax::Fail(Service::HXAlloc);
    ExpectOpenFails({}, corvax::kServiceFailed);
    // The host's memory is asked for before the camera is touched, so there is nothing to shut
    // down.
    EXPECT_EQ(sdk().Count("vx_InitCamera"), 0);

    corvax::Fail(Service::HpThreadMutexInit);
    // One edition creates a mutex and fails once; the other creates none and opens in spite of the
    // planted failure.
    if (IsTolvane()) ExpectOpenFails({}, corvax::kServiceFailed);
    EXPECT_EQ(TryOpen(), ACQ_OK);
}

// A file may leave the camera with an empty fourth byte per pixel, which the open sets aside once more with
// the colour mode of its own choice.
TEST_P(Open, SettlesTheColourModeOfAFileItself) {
    // The file's own mode is replaced by this one. The first attempt fails without ending the
    // open, and the second settles it.
    sdk().FailOnce({"vx_SetColorMode", VX_COLOR_BGR8}, RESULT_FAILURE);
    const AcqInstance& record = OpenMono({.cameraType = MonoFile("color_mode=0\n")}).record();
    EXPECT_EQ(sdk().Count({"vx_SetColorMode", VX_COLOR_BGR8}), 2);
    EXPECT_EQ(std::pair(record.bits_per_channel, record.channel_count), std::pair(8, 3));
    EXPECT_EQ(Property("color_mode"), VX_COLOR_BGR8);
    EXPECT_EQ(Grab().images.size(), 3U);
}

TEST_P(Open, SwitchesTheExternalTriggerOnWhereTheBoardHasOne) {
    OpenMono({.externalTrigger = true});
    EXPECT_EQ(Property("trigger_mode"), 0x1001);
    ASSERT_EQ(camera().Close(), ACQ_OK);

    for (const int type : {1, 2, 3, 7, 9, 10, 11, 12}) {
        SetMono("board_type", type);
        ExpectOpenFails({.externalTrigger = true}, ACQ_ERR_EXTERNAL_TRIGGER);
    }
    // The last board type is still set here: a board without a trigger opens as long as none is
    // asked for.
    EXPECT_EQ(TryOpen(), ACQ_OK);
}

}  // namespace
}  // namespace acq::test
