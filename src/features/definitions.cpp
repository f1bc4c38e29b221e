// The extension parameters, in the order of the registry.
#include "features/registry.h"

namespace acq {

std::span<const FeatureDefinition> FeatureDefinitions() { return {}; }

}  // namespace acq
