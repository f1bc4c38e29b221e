// Predefined formats, scaler, zoom, mirroring and the line-scan row.
#include "sdk/geometry.h"
#include "tests/parameters/geometry_fixture.h"

namespace acq::test {

using enum LastError;

// Image geometry is checked from three sides here: what a parameter reads back, what the simulated
// camera holds, and which sensor pixels turn up in a grabbed frame. A round-trip entry sets a
// value and reads it back, with a third element where the reading differs from what was set. State
// carries over from step to step within a test, so the order of settings is part of what is
// tested. The last test makes single SDK calls fail and checks the code returned and whether the
// error was recorded.
BOTH_EDITIONS_SUITE(ImageFormats, GeometryTest);

TEST_P(ImageFormats, FormatBringsItsOwnResolution) {
    EXPECT_EQ(Get("image_format_values"), Ok("Full", "Centre", "Binned", "Subsampled", "Scaled"));
    // Setting "undefined" is accepted and changes nothing: the format still reads "Binned".
    ExpectRoundTrips({{"image_format", {"Binned"}}, {"image_format", {"undefined"}, {"Binned"}}});
    EXPECT_EQ(camera().record().vertical_resolution, 2);
    EXPECT_EQ(Get("subsampling_method"), "binning");
    // 320 columns at a step of 2 span 640 sensor columns, so the binned picture still covers the
    // full width from column 0.
    EXPECT_TRUE(GrabShows({0, 0, 320, 240}, 2));

    ExpectRoundTrips({{"image_format", {"Scaled"}}, {"image_format", {"Centre"}}});
    EXPECT_EQ(Get("subsampling_method"), "prefer_skipping");
    EXPECT_TRUE(GrabShows({160, 120, 320, 240}));
    ExpectReadings({{"start_column", {160}}, {"start_row", {120}}});
    // Only the row moves; the column that the "Centre" format brought along stays at 160.
    Given("start_row", {0});
    EXPECT_TRUE(GrabShows({160, 0, 320, 240}));
    // No predefined format is 64 columns wide, so the name falls back to "undefined" instead of
    // keeping the last one set.
    Given("image_width", {64});
    EXPECT_EQ(Get("image_format"), "undefined");
}

TEST_P(ImageFormats, LastOfTwoNamesWinsEvenIfItFillsItsField) {
    const std::string name(64, 'x');
    // Indices count from 0, so the second and fifth formats now share a name, and 64 characters
    // come back uncut. The format is then sent as 5, not 2, which shows that the later match is
    // taken.
    sdk().SetText(device(), "format_names.1", name);
    sdk().SetText(device(), "format_names.4", name);
    EXPECT_EQ(Get("image_format_values"), Ok("Full", name, "Binned", "Subsampled", name));
    ExpectRoundTrips({{"image_format", {name}}});
    EXPECT_EQ(sdk().Last({"vx_ImageFormat", 3}).As(), 5);
}

TEST_P(ImageFormats, ScalerShrinksTheImage) {
    // The first factor of 2.0 is accepted but reads back as 1.0. Once a mode is chosen the same
    // value sticks, so the mode has to come before the factor.
    ExpectRoundTrips({{"sensor_scaler_factor", {2.0}, {1.0}},
                      {"sensor_scaler_mode", {"enable_antialiasing"}},
                      {"sensor_scaler_factor", {2.0}}});
    EXPECT_TRUE(GrabShows({0, 0, 320, 240}, 2));
    EXPECT_EQ(camera().record().max_height, 240);
    // The width range follows the factor (640 / 2 = 320), while the sensor size keeps reporting
    // the unscaled 640 by 480.
    ExpectReadings({{"image_width_range", {16, 320, 4, 320}},
                    {"sensor_scaler_factor_range", {1.0, 4.0, 0.25, 1.0}},
                    {"sensor_size", {640, 480}},
                    {"sensor_scaler_mode_values", {"disable", "enable", "enable_antialiasing"}}});
    EXPECT_EQ(Get("image_format"), "Scaled") << "not the format of that size without the scaler";
    // Both reductions multiply: 640 / 2 / 2 = 160 columns.
    Given("horizontal_resolution", {2});
    EXPECT_EQ(Get("image_width_range"), Ok(16, 160, 4, 160)) << "the factor and the scaler both shrink it";
    EXPECT_EQ(Grab()[0].width(), 160);
    Given("horizontal_resolution", {1});
    Given("sensor_scaler_factor", {1.0});
    EXPECT_EQ(Get("image_format"), "Full") << "a format without a factor also has the factor 1";
    ExpectRoundTrips({{"sensor_scaler_mode", {"disable"}}});
    EXPECT_TRUE(GrabShows({0, 0, kWidth, kHeight}));

    // With only this capability bit left, plain "enable" leaves the list and is refused as a wrong
    // value; without any bit the factor itself is unsupported and its range reads as zeros.
    SetProperty("scaler_modes", VX_CAN_SCALE_ANTIALIASED);
    EXPECT_EQ(Get("sensor_scaler_mode_values"), Ok("disable", "enable_antialiasing"));
    ExpectRoundTrips({{"sensor_scaler_mode", {"enable_antialiasing"}}});
    EXPECT_EQ(Set("sensor_scaler_mode", {"enable"}), ACQ_ERR_WRONG_VALUE);

    SetProperty("scaler_modes", 0);
    EXPECT_EQ(Set("sensor_scaler_factor", {2.0}), ACQ_ERR_NOT_SUPPORTED);
    EXPECT_EQ(Get("sensor_scaler_factor_range"), Fails(ACQ_ERR_NOT_SUPPORTED, 0.0, 0.0, 0.0, 0.0));
}

TEST_P(ImageFormats, FlipsMirrorTheImage) {
    ExpectRoundTrips({{"flip_horizontal", {"TRUE"}, {"true"}}});
    // Columns are expected from 639 downwards, one at a time, while rows keep their order.
    EXPECT_TRUE(Shows(Grab(), Band(639, kWidth, -1), Band(0, kHeight)));
    // Vertical is switched on while horizontal is still on, and only then is horizontal cleared.
    // This shows that each flip leaves the other one's bit alone.
    ExpectRoundTrips({{"flip_vertical", {"true"}}, {"flip_horizontal", {"false"}}});
    EXPECT_TRUE(Shows(Grab(), Band(0, kWidth), Band(479, kHeight, -1)));
    EXPECT_EQ(Property("mirror"), 8);
}

TEST_P(ImageFormats, LinescanRowNeedsTheCapability) {
    // The row can be set before the shutter mode that uses it; after the switch to "linescan" each
    // row of the frame repeats sensor row 100.
    ExpectRoundTrips({{"linescan_row", {100}}});
    EXPECT_EQ(Get("linescan_row_range"), Ok(4, 480, 1, 238));
    Given("shutter_mode", {"linescan"});
    EXPECT_TRUE(Shows(Grab(), Band(0, kWidth), Lines(kHeight, 100)));

    // The range is that of the image height, which reaches one row beyond the sensor.
    EXPECT_EQ(Set("linescan_row", {480}), ACQ_ERR_SDK_CALL);
    // 480 passed the range check and was turned down by the camera, hence the SDK error; 481 below
    // fails earlier, as a wrong value.
    EXPECT_EQ(Get("last_error"), RESULT_INVALID_PARAMETER);
    sdk().SetBits(device(), "capabilities", 0x8, false);
    // The capability is already gone, yet 481 still gives a wrong value: the range is checked
    // before the capability.
    ExpectRefusals(
        {{"linescan_row", {481}, ACQ_ERR_WRONG_VALUE}, {"linescan_row", {100}, ACQ_ERR_NOT_SUPPORTED}});
}

TEST_P(ImageFormats, ZoomMagnifiesTheMiddle) {
    EXPECT_EQ(Get("zoom"), Fails(ACQ_ERR_NOT_SUPPORTED));
    OpenColor();
    // At zoom 2 the middle half of the picture fills the frame, so its corner comes from 640 / 4 =
    // 160 and 480 / 4 = 120. The pixel has to be taken before zooming.
    const int before = Grab()[0].At(160, 120);
    ExpectRoundTrips({{"zoom", {1.2345}}, {"zoom", {2.0}}});
    EXPECT_EQ(Grab()[0].At(0, 0), before);
    ExpectReadings({{"zoom_range", {1.0, 8.0, 0.001, 1.0}},
                    {"zoom_values", {1.0, 2.0, 4.0, 8.0}},
                    {"any_zoom_values", {1.0, 2.0, 4.0, 8.0}}});
    ExpectRefusals({{"zoom", {2}, ACQ_ERR_WRONG_TYPE}, {"zoom", {9.0}, ACQ_ERR_WRONG_VALUE}});
    ExpectSdkFailures(
        {{"zoom", {2.0}, {"vx_Zoom", 3}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, NotRecorded},
         {"zoom", {"vx_Zoom", 0}, RESULT_INVALID_PARAMETER, Fails(ACQ_ERR_WRONG_TYPE), NotRecorded}});

    // With this sensor 1.2345 reads back as 1.235, whereas the camera above kept all four
    // decimals.
    SetProperty("sensor_id", 523);
    OpenColor();
    ExpectRoundTrips({{"zoom", {1.2345}, {1.235}}});
}

TEST_P(ImageFormats, RefusalsAndSdkFailures) {
    // Keywords for the format and the scaler mode are case-sensitive, and an integer 2 is not
    // taken for the factor 2.0.
    ExpectRefusals({
        {"image_format", {"Undefined"}, ACQ_ERR_WRONG_VALUE},
        {"image_format", {"Full", "Full"}, ACQ_ERR_NOT_SUPPORTED},
        {"sensor_scaler_mode", {"ENABLE"}, ACQ_ERR_NOT_SUPPORTED},
        {"sensor_scaler_factor", {2}, ACQ_ERR_WRONG_TYPE},
        {"sensor_scaler_factor", {5.0}, ACQ_ERR_WRONG_VALUE},
        {"flip_vertical", {"enable"}, ACQ_ERR_WRONG_VALUE},
    });
    // Rows with a value in braces after the name make a set fail, the others a get. The same SDK
    // function can lead to different codes: command 2 gives a wrong value when setting a format
    // but an SDK error when listing the names.
    ExpectSdkFailures({
        {"image_format", {"Full"}, {"vx_ImageFormat", 2}, RESULT_FAILURE, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"image_format", {"Full"}, {"vx_ImageFormat", 3}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"image_format_values", {"vx_ImageFormat", 2}, RESULT_FAILURE, Fails(ACQ_ERR_SDK_CALL), NotRecorded},
        {"sensor_scaler_mode", "vx_GetSensorScalerInfo", RESULT_FAILURE, Fails(ACQ_ERR_SDK_CALL),
         NotRecorded},
        {"flip_vertical", {"true"}, "vx_SetRopEffect", RESULT_FAILURE, ACQ_ERR_SDK_CALL, Recorded},
        {"flip_vertical", "vx_SetRopEffect", RESULT_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"linescan_row", {"vx_DeviceFeature", 5}, RESULT_FAILURE, ACQ_ERR_UNSPECIFIED, Recorded},
        {"image_format", {"Binned"}, "vx_AllocImageMem", RESULT_FAILURE, ACQ_ERR_SDK_CALL, Unchecked},
    });
}

}  // namespace acq::test
