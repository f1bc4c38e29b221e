// The sequencer's parameters.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// The tests set up sequencer sets, paths and features by keyword and check the numbers and byte
// layouts that reach the simulated SDK, as well as the way back from numbers to keywords. Several
// parameters act on whatever set or feature was selected before, so selecting comes first wherever
// a value is enabled, saved or read. The last test puts it all together: it builds two sets, saves
// them to a file, loads them and lets grabs step the camera through them.
TOLVANE_SUITE(Sequencing, MonoCameraTest);

TEST_P(Sequencing, ReadsBackWhatWasSet) {
    ExpectRoundTrips({
        {"sequencer_mode_enabled", {"true"}},
        {"sequencer_mode_enabled", {"false"}},
        {"sequencer_configuration_enabled", {"true"}},
        {"sequencer_set_start", {31}},
        {"sequencer_set_selected", {7}},
        {"sequencer_set_path", {0, 2, "tigger_source_off", "ignored"}, {0, 2, "tigger_source_off", ""}},
        {"sequencer_set_path", {1, 31, "trigger_source_frame_end", ""}},
        {"sequencer_feature_selected", {"aoi_offset_y"}},
        {"sequencer_feature_enabled", {"true"}},
    });
    // The last path sent was {1, 31, "trigger_source_frame_end", ""}, and its trigger keyword
    // becomes the 1 in third place.
    EXPECT_EQ(sdk().Last({"vx_Sequencer", Sequencer::SetPath}).data, sim::BytesOf(1, 31, 1, 0));
    // Features are sent as bits in 64 bits: aoi_offset_y is fourth in the list, so it is 1 << 3 =
    // 8.
    EXPECT_EQ(sdk().Last({"vx_Sequencer", Sequencer::SelectFeature}).data, sim::BytesOf(std::int64_t{8}));
}

TEST_P(Sequencing, SaysWhatItOffers) {
    // 0x1a sets bits 1, 3 and 4. The first two are gain and aoi_offset_y; bit 4 has no name and is
    // left out of the answer.
    SetProperty("sequencer_features", 0x1a);
    ExpectReadings({
        {"sequencer_mode_supported", {"true"}},
        {"sequencer_mode_enabled_values", {"true", "false"}},
        {"sequencer_set_start_range", {0, 31, 1, 0}},
        {"sequencer_set_selected_range", {0, 31, 1, 0}},
        {"sequencer_feature_selected_values", {"exposure", "gain", "aoi_offset_x", "aoi_offset_y"}},
        {"sequencer_feature_supported", {"gain", "aoi_offset_y"}},
    });
    SetProperty("sequencer_features", 0);
    EXPECT_EQ(Get("sequencer_feature_supported"), Ok());
    // Lacking a sequencer is an ordinary answer of "false" here, not an error.
    OpenColor();
    EXPECT_EQ(Get("sequencer_mode_supported"), "false");
}

