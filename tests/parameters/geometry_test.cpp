// The image part and the resolution, and the ring that has to follow them.
#include "sdk/image_processing.h"
#include "tests/parameters/geometry_fixture.h"

namespace acq::test {

using enum LastError;

// The fixture keeps an image of the whole sensor, so a test can tell from the pixels which columns
// and rows a later grab really shows.
BOTH_EDITIONS_SUITE(Geometry, GeometryTest);

TEST_P(Geometry, SizeStartAndCornersChooseWhatIsGrabbed) {
    // The sizes come first, because a start is only possible where the size leaves room and
    // because a new size resets the start.
    ExpectRoundTrips(
        {{"image_width", {320}}, {"image_height", {200}}, {"start_column", {100}}, {"start_row", {50}}});
    EXPECT_TRUE(GrabShows({100, 50, 320, 200}));
    // A roi is given as first row, first column, last row and last column, both ends included: 50
    // + 200 - 1 = 249 and 100 + 320 - 1 = 419. The highest start is what the size leaves free, 640
    // - 320 = 320 across and 480 - 200 = 280 down.
    ExpectReadings({
        {"roi", {50, 100, 249, 419}},
        {"image_width_range", {16, 640, 4, 640}},
        {"image_height_range", {4, 480, 2, 480}},
        {"start_column_range", {0, 320, 2, 0}},
        {"start_row_range", {0, 280, 2, 0}},
    });

    // A new size starts from the corner again, but only if it is accepted.
    EXPECT_EQ(Set("image_width", {700}), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(camera().record().start_column, 100);
    // Only the width was set, but the start row has gone back to 0 as well.
    Given("image_width", {64});
    EXPECT_TRUE(GrabShows({0, 0, 64, 200}));

    // Rows 10 to 109 and columns 20 to 219 are 100 by 200 pixels. The single value 1 keeps that
    // size and moves it to the corner.
    ExpectRoundTrips({{"image_part", {10, 20, 109, 219}}, {"roi", {1}, {0, 0, 99, 199}}});
    EXPECT_TRUE(GrabShows({0, 0, 200, 100}));
}

TEST_P(Geometry, PartOfTheOpenCanMoveAndGrow) {
    // The part chosen at the opening is a starting point and not a limit: it can be moved, and it
    // can grow beyond its 200 columns.
    OpenMono({.imageWidth = 200, .imageHeight = 100, .startRow = 10, .startColumn = 20});
    ExpectRoundTrips({{"start_row", {0}}, {"start_column", {40}}});
    EXPECT_TRUE(GrabShows({40, 0, 200, 100}));
    Given("image_width", {300});
    EXPECT_TRUE(GrabShows({0, 0, 300, 100}));
}

TEST_P(Geometry, RoundsToTheCamerasIncrements) {
    SetProperty("position_increment.x", 4);
    // Without this, the usual minimum width of 16 would rule out the 12 columns expected below.
    SetProperty("minimum_size.width", 4);
    // A start goes to the nearest multiple, downwards from the middle, and the size then grows
    // until it covers the requested end. Columns 2 to 9 start at 0, need 10 and get 12, so they
    // end at 11. Columns 7 to 29 start at 8, need 22 and get 24, so they end at 31. Rows follow
    // the same rule in steps of 2.
    ExpectRoundTrips({{"roi", {0, 2, 9, 9}, {0, 0, 9, 11}}, {"roi", {3, 7, 12, 29}, {2, 8, 13, 31}}});

    // An increment of zero cannot be divided by. It has to mean that no rounding is needed.
    sdk().Answer({"vx_AOI", Aoi::GetSizeIncrement}, Size{0, 0});
    ExpectRoundTrips({{"roi", {0, 0, 9, 39}}});
}

TEST_P(Geometry, RefusesBadValuesWithoutDisturbingACapture) {
    // The capture runs while the bad values arrive, so a set that stopped it before checking its
    // values would be noticed.
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    ForgetHistory();
    // The huge numbers are there for the arithmetic. From row 2147483647 to -2147483647 the height
    // overflows an int, and would wrap around to a plausible 3. The origin {2, 0} is refused
    // because the whole sensor leaves no room to move.
    ExpectRefusals({
        {"image_width", {320.0}, ACQ_ERR_WRONG_TYPE},
        {"image_width", {8}, ACQ_ERR_WRONG_VALUE},
        {"image_height", {2147483647}, ACQ_ERR_WRONG_VALUE},
        {"start_column", {-1}, ACQ_ERR_WRONG_VALUE},
        {"start_row", {2147483647}, ACQ_ERR_WRONG_VALUE},
        {"roi", {2}, ACQ_ERR_WRONG_VALUE},
        {"roi", {0, 0, 99}, ACQ_ERR_WRONG_TYPE},
        {"roi", {0, 0, 99, 640}, ACQ_ERR_WRONG_VALUE},
        {"roi", {2147483647, 0, -2147483647, 99}, ACQ_ERR_WRONG_VALUE},
        {"image_part_origin", {0}, ACQ_ERR_NOT_SUPPORTED},
        {"image_part_origin", {-2, 0}, ACQ_ERR_WRONG_VALUE},
        {"image_part_origin", {2, 0}, ACQ_ERR_WRONG_VALUE},
        {"horizontal_resolution", {7}, ACQ_ERR_WRONG_VALUE},
        {"subsampling_method", {"averaging"}, ACQ_ERR_WRONG_VALUE},
    });
    // Not stopped even for a moment, and the running capture still delivers the full image.
    EXPECT_EQ(sdk().Count("vx_StopLiveVideo"), 0);
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(0, kWidth), Band(0, kHeight)));
}

