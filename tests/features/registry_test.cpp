// What all extension parameters have in common: how they are found, listed and checked.
#include <gmock/gmock.h>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using testing::IsSupersetOf;

// The tests treat the parameters as entries of one table: a name is looked up, its abilities
// decide whether it can be read, set or asked for values, and only then are the given values
// checked. The second half plants a failing status in one SDK call at a time and expects the
// translated code at the host. Its rows thereby also record which calls a parameter makes, so a
// parameter that starts to use another call needs another row here.
TOLVANE_SUITE(Registry, MonoCameraTest);

// A name that differs only in case counts as unknown. The suffixes are tied to abilities: a
// description exists even for the write-only test_image, but an LED has a list of values and hence
// no range. Reading an action and setting a read-only parameter give the same
// ACQ_ERR_NOT_SUPPORTED as an unknown name, so a host cannot tell these cases apart by the code.
TEST_P(Registry, FindsANameInItsExactCaseAndOnlyForWhatItCanDo) {
    ExpectReadings({
        {"interface_name", {std::string(plugin().record().name)}},
        {"Interface_Name", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"test_image_description", {"Sets a sensor test image"}},
        {"sequencer_do_reset", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"led_range", ACQ_ERR_NOT_SUPPORTED},
        {"focus_values", ACQ_ERR_NOT_SUPPORTED},
    });
    ExpectRefusals({
        {"Test_Image", {"white"}, ACQ_ERR_NOT_SUPPORTED},
        {"capture_status", {0}, ACQ_ERR_NOT_SUPPORTED},
    });
}

// The lists are compared as supersets, so a new parameter does not break the test, but one that
// changes its abilities does. Being hidden is independent of the direction: renumerate is also in
// the write-only list and interface_name in the read-only one.
TEST_P(Registry, ListsItsNamesByWhatTheyCanDo) {
    EXPECT_THAT(plugin().Ask(Query::ReadOnlyParameters).Texts(),
                IsSupersetOf({"pixel_clock_list", "capture_status", "sequencer_mode_supported",
                              "sequencer_feature_supported", "sequencer_feature_value", "interface_name",
                              "aoi_absolute_pos_used"}));
    EXPECT_THAT(plugin().Ask(Query::WriteOnlyParameters).Texts(),
                IsSupersetOf({"capture_status_do_reset", "renumerate", "sequencer_do_reset",
                              "sequencer_configuration_load", "sequencer_configuration_save",
                              "sequencer_set_do_save", "test_image", "persistent_memory_config_do_reset"}));
    EXPECT_THAT(plugin().Ask(Query::HiddenParameters).Texts(),
                IsSupersetOf({"renumerate", "interface_name", "persistent_memory_config_option",
                              "aoi_absolute_pos_used"}));
}

TEST_P(Registry, ActionsTakeAnyValuesOrNone) {
    Given("sequencer_configuration_enabled", {"true"});
    for (const std::string name : {"capture_status_do_reset", "sequencer_do_reset", "sequencer_set_do_save",
                                   "persistent_memory_config_do_reset"}) {
        SCOPED_TRACE(name);
        // Asking an action for its values succeeds and yields the single number -1, although the
        // action itself cannot be read.
        EXPECT_EQ(Get(name + "_values"), -1);
        EXPECT_EQ(Set(name, {}), ACQ_OK);
        // A text next to a fraction would fail the checks of an ordinary parameter, so success
        // shows that an action does not look at its values.
        EXPECT_EQ(Set(name, {"any", 1.5}), ACQ_OK);
    }
}

// The four rows differ in just what the order of the checks decides. An empty tuple is a wrong
// type. Three fractions are wrong in count and in type, and ACQ_ERR_WRONG_VALUE shows that the
// count is looked at first. One fraction passes the count, at which point its type is refused, and
// so is a null text. Three is enough for each name here, since even test_image takes no more than
// a keyword and a number; sequencer_set_path, which takes four values, is left out.
TEST_P(Registry, ChecksTheArrayThenTheCountThenTheType) {
    for (const char* name : {"configuration_openmp",
                             "renumerate",
                             "sequencer_mode_enabled",
                             "sequencer_configuration_enabled",
                             "sequencer_configuration_load",
                             "sequencer_configuration_save",
                             "sequencer_set_start",
                             "sequencer_set_selected",
                             "sequencer_feature_selected",
                             "sequencer_feature_enabled",
                             "test_image",
                             "image_memory_compatibility_mode",
                             "led",
                             "persistent_memory",
                             "persistent_memory_config_type",
                             "persistent_memory_config_offset",
                             "persistent_memory_config_option",
                             "persistent_memory_config_size",
                             "persistent_memory_config_termination",
                             "black_level_mode",
                             "black_level_offset"}) {
        ExpectRefusals({
            {name, {}, ACQ_ERR_WRONG_TYPE},
            {name, {1.5, 1.5, 1.5}, ACQ_ERR_WRONG_VALUE},
            {name, {1.5}, ACQ_ERR_WRONG_TYPE},
            {name, {nullptr}, ACQ_ERR_WRONG_TYPE},
        });
    }
}

