// Colour model and temperature, colour correction and Bayer conversion.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Row by row this is 0 0 1, 0 1 0, 1 0 0: the first and third channel change places and the second
// stays. The matrix is symmetric, so the test does not depend on whether it is read by rows or by
// columns.
const Values kRedAndBlueSwapped{0.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0};

// Returns nine entries of which the first eight are valid, so that whatever a test observes is
// caused by the last one. The type of `last` is kept, which lets a test pass an integer among
// doubles.
Values MatrixEndingIn(const Value& last) {
    Values matrix(8, 0.5);
    matrix.push_back(last);
    return matrix;
}

}  // namespace

BOTH_EDITIONS_SUITE(ColorProcessing, ColorCameraTest);

TEST_P(ColorProcessing, KeywordsReachTheCameraAsItsCodesAndReadBack) {
    // One row is one keyword: the parameter, the simulated camera's property behind it, the text
    // the host gives, the code that must arrive and the text that is read back. Given and read
    // text differ where the host used an alias or another case: "Best" is stored as 4 and comes
    // back as "5x5".
    const struct {
        const char* name;
        const char* property;
        const char* given;
        int code;
        const char* read;
    } rows[] = {
        {"rgb_color_model", "rgb_model", "srgb 6500k", 2, "sRGB 6500K"},
        {"rgb_color_model", "rgb_model", "Adobe RGB 6500K", 16, "Adobe RGB 6500K"},
        {"color_correction", "color_correction", "TRUE", 1, "enable"},
        {"color_correction", "color_correction", "bg40", 2, "bg40"},
        {"color_correction", "color_correction", "hq", 4, "hq"},
        {"color_correction", "color_correction", "user", 0x20, "user"},
        {"color_correction", "color_correction", "false", 0, "disable"},
        {"color_conversion", "color_converter.1", "Best", 4, "5x5"},
        {"color_conversion", "color_converter.1", "fast", 16, "2x2"},
        {"color_conversion", "color_converter.1", "hardware", 8, "hw"},
        {"bayer_conversion", "color_converter.1", "sw", 1, "sw"},
        {"bayer_conversion", "color_converter.1", "better", 2, "3x3"},
    };
    SetProperty("color_mode", 1);
    // Neighbouring rows on the same property use different codes, so a setting that silently did
    // nothing would leave the previous code and fail the row. color_conversion and
    // bayer_conversion are two names for the same property.
    for (const auto& row : rows) {
        ExpectRoundTrips({{row.name, {row.given}, {row.read}}});
        EXPECT_EQ(Property(row.property), row.code) << row.given;
    }
}

TEST_P(ColorProcessing, ValueListsFollowWhatTheCameraSupports) {
    ExpectReadings({
        {"rgb_color_model_values",
         Ok("sRGB 5000K", "sRGB 6500K", "CIE-RGB Norm E", "ECI-RGB 5000K", "Adobe RGB 6500K")},
        {"color_correction_values", Ok("disable", "enable", "bg40", "hq")},
        {"bayer_conversion_values", Ok("5x5", "3x3", "hw", "sw")},
    });
    // 0xc is 4 + 8, the third and fourth model in the list. The list follows the bits upwards, as
    // 2 is "sRGB 6500K" and 16 "Adobe RGB 6500K" in the table above.
    SetProperty("rgb_models", 0xc);
    // The bit of "hq". "disable" has the code 0 and no bit of its own, so it stays in the list
    // whatever the mask holds.
    SetProperty("color_corrections", 0x4);
    SetProperty("color_converters", 16);
    ExpectReadings({
        {"rgb_color_model_values", Ok("CIE-RGB Norm E", "ECI-RGB 5000K")},
        {"color_correction_values", Ok("disable", "hq")},
        {"color_conversion_values", Ok()},
    });
    // The two keywords are stopped at different places: "user" is refused as unsupported, whereas
    // "bg40" comes back as a failed SDK call. The matrix row passes a single integer, yet gets
    // "not supported", so support is checked before count and type.
    ExpectRefusals({
        {"color_correction", {"user"}, ACQ_ERR_NOT_SUPPORTED},
        {"color_correction", {"bg40"}, ACQ_ERR_SDK_CALL},
        {"color_correction_matrix", {1}, ACQ_ERR_NOT_SUPPORTED},
    });

    // What an SDK without the function answers is no mask.
    sdk().Fail({"vx_SetColorCorrection", 0x8001}, RESULT_NOT_SUPPORTED);
    // The unsupported result is 155, or 0x9b. Taken as a mask it would contain the bits 1 and 2
    // and offer "enable" and "bg40", which this camera cannot be known to have.
    EXPECT_EQ(Get("color_correction_values"), Ok("disable"));
}