TEST_P(Geometry, FixedFormatsAndVolatileModeForbidChanges) {
    Given("volatile", {"enable"});
    ExpectRefusals({
        {"image_width", {320}, ACQ_ERR_REFUSED},
        {"start_row", {2}, ACQ_ERR_REFUSED},
        {"roi", {0, 0, 99, 99}, ACQ_ERR_REFUSED},
    });
    EXPECT_TRUE(Printed("Error in FGSetParam: Please disable 'volatile' mode!"));
    // Setting what is already there changes nothing about the buffers, so it is accepted even in
    // volatile mode.
    ExpectRoundTrips({{"image_height", {480}}, {"roi", {0, 0, 479, 639}}});
    EXPECT_EQ(sdk().Count("vx_FreeImageMem"), 0);

    // Without a free AOI even the present height is refused, unlike in volatile mode. The width
    // can still be read, because that needs no AOI.
    SetProperty("arbitrary_aoi", 0);
    ExpectRefusals({{"image_height", {480}, ACQ_ERR_REFUSED}, {"roi", {1}, ACQ_ERR_REFUSED}});
    ExpectReadings({{"image_width", {640}},
                    {"image_width_range", ACQ_ERR_UNSPECIFIED},
                    {"start_row", ACQ_ERR_UNSPECIFIED},
                    {"start_column_range", ACQ_ERR_UNSPECIFIED},
                    {"roi", ACQ_ERR_UNSPECIFIED}});
}

TEST_P(Geometry, RingFollowsAbsolutePositioning) {
    SetProperty("absolute_x", 1);
    Given("roi", {0, 100, 99, 299});
    // With absolute positioning the grab keeps the full width, although the image part has only
    // 200 columns.
    EXPECT_EQ(Grab()[0].width(), kWidth);
    // The start is refused, but the next grab already has the size of the part and not of the
    // field, so the ring must have followed.
    EXPECT_EQ(Set("start_column", {-2}), ACQ_ERR_WRONG_VALUE);  // It ends absolute positioning all the same.
    EXPECT_TRUE(GrabShows({100, 0, 200, 100}));

    // A new start moves the AOI, not the whole field that the host was told of.
    for (const char* start : {"start_column", "start_row"}) {
        SCOPED_TRACE(start);
        SetProperty("absolute_x", 1);
        Given("roi", {0, 100, 99, 299});
        Given(start, {40});
    }
    // The roi of the second round put the column back to 100, and so only the row shows the 40.
    EXPECT_TRUE(GrabShows({100, 40, 200, 100}));

    // The quick move keeps a running capture, and so has to rebuild the ring under it.
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    SetProperty("absolute_x", 1);
    Given("roi", {0, 100, 99, 299});
    // In absolute positioning the column comes with the flag added to it, and the reading passes
    // it on unchanged.
    EXPECT_EQ(Get("image_part_origin"), Ok(0, 100 | VX_AOI_ABSOLUTE));
    ExpectRoundTrips({{"image_part_origin", {10, 20}}});
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(20, 200), Band(10, 100)));
    // No buffer may be freed while the SDK could still be writing to it, even though the capture
    // seemed to go on without a break.
    EXPECT_EQ(sdk().Held().freesUnderCapture, 0);
}

