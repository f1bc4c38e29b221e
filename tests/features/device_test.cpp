// The smaller extension parameters: pixel clocks, SDK settings, test images, status LED and black level.
#include <gmock/gmock.h>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// The tests set and read parameters as a host would, then compare the answers with the raw state
// and the calls that the simulated SDK saw. Cameras with other abilities are made by planting
// properties, and failures by planting answers, before the parameter is used. Tests that count
// calls depend on the history, so calls made earlier in the same test matter to them.
TOLVANE_SUITE(Extension, MonoCameraTest);

// The list takes two calls, one for the count and one for the values. A count of 1024 is still
// accepted, 1025 and -1 are refused, and 0 gives an empty success. The values come back as 30, 10,
// 20, in the SDK's order and unsorted.
TEST_P(Extension, ListsAsManyPixelClocksAsTheHostHasRoomFor) {
    const sim::Calls count{"vx_PixelClock", PixelClock::GetCount};
    sdk().Answer({"vx_PixelClock", PixelClock::GetList}, 30, 10, 20);
    const std::pair<int, Expected> lists[] = {
        {3, {30, 10, 20}}, {0, Ok()}, {1024, ACQ_OK}, {1025, ACQ_ERR_UNSPECIFIED}, {-1, ACQ_ERR_UNSPECIFIED}};
    for (const auto& [size, answer] : lists) {
        sdk().Answer(count, size);
        EXPECT_EQ(Get("pixel_clock_list"), answer) << size;
    }
    // The last pass left a count of -1, which alone would make the query fail with
    // ACQ_ERR_UNSPECIFIED and hide the failure planted next.
    sdk().Answer(count, 3);
    sdk().Fail({"vx_PixelClock", 2}, RESULT_INVALID_HANDLE);
    EXPECT_EQ(Get("pixel_clock_list"), Fails(ACQ_ERR_SDK_STATUS_1));
}

TEST_P(Extension, TheSdksSettingsHoldForEveryCamera) {
    Given("configuration_openmp", {"disable"});
    Given("image_memory_compatibility_mode", {"enable"});
    OpenColor();
    ExpectReadings({
        {"configuration_openmp", {"disable"}},
        {"image_memory_compatibility_mode", {"enable"}},
        {"configuration_openmp_values", {"enable", "disable"}},
        {"image_memory_compatibility_mode_values", {"enable", "disable"}},
    });
    // The same raw 2 reads as "enable" for one setting and as "disable" for the other, so the two
    // are decoded by different rules.
    sdk().Set(sim::kSdk, "openmp", 2);
    sdk().Set(sim::kSdk, "image_memory_compatibility", 2);
    ExpectReadings({{"configuration_openmp", {"enable"}}, {"image_memory_compatibility_mode", {"disable"}}});
}

// The empty tuple is refused without a call. {1, 2} has one value too many, yet support is asked
// for first and decides the answer. Together with the two readings that makes three calls.
TEST_P(Extension, OpenMpIsAskedForBeforeTheValueIsLookedAt) {
    sdk().Set(sim::kSdk, "configuration_capabilities", 0x1);
    ExpectRefusals({
        {"configuration_openmp", {}, ACQ_ERR_WRONG_TYPE},
        {"configuration_openmp", {1, 2}, ACQ_ERR_NOT_SUPPORTED},
    });
    ExpectReadings({
        {"configuration_openmp", ACQ_ERR_NOT_SUPPORTED},
        {"configuration_openmp_values", ACQ_ERR_NOT_SUPPORTED},
    });
    EXPECT_EQ(sdk().Count("vx_Configuration"), 3);
}

TEST_P(Extension, Renumerates) {
    const std::vector<std::string> modes = Get("renumerate_values").Texts();
    // This has to stop the test on a mismatch, because the loop indexes the list. A name's
    // position in it is also the mode that the SDK receives.
    ASSERT_THAT(modes, testing::ElementsAre("by_camera", "by_host"));
    for (const int mode : {0, 1}) {
        EXPECT_EQ(Set("renumerate", {modes[mode]}), ACQ_OK);
        EXPECT_EQ(sdk().Last("vx_Renumerate").arguments.at(0), mode);
    }
    EXPECT_EQ(Set("renumerate", {"BY_HOST"}), ACQ_ERR_WRONG_VALUE);
}

TEST_P(Extension, ATestImageShowsInTheFrame) {
    // The parameter cannot be read back, so the pixels are the evidence. This frame is the
    // reference for "none" at the end, which relies on the simulated scene being the same in both
    // grabs.
    const std::vector<int> scene = Grab()[0].Pixels();
    Given("test_image", {"variable_gray", 77});
    EXPECT_THAT(Grab()[0].Pixels(), testing::Each(77));
    Given("test_image", {"chess_pattern"});
    const Frame chess = Grab();
    EXPECT_EQ(chess[0].At(0, 0), 0);
    EXPECT_EQ(chess[0].At(8, 0), 255);
    Given("test_image", {"none"});
    EXPECT_EQ(Grab()[0].Pixels(), scene);
}

