// The settings of the automatic brightness control.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;
// Checks that the automatic brightness settings reach the camera as numbered commands of one SDK
// call, and that the camera's abilities decide what is offered. Settings are written and read back
// through the parameter interface, then compared with the last command the simulator received or
// with the pixels of a grab. The measuring area is the exception: it goes through vx_AOI or, with
// the older SDK, through vx_SetAOI. Tables of refusals and injected SDK failures pin down the
// error code and whether last_error records it.
constexpr const char* kAuto = "vx_SetAutoParameter";

BOTH_EDITIONS_SUITE(AutoBrightness, ColorCameraTest);

TEST_P(AutoBrightness, SettingsReachTheCamera) {
    ExpectRoundTrips({{"auto_brightness_max_exp", {20}, {20.0}},
                      {"auto_brightness_max_gain", {40}},
                      {"auto_brightness_reference", {64}},
                      {"auto_brightness_speed", {70}},
                      {"photometry_shutter", {"none"}},
                      {"photometry_shutter", {"center_average"}},
                      {"anti_flicker_mode", {"fixed_60"}},
                      {"backlight_compensation", {"enable"}},
                      {"auto_contrast_correction", {0.5}}});
    // Pairs a command number with the value last sent under it. Texts arrive as numbers, "enable"
    // as 1 for instance, and where a parameter was set twice only the later value counts. The
    // first pair makes the type int and double, so whole numbers and fractions share one
    // comparison.
    for (const auto& [command, value] : {std::pair{32772, 20.0},
                                         {32770, 40},
                                         {32768, 64},
                                         {32774, 70},
                                         {32798, 16},
                                         {32822, 4},
                                         {32817, 1},
                                         {32804, 0.5}}) {
        EXPECT_EQ(sdk().Last({kAuto, command}).As<double>(), value) << command;
    }

    // The reference was set to 64, half the default of 128, so automatic exposure should halve the
    // grey value: 100 would become 50, give or take 1 for rounding.
    const int before = Grab()[0].At(320, 20);
    Given("exposure", {"auto"});
    EXPECT_NEAR(Grab()[0].At(320, 20), before / 2.0, 1);
}

TEST_P(AutoBrightness, BacklightCompensationEndsWithoutSetInstParam) {
    corvax::SetTracing(true);
    Given("backlight_compensation", {"enable"});
    EXPECT_TRUE(corvax::Traces().empty());
    // The contrast to the setting before: tracing is on and this parameter does leave traces, so
    // the empty list above was no accident.
    Given("anti_flicker_mode", {"auto"});
    EXPECT_FALSE(corvax::Traces().empty());
}

TEST_P(AutoBrightness, OffersWhatTheCameraHas) {
    // The masks decide which names are offered. 0x12 has two bits set and gives two areas; 0x6
    // also has two and gives two frequencies, with "disable" listed besides.
    SetProperty("reference_areas", 0x12);
    SetProperty("anti_flicker_modes", 0x6);
    SetProperty("anti_flicker", 3);
    SetProperty("reference_area", 3);
    ExpectReadings({{"auto_brightness_max_exp_range", {0.01, 1000.0, 0.01, 0.0}},
                    {"auto_brightness_reference_range", {0, 255, 1, 128}},
                    {"auto_contrast_correction_range", {-2.0, 2.0, 0.25, 0.0}},
                    {"photometry_shutter_values", {"center_average", "center_spot"}},
                    {"anti_flicker_mode_values", {"disable", "fixed_50", "fixed_60"}},
                    {"anti_flicker_mode", {""}},
                    {"photometry_shutter", {""}},
                    {"backlight_compensation_values", {"disable", "enable"}}});
    OpenMono();
    // Leaves the gain as the one automatic setting that still works. Exposure, speed and area now
    // answer ACQ_ERR_REFUSED for both writing and reading.
    SetProperty("auto_capabilities", 0x2);
    ExpectRoundTrips({{"auto_brightness_max_gain", {40}}});
    EXPECT_EQ(Get("auto_brightness_max_gain_range"), Ok(0, 0, 0, 0));
    for (const char* name : {"auto_brightness_max_exp", "auto_brightness_speed", "auto_brightness_roi"}) {
        EXPECT_EQ(Set(name, {1}), ACQ_ERR_REFUSED) << name;
        EXPECT_EQ(Get(name), ACQ_ERR_REFUSED) << name;
    }
    // These have a different code from the group above. The ability is checked before the type, as
    // the number 1 is no valid type for auto_contrast_correction and yet gives
    // ACQ_ERR_NOT_SUPPORTED.
    for (const char* name :
         {"photometry_shutter", "anti_flicker_mode", "backlight_compensation", "auto_contrast_correction"}) {
        EXPECT_EQ(Set(name, {1}), ACQ_ERR_NOT_SUPPORTED) << name;
        EXPECT_EQ(Get(name), ACQ_ERR_NOT_SUPPORTED) << name;
    }
}