// Renumeration serves as the example because it needs a single SDK call. Status 1 has a host code
// of its own, 125 becomes a wrong value, and 155 and 195 both mean that something is not
// supported. A status without a translation, such as 140, ends as ACQ_ERR_UNSPECIFIED. In each
// case the host's last error must stay untouched.
TEST_P(Registry, TranslatesTheSdksStatusWithoutRecordingIt) {
    const sim::Calls call = "vx_Renumerate";
    ExpectSdkFailures({
        {"renumerate", {"by_host"}, call, 1, ACQ_ERR_SDK_STATUS_1, LastError::NotRecorded},
        {"renumerate", {"by_host"}, call, 125, ACQ_ERR_WRONG_VALUE, LastError::NotRecorded},
        {"renumerate", {"by_host"}, call, 155, ACQ_ERR_NOT_SUPPORTED, LastError::NotRecorded},
        {"renumerate", {"by_host"}, call, 195, ACQ_ERR_NOT_SUPPORTED, LastError::NotRecorded},
        {"renumerate", {"by_host"}, call, 140, ACQ_ERR_UNSPECIFIED, LastError::NotRecorded},
    });
}

// These name each call by its number, so they also show that the right command is sent.

SdkFailure FailingGet(const char* name, const sim::Calls& call) {
    // A read answers with a whole reply, so the expected code is wrapped in Fails; the counterpart
    // for setting compares the bare code.
    return {name, call, RESULT_INVALID_HANDLE, Fails(ACQ_ERR_SDK_STATUS_1), LastError::NotRecorded};
}

// The values must be ones the parameter accepts. A refused value would never reach the SDK, and
// the planted failure would not be met.
SdkFailure FailingSet(const char* name, const Values& values, const sim::Calls& call) {
    return {name, values, call, RESULT_INVALID_HANDLE, ACQ_ERR_SDK_STATUS_1, LastError::NotRecorded};
}

// Reading sequencer_feature_value is listed twice because it makes two calls: 21 asks which
// feature is selected, as reading sequencer_feature_selected does, and 25 fetches the value.
// Either failure has to reach the host. The path uses the keyword "tigger_source_off" in just this
// spelling, since the correctly spelled one is refused before the call.
TEST_P(Registry, ReportsEveryFailureOfTheSequencer) {
    ExpectSdkFailures({
        FailingSet("sequencer_mode_enabled", {"true"}, {"vx_Sequencer", 1}),
        FailingGet("sequencer_mode_enabled", {"vx_Sequencer", 2}),
        FailingSet("sequencer_configuration_enabled", {"true"}, {"vx_Sequencer", 3}),
        FailingGet("sequencer_configuration_enabled", {"vx_Sequencer", 4}),
        FailingGet("sequencer_mode_supported", {"vx_Sequencer", 5}),
        FailingSet("sequencer_do_reset", {}, {"vx_Sequencer", 6}),
        FailingSet("sequencer_configuration_load", {"file"}, {"vx_Sequencer", 7}),
        FailingSet("sequencer_configuration_save", {"file"}, {"vx_Sequencer", 8}),
        FailingSet("sequencer_set_do_save", {}, {"vx_Sequencer", 10}),
        FailingSet("sequencer_set_start", {1}, {"vx_Sequencer", 11}),
        FailingGet("sequencer_set_start", {"vx_Sequencer", 12}),
        FailingSet("sequencer_set_selected", {1}, {"vx_Sequencer", 13}),
        FailingGet("sequencer_set_selected", {"vx_Sequencer", 14}),
        FailingSet("sequencer_set_path", {0, 0, "tigger_source_off", ""}, {"vx_Sequencer", 15}),
        FailingGet("sequencer_set_path", {"vx_Sequencer", 16}),
        FailingSet("sequencer_feature_selected", {"gain"}, {"vx_Sequencer", 20}),
        FailingGet("sequencer_feature_selected", {"vx_Sequencer", 21}),
        FailingSet("sequencer_feature_enabled", {"true"}, {"vx_Sequencer", 22}),
        FailingGet("sequencer_feature_enabled", {"vx_Sequencer", 23}),
        FailingGet("sequencer_feature_supported", {"vx_Sequencer", 24}),
        FailingGet("sequencer_feature_value", {"vx_Sequencer", 21}),
        FailingGet("sequencer_feature_value", {"vx_Sequencer", 25}),
    });
}