TEST_P(Geometry, ACameraThatStaysInAbsolutePositioningKeepsTheStart) {
    Given("roi", {0, 100, 99, 299});
    // The camera keeps answering that it is in absolute positioning, whatever is set. A new size
    // then does not go back to the corner, and the record keeps the width of the whole field.
    sdk().Answer({"vx_AOI", Aoi::GetAbsoluteX}, VX_AOI_ABSOLUTE);
    Given("image_width", {320});
    EXPECT_EQ(camera().record().start_column, 100);
    EXPECT_EQ(camera().record().image_width, kWidth) << "what each grab delivers";
    EXPECT_EQ(Grab()[0].width(), kWidth);
    Given("image_height", {50});
    // The record says 640 at this point. A set of the height that took its width from there would
    // undo the 320 the camera was given.
    EXPECT_EQ(Property("aoi.width"), 320);
}

TEST_P(Geometry, OriginMovesTheImageWithoutANewRing) {
    Given("roi", {0, 0, 99, 199});
    // Drops the calls the roi needed, so that the count of allocations below is about the move
    // alone.
    ForgetHistory();
    ExpectRoundTrips({{"image_part_origin", {30, 60}}});
    // The parameter takes the row first, but the SDK gets the column first.
    EXPECT_EQ(sdk().Last({"vx_AOI", 32}).data, sim::BytesOf(60, 30));
    EXPECT_EQ(sdk().Count("vx_AllocImageMem"), 0);
    EXPECT_TRUE(GrabShows({60, 30, 200, 100}));
    EXPECT_EQ(Get("start_column"), 60);
    // The start row changes on its own, so the column must come from the quick move and not from
    // the roi set before it.
    Given("start_row", {0});
    EXPECT_TRUE(GrabShows({60, 0, 200, 100}));

    sdk().Answer({"vx_HotPixel", 0x8000}, 2);
    EXPECT_EQ(Set("image_part_origin", {0, 0}), ACQ_ERR_REFUSED);
    // The answer planted above is still in force, so the missing capability is checked before the
    // correction of bad pixels.
    SetProperty("fast_position", 0);
    EXPECT_EQ(Set("image_part_origin", {0, 0}), ACQ_ERR_NOT_SUPPORTED);
}

TEST_P(Geometry, OriginWaitsUntilTheHostNoLongerCorrectsBadPixels) {
    // The older query cannot tell the camera's own correction from the host's.
    const struct {
        int mode;
        HostCode newer;
        HostCode older;
    } cases[] = {
        {VX_HOT_PIXELS_OFF, ACQ_OK, ACQ_OK},
        {VX_HOT_PIXELS_BY_CAMERA, ACQ_OK, ACQ_ERR_REFUSED},
        {VX_HOT_PIXELS_BY_SOFTWARE, ACQ_ERR_REFUSED, ACQ_ERR_REFUSED},
    };
    Given("roi", {0, 0, 99, 199});
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mode);
        SetProperty("hot_pixel_mode", row.mode);
        EXPECT_EQ(Set("image_part_origin", {2, 4}), row.newer);
        // Fails a single time, so the next round has the newer query again.
        sdk().FailOnce({"vx_HotPixel", HotPixel::GetMode}, RESULT_NOT_SUPPORTED);
        EXPECT_EQ(Set("image_part_origin", {2, 4}), row.older);
    }
    // The mode is still correction by the host, which would refuse the move. A query that fails
    // for another reason than lack of support does not block it, and does not lead to the older
    // query either.
    sdk().FailOnce({"vx_HotPixel", HotPixel::GetMode}, RESULT_FAILURE);
    EXPECT_EQ(Set("image_part_origin", {2, 4}), ACQ_OK);
}

TEST_P(Geometry, MethodChoosesBetweenSubsamplingAndBinning) {
    SetProperty("subsampling_modes", 0x0823);  // 2 both ways; 3 and 8 across.
    SetProperty("binning_modes", 0x000f);      // 2 and 4 both ways.
    // The factors of both methods are merged without repeats. Across, subsampling adds 3 and 8 and
    // binning adds 4. Down, subsampling has no more than 2, and the 4 comes from binning.
    ExpectReadings(
        {{"horizontal_resolution_values", {1, 2, 3, 4, 8}},
         {"vertical_resolution_values", {1, 2, 4}},
         {"subsampling_method_values", {"skipping", "binning", "prefer_skipping", "prefer_binning"}}});
    // The last two columns are the masks the camera must end up with, and two zeros mean that the
    // factor is refused. A "prefer" method may fall back on the other one: prefer_skipping finds
    // no subsampling by 4 and takes binning, and prefer_binning by 8 ends in subsampling. The
    // plain methods may not, so decimation by 4 and binning by 8 fail.
    const struct {
        const char* method;
        int factor;
        int subsampling;
        int binning;
    } cases[] = {
        {"prefer_decimation", 2, 0x2, 0}, {"prefer_skipping", 4, 0, 0x8}, {"prefer_binning", 2, 0, 0x2},
        {"prefer_binning", 8, 0x800, 0},  {"decimation", 4, 0, 0},        {"binning", 8, 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.method << " " << row.factor);
        // Opened anew, so that no method or factor is left over from the row before.
        OpenMono();
        Given("subsampling_method", {row.method});
        const bool applied = row.subsampling != 0 || row.binning != 0;
        EXPECT_EQ(Set("horizontal_resolution", {row.factor}), applied ? ACQ_OK : ACQ_ERR_WRONG_VALUE);
        EXPECT_EQ(Property("subsampling"), row.subsampling);
        EXPECT_EQ(Property("binning"), row.binning);
        const int step = applied ? row.factor : 1;
        // A refused factor must leave the whole image, which is a step of 1. The rows are complete
        // in all cases, as only the horizontal resolution was set.
        EXPECT_TRUE(Shows(Grab(), Band(0, kWidth / step, step), Band(0, kHeight)));
    }
}

