// Multi-ROI, sequence ROIs and vertical ROI merge.
#include "sdk/geometry.h"
#include "tests/parameters/geometry_fixture.h"

namespace acq::test {

using enum LastError;

BOTH_EDITIONS_SUITE(Regions, GeometryTest);

TEST_P(Regions, AxesJoinFourRegionsUntilTheyAreDisabled) {
    Given("continuous_grabbing", {"enable"});
    ExpectRoundTrips({{"multi_roi_axes", {20, 10, 60, 30, 100, 200, 180, 240}}});
    // The host gives four corners as column and row, (20, 10), (60, 30), (100, 200) and (180,
    // 240), while the SDK takes the four columns first and then the four rows.
    EXPECT_EQ(sdk().Last({"vx_AOI", 513}).data, sim::BytesOf(20, 60, 100, 180, 10, 30, 200, 240));
    // The strips are joined without the gap between them: 40 + 80 columns and 20 + 40 rows make an
    // image of 120 by 60.
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(100, 80, 1, Band(20, 40)), Band(200, 40, 1, Band(10, 20))));
    ExpectReadings({{"multi_roi_mode", {"enable"}}, {"multi_roi_mode_values", {"disable"}}});

    // Disabling twice shows that it is no error when the mode is off already.
    ExpectRoundTrips({{"multi_roi_mode", {"disable"}}, {"multi_roi_mode", {"disable"}}});
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(0, kWidth), Band(0, kHeight)));
    // Only one ring may be left after the changes of size. The number of events is copied from the
    // actual value, so it is not checked.
    EXPECT_EQ(sdk().Held(), (sim::Resources{.openCameras = 1, .buffers = 3, .events = sdk().Held().events}));
}

TEST_P(Regions, ListCameraTakesRectangles) {
    SetProperty("multi_roi_mode", 0);
    EXPECT_EQ(Get("multi_roi_mode"), "disable");
    // Each group of four is column, row, width and height. Both rectangles cover rows 10 to 29, so
    // they are joined side by side into 40 + 60 columns.
    ExpectRoundTrips({{"multi_roi_axes", {0, 10, 40, 20, 100, 10, 60, 20}}});
    EXPECT_EQ(Get("multi_roi_mode"), "enable");
    EXPECT_TRUE(Shows(Grab(), Band(100, 60, 1, Band(0, 40)), Band(10, 20)));

    // Only the entries in use count, wherever they stand in the list.
    std::array<MultiRoiEntry, 8> entries{};
    // Unused despite its valid rectangle, while the third entry is marked as used but has no
    // width. Only the second counts, although it is not at the front.
    entries[0] = {{0, 0, 40, 20}, VX_ROI_UNUSED};
    entries[1] = {{100, 10, 60, 20}, VX_ROI_SET_BY_USER};
    entries[2] = {{200, 10, 0, 20}, VX_ROI_SET_BY_USER};
    sdk().Answer({"vx_AOI", Aoi::GetMultiRoiList}, MultiRoiListHead{8, nullptr}, entries);
    ExpectReadings({{"multi_roi_axes", {100, 10, 60, 20}}, {"multi_roi_mode", {"enable"}}});
    sdk().ClearOverrides();

    // Three numbers make no whole rectangle, 40.0 is a real number where an integer is needed, and
    // a width of 4000 goes beyond the sensor.
    ExpectRefusals({
        {"multi_roi_axes", {0, 0, 40}, ACQ_ERR_WRONG_VALUE},
        {"multi_roi_axes", {0, 0, 40, 20, 0, 40, 40, 20, 0, 80, 40, 20}, ACQ_ERR_WRONG_VALUE},
        {"multi_roi_axes", {0, 0, 40.0, 20}, ACQ_ERR_WRONG_TYPE},
        {"multi_roi_axes", {0, 0, 4000, 20}, ACQ_ERR_WRONG_VALUE},
    });
    // The size comes from the camera and cannot be trusted as a length: an impossible one has to
    // end in an error code.
    SetProperty("multi_roi_list_size", 1e9);
    EXPECT_EQ(Get("multi_roi_axes"), Fails(ACQ_ERR_UNSPECIFIED));
    // 300 rectangles would need 1200 values.
    std::array<MultiRoiEntry, 300> many{};
    many.fill({{0, 0, 4, 4}, VX_ROI_SET_BY_USER});
    sdk().Answer({"vx_AOI", Aoi::GetMultiRoiListSize}, std::ssize(many));
    sdk().Answer({"vx_AOI", Aoi::GetMultiRoiList}, MultiRoiListHead{std::ssize(many), nullptr}, many);
    EXPECT_EQ(Get("multi_roi_axes").code, ACQ_ERR_UNSPECIFIED) << "more than the host's values";
    sdk().ClearOverrides();
    // A list of size 0 means that the camera has no regions of this kind, which is a different
    // error from a list that cannot be read.
    SetProperty("multi_roi_list_size", 0);
    ExpectReadings(
        {{"multi_roi_axes", ACQ_ERR_NOT_SUPPORTED}, {"multi_roi_mode", Fails(ACQ_ERR_NOT_SUPPORTED)}});
}

