// The host's three grab callbacks.
#pragma once

#include "host/records.h"

namespace acq {

/// Arms the next acquisition and returns at once.
HostCode FGGrabStart(ProcId proc_id, AcqInstance& fginst, double max_delay);

/// Delivers the next image, as one host image per channel or, in volatile mode, as one over the buffer.
HostCode FGGrab(ProcId proc_id, AcqInstance& fginst, AcqImage* image, int* num_image);

/// FGGrab for an acquisition that may already be armed. One image older than `max_delay` milliseconds is
/// dropped; the one after it is delivered whatever its age.
HostCode FGGrabAsync(ProcId proc_id, AcqInstance& fginst, double max_delay, AcqImage* image, int* num_image);

}  // namespace acq
