// The callbacks of the extension parameters. definitions.cpp gives them their names.
#pragma once

#include "acquisition/camera.h"

// These have the callbacks that also serve the standard edition, which links nothing of this folder.
#include "acquisition/aoi_position.h"
#include "acquisition/capture_status.h"
#include "acquisition/focus.h"

namespace acq {

/// The name under which the host's logs know the extension parameters.
inline constexpr const char* kFeaturesUnitName = "CIOVexo_Features";

// device.cpp: the pixel clocks, renumeration, and the name of the interface
HostCode GetPixelClockList(Camera camera, Answer& answer);
// The callbacks here come in two shapes: those that set take the host's values as Arguments, and
// those that get a value, list the choices or give a range fill in an Answer. Success or failure
// travels in the HostCode in both cases.
HostCode SetRenumerate(Camera camera, Arguments values);
HostCode ValuesRenumerate(Camera camera, Answer& answer);
// Has no setter beside it, so the parameter can only be read.
HostCode GetInterfaceName(Camera camera, Answer& answer);

// configuration.cpp: settings of the SDK as a whole, and so of every camera of the process
HostCode GetConfigurationOpenmp(Camera camera, Answer& answer);
// The camera is merely the way in: a value set through one instance holds for the other open
// cameras too.
HostCode SetConfigurationOpenmp(Camera camera, Arguments values);
HostCode ValuesConfigurationOpenmp(Camera camera, Answer& answer);
HostCode GetImageMemoryCompatibilityMode(Camera camera, Answer& answer);
HostCode SetImageMemoryCompatibilityMode(Camera camera, Arguments values);
HostCode ValuesImageMemoryCompatibilityMode(Camera camera, Answer& answer);

// sequencer.cpp
HostCode GetSequencerModeEnabled(Camera camera, Answer& answer);
HostCode SetSequencerModeEnabled(Camera camera, Arguments values);
HostCode GetSequencerConfigurationEnabled(Camera camera, Answer& answer);
HostCode SetSequencerConfigurationEnabled(Camera camera, Arguments values);
HostCode GetSequencerModeSupported(Camera camera, Answer& answer);
// Named after no single parameter, unlike the other Values callbacks here, so it can serve several
// on/off parameters. A change to its answer reaches each one that is bound to it.
HostCode ValuesTrueFalse(Camera camera, Answer& answer);
// This and the three setters after it have no getter: they trigger an action and leave no value to
// read back.
HostCode SetSequencerDoReset(Camera camera, Arguments values);
HostCode SetSequencerConfigurationLoad(Camera camera, Arguments values);
HostCode SetSequencerConfigurationSave(Camera camera, Arguments values);
HostCode SetSequencerSetDoSave(Camera camera, Arguments values);
HostCode GetSequencerSetStart(Camera camera, Answer& answer);
HostCode SetSequencerSetStart(Camera camera, Arguments values);
HostCode GetSequencerSetSelected(Camera camera, Answer& answer);
HostCode SetSequencerSetSelected(Camera camera, Arguments values);
// Neither the start set nor the selected set has a range callback of its own; this one is named
// for sequencer sets in general.
HostCode RangeSequencerSet(Camera camera, Answer& answer);
HostCode GetSequencerSetPath(Camera camera, Answer& answer);
HostCode SetSequencerSetPath(Camera camera, Arguments values);
HostCode GetSequencerFeatureSelected(Camera camera, Answer& answer);
HostCode SetSequencerFeatureSelected(Camera camera, Arguments values);
HostCode ValuesSequencerFeatureSelected(Camera camera, Answer& answer);
// A getter receives no Arguments, so it cannot be told which feature is meant. The selection has
// to be made beforehand, through SetSequencerFeatureSelected.
HostCode GetSequencerFeatureEnabled(Camera camera, Answer& answer);
HostCode SetSequencerFeatureEnabled(Camera camera, Arguments values);
HostCode GetSequencerFeatureSupported(Camera camera, Answer& answer);
// Read-only, as is the supported flag above; of the selected feature's callbacks only the enabled
// flag has a setter.
HostCode GetSequencerFeatureValue(Camera camera, Answer& answer);

// test_image.cpp
HostCode SetTestImage(Camera camera, Arguments values);
// Lists the choices for a parameter that has a setter but no getter.
HostCode ValuesTestImage(Camera camera, Answer& answer);

// status_led.cpp
HostCode GetLed(Camera camera, Answer& answer);
HostCode SetLed(Camera camera, Arguments values);
HostCode ValuesLed(Camera camera, Answer& answer);

// persistent_memory.cpp
HostCode GetPersistentMemory(Camera camera, Answer& answer);
// Declared with neither a list of choices nor a range, so the host learns of an unsuitable value
// only from the returned code.
HostCode SetPersistentMemory(Camera camera, Arguments values);
HostCode GetPersistentMemoryConfigType(Camera camera, Answer& answer);
HostCode SetPersistentMemoryConfigType(Camera camera, Arguments values);
HostCode ValuesPersistentMemoryConfigType(Camera camera, Answer& answer);
HostCode GetPersistentMemoryConfigOffset(Camera camera, Answer& answer);
HostCode SetPersistentMemoryConfigOffset(Camera camera, Arguments values);
// Offset and size are numbers and get a range, while type and termination are picked from a list
// and get a Values callback.
HostCode RangePersistentMemoryConfigOffset(Camera camera, Answer& answer);
HostCode GetPersistentMemoryConfigOption(Camera camera, Answer& answer);
HostCode SetPersistentMemoryConfigOption(Camera camera, Arguments values);
HostCode GetPersistentMemoryConfigSize(Camera camera, Answer& answer);
HostCode SetPersistentMemoryConfigSize(Camera camera, Arguments values);
HostCode RangePersistentMemoryConfigSize(Camera camera, Answer& answer);
// An action like the sequencer's reset: it has a setter alone.
HostCode SetPersistentMemoryConfigDoReset(Camera camera, Arguments values);
HostCode GetPersistentMemoryConfigTermination(Camera camera, Answer& answer);
HostCode SetPersistentMemoryConfigTermination(Camera camera, Arguments values);
HostCode ValuesPersistentMemoryConfigTermination(Camera camera, Answer& answer);

// black_level.cpp
HostCode GetBlackLevelMode(Camera camera, Answer& answer);
HostCode SetBlackLevelMode(Camera camera, Arguments values);
HostCode ValuesBlackLevelMode(Camera camera, Answer& answer);
HostCode GetBlackLevelOffset(Camera camera, Answer& answer);
HostCode SetBlackLevelOffset(Camera camera, Arguments values);
// Bounds the offset only; the mode is described by its list of choices.
HostCode RangeBlackLevelOffset(Camera camera, Answer& answer);

}  // namespace acq