TEST_P(Geometry, ANewResolutionLeavesTheImagePartWhereTheCameraPutIt) {
    Given("roi", {40, 100, 139, 299});
    Given("horizontal_resolution", {2});
    // Positions count in columns of the reduced image, so sensor column 100 has become 50.
    EXPECT_EQ(Get("start_column"), 50);
    Given("start_row", {0});
    // Setting the row sends the column along. Had the old 100 been sent, the image would begin at
    // sensor column 200.
    EXPECT_TRUE(Shows(Grab(), Band(100, 100, 2), Band(0, 100)));
}

TEST_P(Geometry, MergedRowsStayTheLargestImageAfterANewResolution) {
    Given("vertical_roi_merge_mode", {"freerun"});
    const int merged = Grab()[0].height();
    // If merging did not make the image taller than the sensor, the rest of the test would prove
    // nothing.
    ASSERT_GT(merged, kHeight);
    Given("horizontal_resolution", {2});
    // The new resolution asks the camera for its sizes again, and must not replace the merged
    // height by that of the sensor. The width is halved to 320, hence the last column 319 below.
    EXPECT_EQ(camera().record().max_height, merged);
    ExpectRoundTrips({{"start_row", {0}}, {"start_column", {0}}, {"roi", {1}, {0, 0, merged - 1, 319}}});
    EXPECT_EQ(Grab()[0].height(), merged);
}

TEST_P(Geometry, MethodThatCannotKeepTheResolutionIsRefused) {
    // "decimation" is accepted as another word for "skipping", which is what is read back.
    ExpectRoundTrips({{"subsampling_method", {"decimation"}, {"skipping"}}});
    Given("vertical_resolution", {8});
    // This camera can subsample by 8 but not bin by 8. The refusal must leave both the method and
    // the resolution in force, so the grab still has 480 / 8 = 60 rows.
    EXPECT_EQ(Set("subsampling_method", {"binning"}), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(Get("subsampling_method"), "skipping");
    EXPECT_TRUE(Shows(Grab(), Band(0, kWidth), Band(0, 60, 8)));
}

TEST_P(Geometry, RunningCaptureIsStoppedOnceAndGoesOnWithTheNewSize) {
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    Given("roi", {10, 20, 109, 219});
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(20, 200), Band(10, 100)));

    // In continuous mode the capture has to be running again after each change without the host
    // starting it.
    Given("continuous_grabbing", {"enable"});
    ForgetHistory();
    Given("roi", {0, 0, 479, 639});
    // The new size needs a new ring, and thus a stop and a restart, but exactly one of each.
    EXPECT_EQ(sdk().Count("vx_StopLiveVideo"), 1);
    EXPECT_EQ(sdk().Count("vx_CaptureVideo"), 1);
    Given("vertical_resolution", {2});
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(0, kWidth), Band(0, 240, 2)));

    // The camera refuses the new size after it was found acceptable. The capture must then go on
    // with the old size and resolution.
    sdk().FailOnce({"vx_AOI", Aoi::SetRectangle}, RESULT_FAILURE);
    EXPECT_EQ(Set("image_width", {320}), ACQ_ERR_WRONG_VALUE);
    EXPECT_TRUE(Shows(camera().GrabAsync(), Band(0, kWidth), Band(0, 240, 2)));
    EXPECT_EQ(sdk().Held().freesUnderCapture, 0);
}

