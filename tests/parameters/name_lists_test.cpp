// The names that the host is offered. Programs rely on every name and on its place.
#include <algorithm>
#include <iterator>
#include <sstream>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using Names = std::vector<std::string>;

// Splits at white space, so line breaks between the literals mean nothing, but each piece of a
// list must end in a blank: the compiler joins adjacent literals, and two names would otherwise
// run together as one. The empty braces are the end-of-stream iterator. An empty text gives an
// empty list.
Names Words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

// Appends without sorting and without removing duplicates, so a caller decides by where it places
// Sorted whether the added names are mixed in or stay behind. The left list is taken by value,
// which leaves the constants as they are.
Names operator+(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Compares bytes, not words: capitals and the underscore come before small letters. So
// suppress_error_beep precedes suppress_errors, because '_' is 95 and 's' is 115.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Moves num_buffers to just behind the predecessor. Erasing comes first, so the name is there once
// and the position found stays valid for the insertion. The predecessor must be in the list, as
// the position is one past the match.
Names WithBufferCountAfter(const std::string& predecessor, Names names) {
    std::erase(names, "num_buffers");
    names.insert(std::find(names.begin(), names.end(), predecessor) + 1, "num_buffers");
    return names;
}

// In both editions.
const Names kReadWrite = Words(
    "agc allow_raw_with_lut anti_flicker_mode api_timeout auto_blacklevel_comp auto_brightness_max_exp "
    "auto_brightness_max_gain auto_brightness_reference auto_brightness_roi auto_brightness_speed "
    "auto_contrast_correction auto_whitebalance_max_gain auto_whitebalance_min_gain "
    "auto_whitebalance_offset_b auto_whitebalance_offset_r auto_whitebalance_roi auto_whitebalance_speed "
    "backlight_compensation bad_pixel_correction black_reference brightness burst_size camera_led "
    "color_conversion color_correction color_temperature compatibility_mode continuous_grabbing contrast "
    "convert_to_gray digital_io_direction digital_io_port digital_io_pwm_duty_cycle "
    "digital_io_pwm_frequency digital_io_pwm_mode digital_output edge_enhancement eeprom_content exposure "
    "exposure_longterm extended_pixelclock external_trigger face_detection face_detection_line_width "
    "face_detection_max_num_overlays face_detection_search_angle face_detection_search_angle_mode "
    "flip_horizontal flip_vertical focus focus_zone_aoi_preset fpn_correction_mode frame_rate gain_b "
    "gain_boost gain_factor_b gain_factor_g gain_factor_master gain_factor_r gain_g gain_master gain_r "
    "gamma global_shutter gpio_configuration grab_timeout hdr_kneepoints horizontal_resolution image_delay "
    "image_effect image_format image_height image_part image_width level_controlled_trigger linescan_row "
    "log_mode log_mode_gain log_mode_value lut memory_mode memory_module mim mim_cycles multi_roi_axes "
    "multi_roi_mode multi_roi_row_axes multi_roi_row_mode offset packet_interval photometry_shutter "
    "pixel_clock rgb_color_model sensor_bit_depth sensor_scaler_factor sensor_scaler_mode "
    "sensor_source_gain sequence_roi_mode show_internal_errors shutter_mode standby "
    "start_async_after_grab_async start_column start_row strobe_delay strobe_duration strobe_invert "
    "strobe_io_port strobe_mode subsampling_method timestamp_edge timestamp_pin transfer_image_destination "
    "trigger_debouncing_delay trigger_debouncing_mode trigger_delay trigger_signal vertical_resolution "
    "vertical_roi_merge_height vertical_roi_merge_mode vertical_roi_merge_position "
    "vertical_roi_merge_position_2 volatile wdr_mode white_balance white_balance_b white_balance_g "
    "white_balance_r zoom");
// The order written here matters: one test below expects this list as it stands, with only
// num_buffers moved, and the write-only and hidden lists quite unchanged. The read-write and
// legacy names are sorted before each use.
const Names kReadOnly = Words(
    "available_callback_types camera_id camera_info capture_status digital_input digital_io_capabilities "
    "driver_version face_detection_get_face face_detection_get_face_list face_detection_num_detected_faces "
    "frame_number hdr_kneepoints_info image_available last_error mim_cycle mim_integration mim_pause "
    "mim_trigger_cycle mim_trigger_duration num_buffers revision sensor_capabilities sensor_info "
    "sensor_size sensor_type sequence_roi_2 sequence_roi_3 sequence_roi_4 temperature "
    "temperature_control_status timestamp_int timestamp_str transfer_info trigger_event_count "
    "trigger_missed_count");
const Names kWriteOnly = Words(
    "add_user_mem capture_status_do_reset do_abort_grab do_force_trigger do_load_parameters "
    "do_save_parameters hdr_kneepoints_mode image_part_origin sequence_roi_parameter timestamp_do_reset");
// Hiding a name does not take it off the other lists. Except for extended_register, which stands
// in none of them, each of these names is also in one of the three lists above.
const Names kHidden = Words(
    "add_user_mem auto_brightness_roi auto_whitebalance_roi brightness compatibility_mode contrast "
    "extended_register image_part memory_module mim_cycles show_internal_errors");
const Names kLegacy = Words(
    "camera_sync chromU chromV horfilter hue strobe_line suppress_error_beep suppress_errors synclevel "
    "vertfilter");

// In Tolvane only.
const Names kMoreReadWrite = Words(
    "bayer_conversion black_level_compensation black_level_mode black_level_offset configuration_openmp "
    "image_memory_compatibility_mode led persistent_memory persistent_memory_config_offset "
    "persistent_memory_config_option persistent_memory_config_size persistent_memory_config_termination "
    "persistent_memory_config_type roi sequencer_configuration_enabled sequencer_feature_enabled "
    "sequencer_feature_selected sequencer_mode_enabled sequencer_set_path sequencer_set_selected "
    "sequencer_set_start");
const Names kMoreReadOnly = Words(
    "aoi_absolute_pos_used interface_name pixel_clock_list sequencer_feature_supported "
    "sequencer_feature_value sequencer_mode_supported");
const Names kMoreWriteOnly = Words(
    "persistent_memory_config_do_reset renumerate sequencer_configuration_load sequencer_configuration_save "
    "sequencer_do_reset sequencer_set_do_save test_image");
// These too are repeated from the three lists before, so they add nothing to the count of names.
const Names kMoreHidden = Words(
    "aoi_absolute_pos_used black_level_compensation interface_name persistent_memory_config_option "
    "renumerate");

// The expected lists are built from the constants above, and each test only states how its edition
// puts them in order. Both the order and the contents are compared, so a name that moves fails
// just as one that is missing.
class NameListTest : public MonoCameraTest {
protected:
    Names Ask(Query query) { return plugin().Ask(query).Texts(); }

    /// Compatibility mode adds to the list of all names, and to no other list of parameters.
    void ExpectInBothModes(const Names& all, const Names& allWhenCompatible, const Names& readOnly,
                           const Names& writeOnly, const Names& hidden) {
        // The third pass shows that the legacy names go away again. It also leaves compatibility
        // mode disabled, on which the counts in both tests rely.
        for (const bool compatible : {false, true, false}) {
            Given("compatibility_mode", {compatible ? "enable" : "disable"});
            EXPECT_EQ(Lines(Ask(Query::Parameters)), Lines(compatible ? allWhenCompatible : all));
            EXPECT_EQ(Lines(Ask(Query::ReadOnlyParameters)), Lines(readOnly));
            EXPECT_EQ(Lines(Ask(Query::WriteOnlyParameters)), Lines(writeOnly));
            EXPECT_EQ(Lines(Ask(Query::HiddenParameters)), Lines(hidden));
        }
    }

private:
    /// A failure shows the difference between two texts, but only the start of two lists.
    static std::string Lines(const Names& names) {
        std::string text;
        for (const std::string& name : names) text += name + '\n';
        return text;
    }
};

TOLVANE_SUITE(TolvaneNames, NameListTest);

// Here the legacy names are sorted in among the others instead of following them, and the hidden
// names of both groups are merged into one order as well.
TEST_P(TolvaneNames, AreInByteOrder) {
    const Names readOnly = Sorted(kReadOnly + kMoreReadOnly);
    const Names writeOnly = Sorted(kWriteOnly + kMoreWriteOnly);
    const Names all = Sorted(kReadWrite + kMoreReadWrite + readOnly + writeOnly);
    ExpectInBothModes(all, Sorted(all + kLegacy), readOnly, writeOnly, Sorted(kHidden + kMoreHidden));
    // These are the 174 names found in both editions and 34 more: 21 read-write, 6 read-only and 7
    // write-only. In compatibility mode the 10 legacy names would make it 218.
    EXPECT_EQ(Ask(Query::Parameters).size(), 208U);
}

BRISOLT_SUITE(BrisoltNames, NameListTest);

TEST_P(BrisoltNames, HaveOneNameOutOfPlaceAndTheLegacyOnesLast) {
    // The misplaced name has a different neighbour in each list. Here mim_pause is followed by
    // num_buffers and then mim_trigger_cycle, whereas the read-only list has it right after
    // last_error.
    const Names all = WithBufferCountAfter("mim_pause", Sorted(kReadWrite + kReadOnly + kWriteOnly));
    // The legacy names are sorted by themselves and appended, port among them, which gives 174 +
    // 11 = 185 names in compatibility mode.
    ExpectInBothModes(all, all + Sorted(kLegacy + Names{"port"}),
                      WithBufferCountAfter("last_error", kReadOnly), kWriteOnly, kHidden);
    EXPECT_EQ(Ask(Query::Parameters).size(), 174U);
}

BOTH_EDITIONS_SUITE(CameraTypes, NameListTest);

TEST_P(CameraTypes, AreTheModelsBetweenTheFileNames) {
    const Names types = Ask(Query::CameraTypes);
    // Asserted and not just expected, because the iterators below step over four entries at the
    // front and two at the back. That leaves 130 or 104 models.
    ASSERT_EQ(types.size(), IsTolvane() ? 136U : 110U);
    const Names models(types.begin() + 4, types.end() - 2);
    // The models come from the answer itself, so this line checks only the fixed entries at both
    // ends. The models are checked by their number, their order and the two samples below.
    EXPECT_EQ(types, Words("CAMFILE: ini . default") + models + Words("/cam/set1 /cam/set2"));
    // The comparison is an equivalence: the models must be sorted in one edition and must not be
    // in the other.
    EXPECT_EQ(models == Sorted(models), IsTolvane());
    for (const char* model : {"VX124x-M", "VX524x-C"}) {
        EXPECT_EQ(std::count(models.begin(), models.end(), model), 1) << model;
    }

    Given("compatibility_mode", {"enable"});
    // Nine legacy types go in front and the rest keeps its order, so an index that a program has
    // stored is shifted by nine in this mode.
    EXPECT_EQ(Ask(Query::CameraTypes),
              Words("auto ntsc pal secam s-auto s-ntsc s-pal s-secam Pelagra") + types);
}

}  // namespace
}  // namespace acq::test
