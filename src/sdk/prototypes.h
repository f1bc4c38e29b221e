// The camera SDK's functions as the SDK declares them: acq::prototype::vx_SetGamma is the type of
// vx_SetGamma. The binding calls each entry point through its type, and the simulated SDK defines each
// export against it, so the two cannot come to disagree.
#pragma once

#include <cstdint>

#include "sdk/commands.h"
#include "sdk/records.h"
#include "sdk/status.h"

namespace acq::prototype {

// Those of either edition, since the SDK is one library for both.
#define SLOT(name)
#define CALL(name, parameters, passed) using name = Status parameters;
#define FIXED_CALL(name, parameters, forwarded, passed) CALL(name, parameters, passed)
#define COMMAND(name, Commands) CALL(name, (CameraHandle camera, Commands command, void* data, int size), ())
#define EXTENSION_CALL CALL
#define FIXED_EXTENSION_CALL FIXED_CALL
#define SEQUENCER_ONLY(...) __VA_ARGS__
#include "sdk/entry_points.inc"
#undef SEQUENCER_ONLY

}  // namespace acq::prototype
