// The five names that are extension parameters in one edition and built in in the other.
#include <gmock/gmock.h>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Checks the values, refusals and error codes of these parameters against a simulated SDK. Tests
// set properties or canned answers there, go through Set, Get or Grab, and then compare the reply
// and often the count of SDK calls. Two suites run in both editions and branch on IsTolvane()
// where the answers differ; the last covers one edition alone. Tables of expected failures name
// the SDK call that fails, its result, the code the host gets and whether the last error is
// recorded.
constexpr LastError kNotRecorded = LastError::NotRecorded;

sim::Calls FocusCall(int command) { return {"vx_Focus", command}; }

BOTH_EDITIONS_SUITE(Focusing, ColorCameraTest);

// The third column is what a get answers where that differs from what was set. Manual focus reads
// back as a position, here 500, and automatic focus as the keyword in lower case.
TEST_P(Focusing, TakesKeywordsInAnyCaseAndPositions) {
    ExpectRoundTrips({
        {"focus", {"Manual"}, {500}},
        {"focus", {10}},
        {"focus", {"AUTO"}, {"auto"}},
        {"focus", {1000}},
    });
    EXPECT_EQ(Set("focus", {"once"}), IsTolvane() ? ACQ_OK : ACQ_ERR_WRONG_VALUE);
    // The count shows that the edition without this keyword refuses it before the SDK hears of it.
    EXPECT_EQ(sdk().Count(FocusCall(15)), IsTolvane() ? 1 : 0);
}

