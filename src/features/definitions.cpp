// The extension parameters, in the order of the registry.
#include "features/CIOVexo_Features.h"
#include "features/registry.h"

namespace acq {
namespace {

// clang-format off
constexpr FeatureDefinition kDefinitions[] = {
    {.name = "pixel_clock_list", .description = "Returns the pixel clock list",
     .get = GetPixelClockList},
    {.name = "configuration_openmp", .description = "Enables or disables OpenMP",
     .get = GetConfigurationOpenmp, .set = SetConfigurationOpenmp, .values = ValuesConfigurationOpenmp},
    {.name = "capture_status_do_reset", .description = "Resets the capture status information",
     .set = SetCaptureStatusDoReset, .action = true},
    {.name = "capture_status", .description = "Returns the number of errors as tuple",
     .get = GetCaptureStatus},
    {.name = "renumerate", .description = "Renumerates the camera",
     .set = SetRenumerate, .values = ValuesRenumerate, .hidden = true},

    {.name = "sequencer_mode_enabled", .description = "Enables or disabled sequencer mode",
     .get = GetSequencerModeEnabled, .set = SetSequencerModeEnabled, .values = ValuesTrueFalse},
    {.name = "sequencer_configuration_enabled",
     .description = "Enables or disabled sequencer configuration mode",
     .get = GetSequencerConfigurationEnabled, .set = SetSequencerConfigurationEnabled,
     .values = ValuesTrueFalse},
    {.name = "sequencer_mode_supported",
     .description = "Checks whether the sequencer is supported for this camera",
     .get = GetSequencerModeSupported},
    {.name = "sequencer_do_reset", .description = "Resets the current sequencer settings",
     .set = SetSequencerDoReset, .action = true},
    {.name = "sequencer_configuration_load", .description = "Loads a sequencer configuration",
     .set = SetSequencerConfigurationLoad},
    {.name = "sequencer_configuration_save", .description = "Saves a sequencer configuration",
     .set = SetSequencerConfigurationSave},
    {.name = "sequencer_set_do_save", .description = "Saves the current sequencer set",
     .set = SetSequencerSetDoSave, .action = true},
    {.name = "sequencer_set_start", .description = "Sets or returns the first sequencer set",
     .get = GetSequencerSetStart, .set = SetSequencerSetStart, .range = RangeSequencerSet},
    {.name = "sequencer_set_selected", .description = "Selects or returns the current sequencer set",
     .get = GetSequencerSetSelected, .set = SetSequencerSetSelected, .range = RangeSequencerSet},
    {.name = "sequencer_set_path",
     .description = "Sets or returns the sequencer path of the current sequencer set",
     .get = GetSequencerSetPath, .set = SetSequencerSetPath},
    {.name = "sequencer_feature_selected", .description = "Sets or returns the current selected feature",
     .get = GetSequencerFeatureSelected, .set = SetSequencerFeatureSelected,
     .values = ValuesSequencerFeatureSelected},
    {.name = "sequencer_feature_enabled",
     .description = "Sets or returns whether the current feature is enabled",
     .get = GetSequencerFeatureEnabled, .set = SetSequencerFeatureEnabled, .values = ValuesTrueFalse},
    {.name = "sequencer_feature_supported", .description = "Returns the supported sequencer features",
     .get = GetSequencerFeatureSupported},
    {.name = "sequencer_feature_value", .description = "Returns the value of the current selected feature",
     .get = GetSequencerFeatureValue},

    {.name = "test_image", .description = "Sets a sensor test image",
     .set = SetTestImage, .values = ValuesTestImage},
    {.name = "image_memory_compatibility_mode",
     .description = "Enables/Disabled image memory compatibility mode",
     .get = GetImageMemoryCompatibilityMode, .set = SetImageMemoryCompatibilityMode,
     .values = ValuesImageMemoryCompatibilityMode},
    {.name = "focus", .description = "Set the focus of the Zefa",
     .get = GetFocus, .set = SetFocus, .range = RangeFocus},
    {.name = "interface_name", .description = "Returns the name of the opened interface.",
     .get = GetInterfaceName, .hidden = true},
    {.name = "led", .description = "Controls the cameras status LED.",
     .get = GetLed, .set = SetLed, .values = ValuesLed},

    {.name = "persistent_memory", .description = "Read/write user memory.",
     .get = GetPersistentMemory, .set = SetPersistentMemory},
    {.name = "persistent_memory_config_type", .description = "Selects the buffer to read from or write to.",
     .get = GetPersistentMemoryConfigType, .set = SetPersistentMemoryConfigType,
     .values = ValuesPersistentMemoryConfigType},
    {.name = "persistent_memory_config_offset",
     .description = "Sets the memory offset from where to read/write data.",
     .get = GetPersistentMemoryConfigOffset, .set = SetPersistentMemoryConfigOffset,
     .range = RangePersistentMemoryConfigOffset},
    {.name = "persistent_memory_config_option", .description = "Sets the option for a memory access.",
     .get = GetPersistentMemoryConfigOption, .set = SetPersistentMemoryConfigOption, .hidden = true},
    {.name = "persistent_memory_config_size", .description = "Sets the amount of memory to read/write.",
     .get = GetPersistentMemoryConfigSize, .set = SetPersistentMemoryConfigSize,
     .range = RangePersistentMemoryConfigSize},
    {.name = "persistent_memory_config_do_reset",
     .description = "Resets the persistent memory configuration.",
     .set = SetPersistentMemoryConfigDoReset, .action = true},
    {.name = "persistent_memory_config_termination",
     .description = "Enables/disables the null terminator at the end of the data.",
     .get = GetPersistentMemoryConfigTermination, .set = SetPersistentMemoryConfigTermination,
     .values = ValuesPersistentMemoryConfigTermination},

    {.name = "aoi_absolute_pos_used",
     .description = "Returns whether absolute position for aoi is enabled or not.",
     .get = GetAoiAbsolutePosUsed, .hidden = true},
    {.name = "black_level_mode", .description = "Sets the mode of the blacklevel.",
     .get = GetBlackLevelMode, .set = SetBlackLevelMode, .values = ValuesBlackLevelMode},
    {.name = "black_level_offset", .description = "Sets the blacklevel offset.",
     .get = GetBlackLevelOffset, .set = SetBlackLevelOffset, .range = RangeBlackLevelOffset},
};
// clang-format on

}  // namespace

std::span<const FeatureDefinition> FeatureDefinitions() { return kDefinitions; }

}  // namespace acq