// Repeated names stand for successive calls of one operation. Reading the persistent memory asks
// for the size with 6 before it reads with 4, and writing asks with 6 before it writes with 5.
// Setting test_image fetches the supported images, then sends the choice; the range of the value
// is asked for only in the row with variable_gray, which has one. Toggling the LED is a command of
// its own, 10 instead of 9. The pixel clock list has a second call too, whose failure is tested
// with the other pixel clock cases.
TEST_P(Registry, ReportsTheFailureOfEveryOtherCall) {
    ExpectSdkFailures({
        FailingGet("pixel_clock_list", {"vx_PixelClock", 1}),
        FailingGet("configuration_openmp", {"vx_Configuration", 1}),
        FailingGet("configuration_openmp", {"vx_Configuration", 6}),
        FailingSet("configuration_openmp", {"enable"}, {"vx_Configuration", 7}),
        FailingGet("configuration_openmp_values", {"vx_Configuration", 6}),
        FailingSet("image_memory_compatibility_mode", {"enable"}, {"vx_Configuration", 19}),
        FailingGet("image_memory_compatibility_mode", {"vx_Configuration", 20}),
        FailingGet("persistent_memory", {"vx_PersistentMemory", 6}),
        FailingGet("persistent_memory", {"vx_PersistentMemory", 4}),
        FailingSet("persistent_memory", {"text"}, {"vx_PersistentMemory", 6}),
        FailingSet("persistent_memory", {"text"}, {"vx_PersistentMemory", 5}),
        FailingSet("persistent_memory_config_offset", {1}, {"vx_PersistentMemory", 6}),
        FailingGet("persistent_memory_config_offset_range", {"vx_PersistentMemory", 6}),
        FailingSet("persistent_memory_config_size", {1}, {"vx_PersistentMemory", 6}),
        FailingGet("persistent_memory_config_size_range", {"vx_PersistentMemory", 6}),
        FailingGet("persistent_memory_config_type_values", "vx_GetCameraInfo"),
        FailingSet("test_image", {"white"}, "vx_GetSupportedTestImages"),
        FailingSet("test_image", {"variable_gray", 1}, "vx_GetTestImageValueRange"),
        FailingSet("test_image", {"white"}, "vx_SetSensorTestImage"),
        FailingGet("test_image_values", "vx_GetSupportedTestImages"),
        FailingGet("led", {"vx_IO", 8}),
        FailingSet("led", {"enable"}, {"vx_IO", 9}),
        FailingSet("led", {"toggle"}, {"vx_IO", 10}),
        FailingGet("led_values", "vx_Ordinal241"),
        FailingGet("black_level_mode_values", {"vx_Blacklevel", 1}),
        FailingGet("black_level_mode", {"vx_Blacklevel", 3}),
        FailingSet("black_level_mode", {"auto"}, {"vx_Blacklevel", 4}),
        FailingGet("black_level_offset_range", {"vx_Blacklevel", 6}),
        FailingSet("black_level_offset", {1}, {"vx_Blacklevel", 6}),
        FailingGet("black_level_offset", {"vx_Blacklevel", 7}),
        FailingSet("black_level_offset", {1}, {"vx_Blacklevel", 8}),
    });
}

// The camera is opened again after the switch, so that it runs on the older SDK. A function that
// is absent there must lead to ACQ_ERR_NOT_SUPPORTED and not to a failed open or a crash. Listing
// the LED's keywords still succeeds, which shows that the list does not depend on the function
// needed to read the LED.
TEST_P(Registry, AnOlderSdkSupportsOnlyWhatItHasFunctionsFor) {
    UseOlderSdk();
    OpenMono();
    ExpectReadings({
        {"sequencer_mode_supported", ACQ_ERR_NOT_SUPPORTED},
        {"persistent_memory", ACQ_ERR_NOT_SUPPORTED},
        {"configuration_openmp", ACQ_ERR_NOT_SUPPORTED},
        {"led", ACQ_ERR_NOT_SUPPORTED},
        {"led_values", ACQ_OK},
    });
}

}  // namespace
}  // namespace acq::test