TEST_P(Focusing, ARefusedPositionStillSwitchesToManual) {
    ExpectRefusals({
        {"focus", {}, ACQ_ERR_NOT_SUPPORTED},
        {"focus", {"auto", 1}, ACQ_ERR_NOT_SUPPORTED},
        {"focus", {100.0}, ACQ_ERR_WRONG_TYPE},
        {"focus", {nullptr}, ACQ_ERR_WRONG_TYPE},
        {"focus", {"sharp"}, ACQ_ERR_WRONG_VALUE},
    });
    // None of the refusals above touches the focus mode, so it is still automatic here.
    EXPECT_EQ(Get("focus"), "auto");
    // 9 and 1001 lie just outside the range of 10 to 1000. The switch to manual comes before the
    // range check, so the get below answers the old position, 500, instead of "auto", and command
    // 7 is never sent.
    for (const int position : {9, 1001, -1}) EXPECT_EQ(Set("focus", {position}), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(Get("focus"), 500);
    EXPECT_EQ(sdk().Count(FocusCall(7)), 0);
}

// Setting a position depends on the answer to command 3: 1 makes the set a refusal and 2 an SDK
// error. With the answer 2 a get fails as well, with a code of its own.
TEST_P(Focusing, SetsNoPositionUnlessTheLensSaysThatItIsManual) {
    sdk().Answer(FocusCall(3), 1);
    EXPECT_EQ(Set("focus", {100}), ACQ_ERR_REFUSED);
    sdk().Answer(FocusCall(3), 2);
    EXPECT_EQ(Set("focus", {100}), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Get("focus"), Fails(ACQ_ERR_WRONG_VALUE));
}

TEST_P(Focusing, FollowsWhatTheLensCanDo) {
    // Appends the keywords to the numbers of a range, in the order in which the plug-in lists
    // them. The third keyword exists in one edition only.
    const auto withKeywords = [](Values range) {
        range.insert(range.end(), {"manual", "auto"});
        if (IsTolvane()) range.emplace_back("once");
        return Expected(range);
    };
    const struct {
        int capabilities;
        HostCode keyword;
        HostCode position;
        Expected value;
        // Bit 0x1 admits keywords and bit 0x2 positions. With 0x1 alone the range keeps its four
        // numbers as zeros before the keywords; with 0x2 alone it has no keywords, and the value
        // cannot be read although a position can be set. 0x20 admits neither, yet its range is an
        // empty success, where 0 makes the range fail too.
        Expected range;
    } lenses[] = {
        {0x3, ACQ_OK, ACQ_OK, {100}, withKeywords({10, 1000, 1, 10})},
        {0x1, ACQ_OK, ACQ_ERR_NOT_SUPPORTED, Ok(), withKeywords({0, 0, 0, 0})},
        {0x2, ACQ_ERR_NOT_SUPPORTED, ACQ_OK, Fails(ACQ_ERR_NOT_SUPPORTED), {10, 1000, 1, 10}},
        {0x20, ACQ_ERR_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED, Fails(ACQ_ERR_NOT_SUPPORTED), Ok()},
        {0, ACQ_ERR_NOT_SUPPORTED, ACQ_ERR_NOT_SUPPORTED, Fails(ACQ_ERR_NOT_SUPPORTED),
         Fails(ACQ_ERR_NOT_SUPPORTED)},
    };
    for (const auto& [capabilities, keyword, position, value, range] : lenses) {
        SCOPED_TRACE(capabilities);
        SetProperty("focus_capabilities", capabilities);
        // The sets come before the gets: in the first row the value read back is the 100 set here.
        EXPECT_EQ(Set("focus", {"manual"}), keyword);
        EXPECT_EQ(Set("focus", {100}), position);
        EXPECT_EQ(Get("focus"), value);
        EXPECT_EQ(Get("focus_range"), range);
    }
}

// The code depends on the step and the request as well as on the SDK's result. An invalid
// parameter from command 0 is a wrong value for a get but a wrong type for setting "auto".
TEST_P(Focusing, EachStepHasItsOwnCodesForAFailure) {
    Given("focus", {"manual"});
    ExpectSdkFailures({
        {"focus", FocusCall(0), RESULT_FAILURE, Fails(ACQ_ERR_SDK_CALL), kNotRecorded},
        {"focus", FocusCall(0), RESULT_INVALID_PARAMETER, Fails(ACQ_ERR_WRONG_VALUE), kNotRecorded},
        {"focus", FocusCall(3), RESULT_FAILURE, Fails(ACQ_ERR_UNSPECIFIED), kNotRecorded},
        {"focus", FocusCall(8), RESULT_FAILURE, Fails(ACQ_ERR_UNSPECIFIED), kNotRecorded},
        {"focus", {"auto"}, FocusCall(0), RESULT_INVALID_PARAMETER, ACQ_ERR_WRONG_TYPE, kNotRecorded},
        {"focus", {"auto"}, FocusCall(2), RESULT_FAILURE, ACQ_ERR_SDK_CALL, kNotRecorded},
        {"focus", {100}, FocusCall(1), RESULT_INVALID_PARAMETER, ACQ_ERR_WRONG_TYPE, kNotRecorded},
        {"focus", {100}, FocusCall(3), RESULT_INVALID_PARAMETER, ACQ_ERR_WRONG_VALUE, kNotRecorded},
        {"focus", {100}, FocusCall(0), RESULT_FAILURE, ACQ_ERR_NOT_SUPPORTED, kNotRecorded},
        {"focus", {100}, FocusCall(10), RESULT_NOT_SUPPORTED, ACQ_ERR_SDK_CALL, kNotRecorded},
        {"focus", {100}, FocusCall(7), RESULT_INVALID_PARAMETER, ACQ_ERR_SDK_CALL, kNotRecorded},
        {"focus_range", FocusCall(0), RESULT_FAILURE, Fails(ACQ_ERR_SDK_CALL), kNotRecorded},
        {"focus_range", FocusCall(11), RESULT_NOT_SUPPORTED, ACQ_ERR_UNSPECIFIED, kNotRecorded},
    });

    // A manual focus asks for the capabilities once more, and answers that failure as its later steps do.
    sdk().FailOnce(FocusCall(0), RESULT_FAILURE, 1);
    // The first row of the table fails the first of these two calls and gets ACQ_ERR_SDK_CALL, so
    // the codes tell them apart.
    EXPECT_EQ(Get("focus"), Fails(ACQ_ERR_UNSPECIFIED));
}

BOTH_EDITIONS_SUITE(Counterparts, MonoCameraTest);

TEST_P(Counterparts, CountsCaptureErrorsUntilTheyAreReset) {
    int count = 0;
    // The offsets stand in the order in which the reply lists the counters, which is not
    // ascending. Offset 716 gives counter (716 - 64) / 4 = 163, which is set to 1 and must come
    // first; 712 gives 162, which is set to 3 and comes third.
    for (const int byteOffset : {716, 724, 712, 920, 784, 776, 976, 980, 860}) {
        SetProperty("capture_errors." + std::to_string((byteOffset - 64) / 4), ++count);
    }
    EXPECT_EQ(Get("capture_status"), Ok(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(Set("capture_status_do_reset", {}), ACQ_OK);
    EXPECT_EQ(Get("capture_status"), Ok(0, 0, 0, 0, 0, 0, 0, 0, 0));
    ExpectSdkFailures({
        {"capture_status", {"vx_CaptureStatus", 2}, RESULT_INVALID_HANDLE, ACQ_ERR_UNSPECIFIED, kNotRecorded},
        {"capture_status_do_reset",
         {1},
         {"vx_CaptureStatus", 1},
         RESULT_INVALID_HANDLE,
         ACQ_ERR_UNSPECIFIED,
         kNotRecorded},
    });
}

// Each round brings the error count from 0 to 1. If the plug-in still compared with the count from
// before the reset, the second round would show no change and the timeout would go unnoticed.
TEST_P(Counterparts, ATimeOutAfterAResetCountsAsANewOne) {
    for (int round = 0; round < 2; ++round) {
        sdk().LoseNextFrame(device(), VX_CAP_STATUS_DEV_TIMEOUT);
        EXPECT_EQ(Grab().code, ACQ_ERR_TIMEOUT) << round;
        Given("capture_status_do_reset", {});
    }
}

TEST_P(Counterparts, TheAoiPositionIsAbsoluteOnlyWhenBothAxesAre) {
    // Bit 0 is the x axis and bit 1 the y axis, so 2 means that y alone is absolute and the answer
    // is 0. The loop ends on 3, and the fallback check at the end relies on both axes still being
    // absolute.
    for (const int axes : {0, 1, 2, 3}) {
        SetProperty("absolute_x", axes & 1);
        SetProperty("absolute_y", axes >> 1);
        EXPECT_EQ(Get("aoi_absolute_pos_used"), axes == 3 ? 1 : 0);
    }
    ExpectSdkFailures({
        {"aoi_absolute_pos_used",
         {"vx_AOI", 20},
         RESULT_INVALID_HANDLE,
         Fails(ACQ_ERR_UNSPECIFIED),
         kNotRecorded},
    });

    // A command that vx_AOI does not know is put to the older call.
    sdk().Fail({"vx_AOI", Aoi::GetAbsoluteX}, RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Get("aoi_absolute_pos_used"), 1);
    // Only the x query was made to fail, and it is put to the older call just once.
    EXPECT_EQ(sdk().Count({"vx_SetImagePos", VX_GET_X_ABSOLUTE}), 1);
}

BRISOLT_SUITE(BuiltIn, MonoCameraTest);

TEST_P(BuiltIn, HasThreeTestImagesInAnyCase) {
    // The second value is accepted and ignored, and the name matches in any case.
    Given("Test_Image", {"WHITE", "not read"});
    EXPECT_THAT(Grab()[0].Pixels(), testing::Each(255));
    for (const char* off : {"disable", "Off"}) {
        // Black is set again before each keyword, so that the 0 afterwards is that keyword's
        // doing.
        Given("test_image", {"black"});
        EXPECT_EQ(Property("test_image"), 2);
        Given("test_image", {off});
        EXPECT_EQ(Property("test_image"), 0);
    }
    ExpectRefusals({{"test_image", {"none"}, ACQ_ERR_WRONG_VALUE}, {"test_image", {1}, ACQ_ERR_WRONG_TYPE}});
    ExpectSdkFailures({{"test_image",
                        {"white"},
                        "vx_SetSensorTestImage",
                        RESULT_NOT_SUPPORTED,
                        ACQ_ERR_SDK_CALL,
                        LastError::Recorded}});
}

// The description of the focus is answered, but the same kind of query is refused for the other
// names, as are two further parameters.
TEST_P(BuiltIn, HasFewerQueriesAndNoOtherExtension) {
    EXPECT_EQ(Get("focus_description"), "Set the focus of the Zefa");
    for (const char* name :
         {"test_image_description", "test_image_values", "aoi_absolute_pos_used_description",
          "capture_status_do_reset_values", "led", "persistent_memory"}) {
        EXPECT_EQ(Get(name), ACQ_ERR_NOT_SUPPORTED) << name;
    }
}

}  // namespace
}  // namespace acq::test
