// Compatibility mode, which unlocks the parameters and camera types of earlier board families.
#pragma once

#include <atomic>

namespace acq {

/// Process-wide. Every open and every loaded parameter file switches it off again.
inline std::atomic<bool> compatibilityMode{false};

/// The name lists exist in both forms from load to unload, and the mode picks the form. So nothing is
/// rebuilt here, and no string that the host still holds is freed.
inline void RefreshParamLists(bool compatible) { compatibilityMode = compatible; }

}  // namespace acq