TEST_P(Extension, EachTestImageHasItsOwnBit) {
    // Bits 0, 6, 9 and 31 are set. Bit 9 (0x200) belongs to no name, as the last check shows, so
    // three names come from bits and "none" is offered besides.
    SetProperty("test_images", static_cast<int>(0x80000241));
    EXPECT_EQ(Get("test_image_values"), Ok("chess_pattern", "none", "white", "wegde_color"));

    SetProperty("test_images", -1);
    const std::vector<std::string> names = Get("test_image_values").Texts();
    EXPECT_EQ(names.size(), 27U);
    int sent = 0;
    for (const std::string& name : names) {
        Given("test_image", {name});
        // With exclusive or, two names that sent the same bit would cancel out and the bit would
        // turn up in the complement below. The 27 names cover 26 bits, which fits "none" sending
        // 0; six bits remain unnamed.
        sent ^= sdk().Integer(device(), "test_image");
    }
    EXPECT_EQ(~sent, 0x200 | 0x1000 | 0x4000 | 0x100000 | 0x200000 | 0x8000000);
}

// The last row shows that the type of the second value is checked before the name is looked up:
// otherwise "unknown" would give ACQ_ERR_WRONG_VALUE.
TEST_P(Extension, RefusesTestImagesThatTheCameraLacks) {
    ExpectRefusals({
        {"test_image", {"White"}, ACQ_ERR_WRONG_VALUE},
        {"test_image", {"color_bars1"}, ACQ_ERR_WRONG_VALUE},
        {"test_image", {"variable_gray", 256}, ACQ_ERR_WRONG_VALUE},
        {"test_image", {"variable_gray", -1}, ACQ_ERR_WRONG_VALUE},
        {"test_image", {"unknown", 1.0}, ACQ_ERR_WRONG_TYPE},
    });
    EXPECT_EQ(sdk().Count("vx_SetSensorTestImage"), 0);
}

// The blinking modes 4 to 6 stay in the camera as they are but read back as "enable". On the
// colour camera "toggle" starts from "state1", so it must read back as "state2", which is stored
// as 1.
TEST_P(Extension, SwitchesBothKindsOfLed) {
    const struct {
        const char* keyword;
        int mode;
        const char* readBack;
    } steps[] = {
        {"disable", 3, "disable"},      {"enable", 2, "enable"},        {"blink_enable", 4, "enable"},
        {"blink_disable", 5, "enable"}, {"blink_5_times", 6, "enable"},
    };
    for (const auto& [keyword, mode, readBack] : steps) {
        ExpectRoundTrips({{"led", {keyword}, {readBack}}});
        EXPECT_EQ(Property("led"), mode);
    }
    OpenColor();
    ExpectRoundTrips({{"led", {"state1"}}, {"led", {"toggle"}, {"state2"}}, {"led", {"state2"}}});
    EXPECT_EQ(Property("led"), 1);
    ExpectRefusals({{"led", {"Toggle"}, ACQ_ERR_WRONG_VALUE}, {"led", {"toggle", 1}, ACQ_ERR_WRONG_VALUE}});
}

// The major version is compared as a number: "V1234567.8" blinks although it sorts before "V15" as
// text, and "V14.99" does not. The "V" is required, the minor part is not. Type 0x80 shows that
// the equipment bits 0x61 suffice without a newer board, while 0x40 alone does not.
TEST_P(Extension, OffersBlinkingWhereTheCameraSaysSoAndOnNewerUsbBoards) {
    const Expected blinking{"enable", "disable", "blink_enable", "blink_disable", "blink_5_times"};
    const Expected twoColours{"state1", "state2", "toggle"};
    const struct {
        int equipment;
        int type;
        const char* version;
        bool blinks;
    } boards[] = {
        {0x61, 0x80, "V1.0", true}, {0x40, 0x64, "V14.99", false}, {0x20, 0x64, "V15.0", true},
        {0, 0x80, "V15.0", false},  {0, 0x64, "V1234567.8", true}, {0, 0x64, "15.0", false},
        {0, 0x64, "V15", true},     {0, 0x64, "V", false},         {0, 0x64, "", false},
    };
    for (const auto& [equipment, type, version, blinks] : boards) {
        SetProperty("led_equipment", equipment);
        SetProperty("board_type", type);
        sdk().SetText(device(), "board_version", version);
        EXPECT_EQ(Get("led_values"), blinks ? blinking : twoColours) << version;
    }
}

TEST_P(Extension, SetsTheBlackLevelWithinTheCamerasRange) {
    ExpectRoundTrips(
        {{"black_level_mode", {"manual"}}, {"black_level_mode", {"auto"}}, {"black_level_offset", {255}}});
    EXPECT_EQ(Property("black_level_mode"), 1);
    ExpectReadings(
        {{"black_level_mode_values", {"auto", "manual"}}, {"black_level_offset_range", {0, 255, 1}}});

    // The round trips above already sent an offset, which would spoil the count of 0 below.
    ForgetHistory();
    ExpectRefusals({
        {"black_level_mode", {"Auto"}, ACQ_ERR_WRONG_VALUE},
        {"black_level_offset", {256}, ACQ_ERR_WRONG_VALUE},
        {"black_level_offset", {-1}, ACQ_ERR_WRONG_VALUE},
    });
    EXPECT_EQ(sdk().Count({"vx_Blacklevel", BlackLevel::SetOffset}), 0);

    // A mode without a keyword is an error when read, whereas a camera that offers no mode answers
    // with an empty list and succeeds.
    SetProperty("black_level_mode", 2);
    SetProperty("black_level_capabilities", 0x2);
    ExpectReadings({{"black_level_mode", ACQ_ERR_WRONG_VALUE}, {"black_level_mode_values", Ok()}});
}

}  // namespace
}  // namespace acq::test