TEST_P(AutoBrightness, MeasuresAnAreaThroughEitherSdk) {
    ExpectRoundTrips({{"auto_brightness_roi", {10, 20, 109, 219}}});
    // Corners given as row and column, both inclusive, become x, y, width and height: 219 - 20 + 1
    // = 200 wide and 109 - 10 + 1 = 100 high.
    EXPECT_EQ(sdk().Last({"vx_AOI", 48}).data, sim::BytesOf(20, 10, 200, 100));
    UseOlderSdk();
    OpenColor();
    // A single 1 selects the whole image. The smaller area set first makes that reset visible.
    ExpectRoundTrips(
        {{"auto_brightness_roi", {0, 0, 99, 199}}, {"auto_brightness_roi", {1}, {0, 0, 479, 639}}});
    ExpectSdkFailures(
        {{"auto_brightness_roi", {1}, "vx_SetAOI", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
         {"auto_brightness_roi", "vx_SetAOI", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
         {"auto_whitebalance_roi", "vx_SetAOI", 155, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
         {"auto_brightness_max_exp_range", "vx_GetExposureRange", 155, ACQ_ERR_UNSPECIFIED, Recorded}});
}

TEST_P(AutoBrightness, RefusesBadValuesAndReportsSdkFailures) {
    // Column 640 is one past the last, 639. With 0x7fffffff the width would be one more than a
    // 32-bit int can hold, so the limit has to be checked without computing it first.
    ExpectRefusals({{"auto_brightness_max_gain", {101}, ACQ_ERR_WRONG_VALUE},
                    {"auto_brightness_reference", {1.0}, ACQ_ERR_WRONG_TYPE},
                    {"auto_brightness_roi", {0}, ACQ_ERR_WRONG_VALUE},
                    {"auto_brightness_roi", {0, 0, 9}, ACQ_ERR_NOT_SUPPORTED},
                    {"auto_brightness_roi", {-1, 0, 9, 9}, ACQ_ERR_WRONG_VALUE},
                    {"auto_brightness_roi", {0, 0, 9, 640}, ACQ_ERR_WRONG_VALUE},
                    {"auto_brightness_roi", {0, 0, 9, 0x7fffffff}, ACQ_ERR_WRONG_VALUE},
                    {"backlight_compensation", {"Enable"}, ACQ_ERR_WRONG_VALUE},
                    {"photometry_shutter", {"none", "none"}, ACQ_ERR_WRONG_VALUE},
                    {"auto_contrast_correction", {1}, ACQ_ERR_WRONG_TYPE}});
    // The same SDK failure has different outcomes: reading the speed fails, while reading the
    // contrast correction gives 0.0 with success. Code 125 becomes a wrong value and is not
    // recorded. A pair such as kAuto with 32807 fails that one command and lets the others
    // through.
    ExpectSdkFailures({
        {"auto_brightness_speed", {5}, kAuto, -1, ACQ_ERR_SDK_CALL, Recorded},
        {"auto_brightness_speed", kAuto, -1, ACQ_ERR_UNSPECIFIED, Recorded},
        {"auto_brightness_roi", {1}, {"vx_AOI", 48}, -1, ACQ_ERR_SDK_CALL, Recorded},
        {"backlight_compensation", {"enable"}, kAuto, 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"anti_flicker_mode", kAuto, -1, Fails(ACQ_ERR_UNSPECIFIED), NotRecorded},
        {"auto_contrast_correction", kAuto, -1, Ok(0.0), NotRecorded},
        {"auto_contrast_correction_range", {kAuto, 32807}, -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"photometry_shutter", {"none"}, "vx_GetAutoInfo", 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
    });
}

}  // namespace
}  // namespace acq::test