// The paths also show the order of the checks: three values fail on the count, and {2, 0,
// "tigger_source_off", 0} fails on the type of its last value although the path number 2 is out of
// range as well.
TEST_P(Sequencing, RefusesWithoutAskingTheCamera) {
    ExpectRefusals({
        {"sequencer_mode_enabled", {"TRUE"}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_mode_enabled", {1}, ACQ_ERR_WRONG_TYPE},
        {"sequencer_set_start", {32}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_set_selected", {-1}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_feature_selected", {"Gain"}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_set_path", {}, ACQ_ERR_WRONG_TYPE},
        {"sequencer_set_path", {0, 0, "tigger_source_off"}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_set_path", {2, 0, "tigger_source_off", 0}, ACQ_ERR_WRONG_TYPE},
        {"sequencer_set_path", {0, 0, nullptr, ""}, ACQ_ERR_WRONG_TYPE},
        {"sequencer_set_path", {2, 0, "tigger_source_off", ""}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_set_path", {0, 32, "tigger_source_off", ""}, ACQ_ERR_WRONG_VALUE},
        {"sequencer_set_path", {0, 0, "trigger_source_off", ""}, ACQ_ERR_WRONG_VALUE},
    });
#ifndef _WIN32  // There the "C" locale converts every byte.
    // The byte 0xff cannot be converted in the "C" locale, so the file name is refused before the
    // SDK is asked to save.
    EXPECT_EQ(Set("sequencer_configuration_save", {TempFile("half\xff")}), ACQ_ERR_WRONG_VALUE);
#endif
    EXPECT_EQ(sdk().Count("vx_Sequencer"), 0);
}

TEST_P(Sequencing, AnswersAFeaturesValueInThatFeaturesForm) {
    const struct {
        const char* feature;
        sim::Bytes stored;
        Expected answer;
    } forms[] = {
        {"exposure", sim::BytesOf(2.5), {2.5}},
        {"gain", sim::BytesOf(10, 20, 30, -1), {10, 20, 30, -1}},
        {"aoi_offset_x", sim::BytesOf(16), {16}},
        {"aoi_offset_y", sim::BytesOf(8), {8}},
    };
    for (const auto& [feature, stored, answer] : forms) {
        Given("sequencer_feature_selected", {feature});
        // The bytes are planted raw, so only the selected feature can tell how to read them: one
        // double, four integers or one integer. The -1 among the gains is passed on as it is.
        sdk().Add({.calls = {"vx_Sequencer", Sequencer::GetFeatureValue}, .data = stored});
        EXPECT_EQ(Get("sequencer_feature_value"), answer) << feature;
    }
    // The selection is read back into 4 bytes, although it is sent as 8.
    EXPECT_EQ(sdk().Last({"vx_Sequencer", Sequencer::GetSelectedFeature}).data.size(), 4U);
}

// An unknown number does not spoil the rest of a path, so 1 and 5 still arrive. The value of an
// unknown feature is refused, because its form follows from the feature.
TEST_P(Sequencing, CodesWithoutANameReadAsEmptyTexts) {
    SetProperty("sequencer_feature", 16);
    sdk().Answer({"vx_Sequencer", Sequencer::GetPath}, 1, 5, 9, 0);
    ExpectReadings({
        {"sequencer_set_path", {1, 5, "", ""}},
        {"sequencer_feature_selected", {""}},
        {"sequencer_feature_value", ACQ_ERR_REFUSED},
    });
}

TEST_P(Sequencing, ASavedConfigurationLoadsAgainAndStepsTheCamera) {
    const std::string file = TempFile("two sets.seq");
    // The window is smaller than the sensor, which leaves room to move it sideways.
    const OpenArguments window{.imageWidth = 320, .imageHeight = 240};
    OpenMono(window);
    Given("sequencer_feature_selected", {"aoi_offset_x"});
    Given("sequencer_configuration_enabled", {"true"});
    Given("sequencer_feature_enabled", {"true"});
    // Each set stores the position current at the time of saving, 48 for set 3 and 64 for set 4,
    // and names the other one as its successor at the end of a frame.
    for (const int set : {3, 4}) {
        SetProperty("aoi.x", 16 * set);
        Given("sequencer_set_selected", {set});
        Given("sequencer_set_path", {0, set == 3 ? 4 : 3, "trigger_source_frame_end", ""});
        Given("sequencer_set_do_save", {});
    }
    Given("sequencer_set_start", {4});
    ASSERT_EQ(Set("sequencer_configuration_save", {file}), ACQ_OK);
    // The reset clears the camera's sets, so what steps the camera later can only come from the
    // file.
    ASSERT_EQ(Set("sequencer_do_reset", {}), ACQ_OK);
    EXPECT_EQ(Get("sequencer_set_start"), 0);

    OpenMono(window);
    EXPECT_EQ(Set("sequencer_configuration_load", {TempFile("missing.seq")}), ACQ_ERR_UNSPECIFIED);
    ASSERT_EQ(Set("sequencer_configuration_load", {file}), ACQ_OK);
    Given("sequencer_mode_enabled", {"true"});
    // Starting at set 4, the grabs see the positions 64, 48 and 64.
    for (const int set : {4, 3, 4}) {
        ASSERT_TRUE(Grab().ok());
        EXPECT_EQ(Property("aoi.x"), 16 * set);
    }
}

}  // namespace
}  // namespace acq::test
