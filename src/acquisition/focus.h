// The lens's focus: an extension parameter in one edition and a built-in one in the other.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// "auto", or the position of a manual focus.
HostCode GetFocus(Camera camera, Answer& answer);

/// A keyword, or a position. A position switches the lens to manual focus even when it is then refused.
HostCode SetFocus(Camera camera, Arguments values);

HostCode RangeFocus(Camera camera, Answer& answer);

}  // namespace acq
