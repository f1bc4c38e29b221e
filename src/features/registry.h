// The sequencer edition's extension parameters. Filled at load, emptied at unload, and only read between.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "features/feature.h"
#include "host/lifetime.h"

namespace acq {

/// A line of the table that the registry is built from.
struct FeatureDefinition {
    const char* name;
    const char* description;
    FeatureCallback get = nullptr;
    FeatureSetCallback set = nullptr;
    FeatureCallback range = nullptr;
    FeatureCallback values = nullptr;
    bool action = false;
    bool hidden = false;
};

std::span<const FeatureDefinition> FeatureDefinitions();

/// In the order of their definition.
extern Lasting<std::vector<std::unique_ptr<const Feature>>> features;

void InitFeatures();
void DestroyFeatures();

/// Unlike a built-in name, a feature's must be spelt in its exact case. Null when there is none.
const Feature* FindFeature(std::string_view name);

}  // namespace acq