TEST_P(Geometry, FailedReallocationFailsGrabsUntilTheNextSucceeds) {
    // The four calls interrupt the rebuilding of the ring at different points, and the outcome
    // must be the same for each.
    for (const char* call :
         {"vx_AllocImageMem", "vx_AddToSequence", "vx_ClearSequence", "vx_GetImageMemPitch"}) {
        SCOPED_TRACE(call);
        ASSERT_EQ(camera().GrabStart(), ACQ_OK);
        sdk().FailOnce(call, RESULT_FAILURE);
        EXPECT_EQ(Set("image_width", {320}), ACQ_ERR_SDK_CALL);
        // The ring no longer fits the image, so both kinds of grab must fail instead of delivering
        // from buffers of the wrong size.
        EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
        EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_GRAB_FAILED);
        Given("image_width", {160});
        EXPECT_TRUE(GrabShows({0, 0, 160, kHeight}));
        // After the recovery there are again three buffers, so the interrupted attempt has left
        // none behind.
        EXPECT_EQ(sdk().Held().buffers, 3);
    }
}

TEST_P(Geometry, EveryChangeOfTheImageFailsWhenTheRingCannotFollow) {
    // The changes build on one another, so their order counts: the axes come before the mode is
    // disabled, and merging is enabled before it is disabled.
    const struct {
        const char* name;
        Values values;
    } changes[] = {
        {"multi_roi_axes", {20, 10, 60, 30, 100, 200, 180, 240}},
        {"multi_roi_mode", {"disable"}},
        {"roi", {0, 0, 99, 99}},
        {"start_column", {10}},
        {"horizontal_resolution", {2}},
        {"subsampling_method", {"binning"}},
        {"sensor_scaler_mode", {"enable"}},
        {"vertical_roi_merge_mode", {"freerun"}},
        {"vertical_roi_merge_mode", {"disable"}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        sdk().FailOnce("vx_AllocImageMem", RESULT_FAILURE);
        EXPECT_EQ(Set(change.name, change.values), ACQ_ERR_SDK_CALL);
        EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
        // Writing the width back as it was is enough to build the ring again, because after a
        // failure even an unchanged size is not taken as done.
        Given("image_width", {Get("image_width").Integer()});
        EXPECT_EQ(Grab().code, ACQ_OK);
    }

    OpenMono();
    // The quick move normally needs no new ring, and then the planted failure would never be met.
    // Ending absolute positioning is what makes it allocate.
    SetProperty("absolute_x", 1);
    Given("roi", {0, 100, 99, 299});
    sdk().FailOnce("vx_AllocImageMem", RESULT_FAILURE);
    EXPECT_EQ(Set("image_part_origin", {1, 2}), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Grab().code, ACQ_ERR_GRAB_FAILED);
}

TEST_P(Geometry, PitchIsAskedAgainAfterEveryReallocation) {
    // The padding makes the lines in memory longer than the image. It then changes together with
    // the width, so a pitch kept from an earlier ring would shift the pixels from the second row
    // on.
    SetProperty("line_padding", 12);
    Given("image_width", {100});
    EXPECT_TRUE(GrabShows({0, 0, 100, kHeight}));
    SetProperty("line_padding", 0);
    Given("image_width", {200});
    EXPECT_EQ(Set("volatile", {"enable"}), ACQ_OK);
    EXPECT_TRUE(GrabShows({0, 0, 200, kHeight}));
}

TEST_P(Geometry, SdkFailures) {
    // The three rows for image_part_origin break three different commands of the same function.
    // Only a failure of command 33 tells the host that the SDK lacks the function, and none of the
    // failures is kept in last_error.
    ExpectSdkFailures({
        {"roi", {"vx_AOI", 2}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"image_height", {100}, {"vx_AOI", 9}, RESULT_FAILURE, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"image_part_origin", {0, 0}, {"vx_AOI", 16}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"image_part_origin", {0, 0}, {"vx_AOI", 33}, RESULT_FAILURE, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"image_part_origin", {0, 0}, {"vx_AOI", 32}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, NotRecorded},
    });
}

TEST_P(Geometry, OlderSdkSetsTheImagePartButCannotMoveItQuickly) {
    UseOlderSdk();
    OpenMono();
    ExpectRoundTrips({{"image_height", {100}}, {"roi", {10, 20, 109, 219}}, {"start_column", {40}}});
    // The start column replaced the 20 of the roi, while row 10 and the size of 200 by 100 stayed.
    EXPECT_TRUE(GrabShows({40, 10, 200, 100}));
    EXPECT_EQ(Set("image_part_origin", {0, 0}), ACQ_ERR_NO_SDK_FUNCTION);
}

}  // namespace acq::test