TEST_P(Regions, RowAxesJoinBands) {
    SetProperty("multi_roi_mode", 2);
    // Eight pairs, each the first row of a band and the row after its last: 4 to 8 covers rows 4
    // to 7. The image has 8 * 4 = 32 rows.
    ExpectRoundTrips(
        {{"multi_roi_row_axes", {4, 8, 14, 18, 24, 28, 34, 38, 44, 48, 54, 58, 64, 68, 74, 78}}});
    EXPECT_EQ(Get("multi_roi_row_mode"), "enable");
    Lines rows;
    for (int first = 4; first < 80; first += 10) rows = Band(first, 4, 1, rows);
    EXPECT_TRUE(Shows(Grab(), Band(0, kWidth), rows));

    // There are no rows to go with it, so the mode is enabled by setting the axes and can only be
    // disabled by name.
    EXPECT_EQ(Set("multi_roi_row_mode", {"enable"}), ACQ_ERR_WRONG_VALUE);
    ExpectRoundTrips({{"multi_roi_row_mode", {"disable"}}});
    EXPECT_TRUE(GrabShows({0, 0, kWidth, kHeight}));
}

TEST_P(Regions, SequenceRoisTakeTurns) {
    // Rows 0 to 99 and columns 0 to 199, an image of 200 by 100. The other regions share this size
    // and differ in their position.
    Given("roi", {0, 0, 99, 199});
    // The names of these settings are matched without regard to case, as posx and posY show. Mode
    // names, by contrast, have to be exact.
    Given("sequence_roi_parameter", {2, "posx", 100});
    Given("sequence_roi_parameter", {2, "posY", 40});
    Given("sequence_roi_parameter", {4, "exposure", 5});
    Given("sequence_roi_parameter", {4, "scalerFactor", 2});
    Given("sequence_roi_parameter", {4, "gain", 7});
    EXPECT_EQ(sdk().Last({"vx_AOI", 81}).As(0), 4);
    // After the leading 1 come the column, the row, the exposure and the gains, with the scaler
    // last. Region 4 keeps position 0, 0 because only its exposure, scaler and gain were set.
    ExpectReadings({{"sequence_roi_2", {1, 100, 40, 10.0, 0, 0, 0, 0, 1.0}},
                    {"sequence_roi_4", {1, 0, 0, 5.0, 7, 0, 0, 0, 2.0}},
                    {"sequence_roi_mode_values", {"ROI 1|2|3|4", "ROI 1|2|3", "ROI 1|2", "ROI 1"}}});
    ExpectRoundTrips({{"sequence_roi_mode", {"ROI 1|2|3|4"}}, {"sequence_roi_mode", {"ROI 1|2"}}});
    // With regions 1 and 2 enabled, the third grab is back at the first position.
    EXPECT_TRUE(GrabShows({0, 0, 200, 100}));
    EXPECT_TRUE(GrabShows({100, 40, 200, 100}));
    EXPECT_TRUE(GrabShows({0, 0, 200, 100}));

    SetProperty("sequence_rois_enabled", 2);
    // A mask that matches none of the modes on offer still yields a text, not an error.
    EXPECT_EQ(Get("sequence_roi_mode"), "wrong mode");
    SetProperty("sequence_rois_supported", 0x2);
    ExpectRoundTrips({{"sequence_roi_mode", {"ROI 1|2|3"}, ACQ_ERR_NOT_SUPPORTED}});
    ExpectRefusals({{"sequence_roi_mode", {"ROI 1|2"}, ACQ_ERR_NOT_SUPPORTED},
                    {"sequence_roi_parameter", {2, "gain", 1}, ACQ_ERR_NOT_SUPPORTED}});
}

TEST_P(Regions, MergedImageIsHigherThanTheSensor) {
    EXPECT_EQ(Get("vertical_roi_merge_position_range"), ACQ_ERR_NOT_SUPPORTED);
    // The general word enable is accepted but read back as freerun, the mode it selects.
    ExpectRoundTrips({
        {"vertical_roi_merge_mode", {"triggered_hardware_rising_GPIO2"}},
        {"vertical_roi_merge_mode", {"enable"}, {"freerun"}},
        {"vertical_roi_merge_position", {100}},
        {"vertical_roi_merge_position_2", {240}},
        {"vertical_roi_merge_height", {4}},
    });
    // Each pass adds rows 100 to 103 and then 240 to 243, the two merged strips, so 960 rows take
    // 120 passes. A sensor with 480 rows can therefore fill an image twice its height.
    Lines rows;
    while (rows.size() < 960) rows = Band(240, 4, 1, Band(100, 4, 1, rows));
    EXPECT_TRUE(Shows(Grab(), Band(0, kWidth), rows));

    // Two bits leave two modes, and disable is offered besides.
    SetProperty("merge_modes", 0x3);
    ExpectReadings({{"vertical_roi_merge_mode_values", {"freerun", "triggered_software", "disable"}},
                    {"vertical_roi_merge_position_2_range", {0, 478, 2, 0}},
                    {"vertical_roi_merge_height_values", {2, 4, 8, 16}}});
    Given("vertical_roi_merge_mode", {"disable"});
    EXPECT_TRUE(GrabShows({0, 0, kWidth, kHeight}));
}