TEST_P(ColorProcessing, TheTemperatureTintsThePicture) {
    const Frame neutral = Grab();
    // Sets both ends of the accepted range, the highest last, because the frame grabbed below is
    // expected to show that setting.
    ExpectRoundTrips({{"color_temperature", {2200}}, {"color_temperature", {10'000}}});
    EXPECT_EQ(sdk().Last({"vx_ColorTemperature", 0}).As(), 10'000);
    EXPECT_EQ(Get("color_temperature_range"), Ok(2200, 10'000, 1, 5000));

    const Frame warm = Grab();
    // A higher temperature brightens plane 0 and darkens plane 2. One pixel at the same place is
    // compared with the frame taken before the change.
    EXPECT_GT(warm[0].At(0, 0), neutral[0].At(0, 0));
    EXPECT_LT(warm[2].At(0, 0), neutral[2].At(0, 0));
}

TEST_P(ColorProcessing, TheUserMatrixMixesTheChannelsOnceItIsChosen) {
    const Frame plain = Grab();
    // The matrix is stored first and chosen as the active correction afterwards. The frame used
    // for comparison has to be grabbed before either step.
    Given("color_correction_matrix", kRedAndBlueSwapped);
    Given("color_correction", {"user"});
    // With the swap in effect, plane 0 must equal the former plane 2 in all its pixels.
    EXPECT_TRUE(Grab()[0].Pixels() == plain[2].Pixels());

    Given("color_correction_matrix", MatrixEndingIn(0.25));
    // The call carries the matrix as consecutive doubles, so the ninth entry starts at byte 64.
    // Finding 0.25 there shows that the entries arrive complete and in order.
    EXPECT_EQ(sdk().Last({"vx_SetColorCorrection", 0x200}).As<double>(8 * sizeof(double)), 0.25);
}

TEST_P(ColorProcessing, Refusals) {
    // Numbers are not converted: 5000.0 is refused where an integer is due, and the integer 1
    // where a double is due. 2199 and 10'001 lie just outside the temperature range. Matrix
    // entries may run from 0.0 to 1.0, whose ends are accepted in the test of the user matrix.
    ExpectRefusals({
        {"rgb_color_model", {1}, ACQ_ERR_WRONG_TYPE},
        {"rgb_color_model", {"none"}, ACQ_ERR_WRONG_VALUE},
        {"color_temperature", {5000.0}, ACQ_ERR_WRONG_TYPE},
        {"color_temperature", {2199}, ACQ_ERR_WRONG_VALUE},
        {"color_temperature", {10'001}, ACQ_ERR_WRONG_VALUE},
        {"color_temperature", {-1}, ACQ_ERR_WRONG_VALUE},
        {"color_correction", {"on"}, ACQ_ERR_WRONG_VALUE},
        {"color_correction_matrix", Values(8, 0.5), ACQ_ERR_WRONG_VALUE},
        {"color_correction_matrix", MatrixEndingIn(1), ACQ_ERR_WRONG_TYPE},
        {"color_correction_matrix", MatrixEndingIn(1.5), ACQ_ERR_WRONG_VALUE},
        {"color_correction_matrix", MatrixEndingIn(-0.1), ACQ_ERR_WRONG_VALUE},
        {"color_conversion", {3}, ACQ_ERR_WRONG_TYPE},
        {"color_conversion", {"4x4"}, ACQ_ERR_WRONG_VALUE},
    });
}

TEST_P(ColorProcessing, TheModelWaitsForAutomaticWhiteBalanceAndTheTemperatureForAModel) {
    SetProperty("rgb_model", 0);
    EXPECT_EQ(Get("rgb_color_model"), "none");
    // Without a colour model the temperature is refused, and quietly: no message may have been
    // printed.
    EXPECT_EQ(Set("color_temperature", {5000}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(corvax::Messages().empty());

    SetProperty("auto_white_balance", 1);
    // The name is deliberately unknown. That the answer is a refusal and not a wrong value shows
    // that white balance is checked before the keyword is looked up.
    EXPECT_EQ(Set("rgb_color_model", {"no such model"}), ACQ_ERR_REFUSED);
    EXPECT_TRUE(Printed("You have to disable auto white balance before setting rgb color mode!"));
}

TEST_P(ColorProcessing, AMonochromeSensorHasNoColours) {
    OpenMono();
    // "other" is no valid keyword, but the missing colour support is noticed first. A value of the
    // wrong type is noticed earlier still, as the integer for color_correction shows.
    ExpectRefusals({
        {"rgb_color_model", {"other"}, ACQ_ERR_NOT_SUPPORTED},
        {"color_temperature", {5000}, ACQ_ERR_NOT_SUPPORTED},
        {"color_correction", {1}, ACQ_ERR_WRONG_TYPE},
        {"color_correction", {"other"}, ACQ_ERR_NOT_SUPPORTED},
    });
    // Most failing reads still fill in a neutral value, such as "none" or 0, and the range fills
    // in four zeros. The list of conversions is an exception: it succeeds and is empty, although
    // reading the conversion itself fails.
    ExpectReadings({
        {"rgb_color_model", Fails(ACQ_ERR_NOT_SUPPORTED, "none")},
        {"rgb_color_model_values", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"color_temperature", Fails(ACQ_ERR_NOT_SUPPORTED, 0)},
        {"color_temperature_range", Fails(ACQ_ERR_NOT_SUPPORTED, 0, 0, 0, 0)},
        {"color_correction", ACQ_ERR_NOT_SUPPORTED},
        {"color_correction_values", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
        {"color_conversion", ACQ_ERR_UNSPECIFIED},
        {"color_conversion_values", Ok()},
    });
}

TEST_P(ColorProcessing, SdkFailures) {
    using enum LastError;
    const auto command = [](int number) { return sim::Calls("vx_ColorTemperature", number); };
    // Setting a temperature goes through commands 4, 5, 6 and 0, and a failure at any of them is
    // reported. The status depends on the result as well: 155 from command 4 is a refusal, 125
    // from command 6 a wrong value. The range, however, hides a failure of command 6 and reports 0
    // as its upper end.
    ExpectSdkFailures({
        {"rgb_color_model",
         {"sRGB 6500K"},
         {"vx_SetAutoParameter", 0x8805},
         -1,
         ACQ_ERR_SDK_CALL,
         NotRecorded},
        {"rgb_color_model", {"sRGB 6500K"}, command(1), 125, ACQ_ERR_SDK_CALL, Recorded},
        {"rgb_color_model", command(4), -1, Fails(ACQ_ERR_UNSPECIFIED, "none"), NotRecorded},
        {"rgb_color_model_values", command(2), 155, Fails(ACQ_ERR_NOT_SUPPORTED), NotRecorded},
        {"rgb_color_model_values", command(2), -1, Fails(ACQ_ERR_UNSPECIFIED), NotRecorded},
        {"color_temperature", {4000}, command(4), -1, ACQ_ERR_SDK_CALL, Recorded},
        {"color_temperature", {4000}, command(4), 155, ACQ_ERR_REFUSED, Recorded},
        {"color_temperature", {4000}, command(5), -1, ACQ_ERR_SDK_CALL, Recorded},
        {"color_temperature", {4000}, command(6), -1, ACQ_ERR_SDK_CALL, Recorded},
        {"color_temperature", {4000}, command(6), 125, ACQ_ERR_WRONG_VALUE, Recorded},
        {"color_temperature", {4000}, command(0), 155, ACQ_ERR_SDK_CALL, Recorded},
        {"color_temperature", command(3), -1, Fails(ACQ_ERR_UNSPECIFIED, 0), NotRecorded},
        {"color_temperature_range", command(6), -1, Ok(2200, 0, 1, 5000), NotRecorded},
        {"color_correction", {"hq"}, {"vx_SetColorCorrection", 4}, 155, ACQ_ERR_SDK_CALL, Recorded},
        {"color_correction_matrix",
         kRedAndBlueSwapped,
         {"vx_SetColorCorrection", 0x200},
         -1,
         ACQ_ERR_SDK_CALL,
         Recorded},
        {"color_conversion", {"sw"}, "vx_SetColorConverter", 125, ACQ_ERR_SDK_CALL, Recorded},
    });
    EXPECT_TRUE(Printed("Error in FGSetParam: Please set rgb color model first."));
}

}  // namespace acq::test