TEST_P(Regions, ACameraThatPositionsAbsolutelyDeliversTheImagesTheHostIsToldOf) {
    const struct {
        int multiRoiMode;
        const char* name;
        Values values;
    } changes[] = {
        {1, "vertical_roi_merge_mode", {"freerun"}},
        {1, "vertical_roi_merge_mode", {"disable"}},
        {2, "multi_roi_row_axes", {4, 8, 14, 18, 24, 28, 34, 38, 44, 48, 54, 58, 64, 68, 74, 78}},
    };
    // Each axis is tried alone, since one absolute position is enough to make the delivered image
    // differ from the region.
    for (const char* axis : {"absolute_x", "absolute_y"}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(testing::Message() << axis << " " << change.name << " " << change.values.front());
            OpenMono();
            SetProperty("multi_roi_mode", change.multiRoiMode);
            SetProperty(axis, 1);
            Given("roi", {100, 100, 199, 299});
            Given(change.name, change.values);
            const Frame frame = Grab();
            ASSERT_TRUE(frame.ok()) << frame.code;
            // The record is what the host is told. The test does not prescribe the size itself,
            // only that the image and the record agree.
            EXPECT_EQ(frame[0].width(), camera().record().image_width);
            EXPECT_EQ(frame[0].height(), camera().record().image_height);
        }
    }
}

TEST_P(Regions, Refusals) {
    // The first axes have seven numbers where eight are needed, the second end in a real number
    // and the third do not ascend. Region 1 is refused by the SDK, but region 5 is refused before
    // any call.
    ExpectRefusals({
        {"multi_roi_axes", {1, 2, 3, 4, 5, 6, 7}, ACQ_ERR_NOT_SUPPORTED},
        {"multi_roi_axes", {1, 2, 3, 4, 5, 6, 7, 8.0}, ACQ_ERR_WRONG_TYPE},
        {"multi_roi_axes", {8, 7, 6, 5, 4, 3, 2, 1}, ACQ_ERR_WRONG_VALUE},
        {"multi_roi_mode", {"Disable"}, ACQ_ERR_WRONG_VALUE},
        {"multi_roi_row_mode", {"enable"}, ACQ_ERR_NOT_SUPPORTED},
        {"sequence_roi_mode", {"roi 1"}, ACQ_ERR_WRONG_VALUE},
        {"sequence_roi_parameter", {1, "posX", 0}, ACQ_ERR_SDK_CALL},
        {"sequence_roi_parameter", {5, "posX", 0}, ACQ_ERR_WRONG_VALUE},
        {"sequence_roi_parameter", {2, "width", 0}, ACQ_ERR_WRONG_VALUE},
        {"sequence_roi_parameter", {2, "posX", 0.0}, ACQ_ERR_WRONG_TYPE},
        {"vertical_roi_merge_mode", {"Freerun"}, ACQ_ERR_WRONG_VALUE},
        {"vertical_roi_merge_position", {1}, ACQ_ERR_WRONG_VALUE},
        {"vertical_roi_merge_height", {2, 2}, ACQ_ERR_NOT_SUPPORTED},
    });
}

TEST_P(Regions, SdkFailures) {
    // Merging has to be on for the two merge rows: its position range is refused while it is off,
    // and disabling it needs something to undo.
    Given("vertical_roi_merge_mode", {"freerun"});
    // The last column says whether the failing result must show up as the last error. The same
    // call can end either way: an ordinary failure of the axes is recorded, while a missing
    // function is not and has its own code.
    ExpectSdkFailures({
        {"multi_roi_axes", {"vx_AOI", 1025}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, Recorded},
        {"multi_roi_axes", {"vx_AOI", 1025}, RESULT_NOT_SUPPORTED, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"multi_roi_mode", {"disable"}, {"vx_AOI", 2049}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, Recorded},
        {"multi_roi_mode", {"disable"}, "vx_AllocImageMem", RESULT_FAILURE, ACQ_ERR_SDK_CALL, Unchecked},
        {"sequence_roi_mode", {"ROI 1"}, {"vx_AOI", 80}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, NotRecorded},
        {"sequence_roi_mode", {"ROI 1"}, {"vx_AOI", 83}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, Recorded},
        {"sequence_roi_3", {"vx_AOI", 82}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, Recorded},
        {"vertical_roi_merge_position_range",
         {"vx_DeviceFeature", 25},
         RESULT_FAILURE,
         ACQ_ERR_UNSPECIFIED,
         NotRecorded},
        {"vertical_roi_merge_mode",
         {"disable"},
         {"vx_AOI", 2},
         RESULT_FAILURE,
         ACQ_ERR_SDK_CALL,
         NotRecorded},
    });
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);  // The size of the images is unknown.
}

}  // namespace acq::test
