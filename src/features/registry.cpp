// The registry of extension parameters.
#include "features/registry.h"

#include "host/messages.h"
#include "host/name_index.h"

namespace acq {

constinit Lasting<std::vector<std::unique_ptr<const Feature>>> features;

namespace {

constinit NameIndex<Feature, 128, Case::Exact> featuresByName;

void DefineFeatures() {
    for (const FeatureDefinition& definition : FeatureDefinitions()) {
        auto feature = std::make_unique<Feature>(definition.name);
        feature->AddComponent<DescriptionComponent>(definition.description);
        if (definition.get) feature->AddComponent<GetComponent>(definition.get);
        if (definition.set) feature->AddComponent<SetComponent>(definition.set);
        if (definition.range) feature->AddComponent<RangeComponent>(definition.range);
        if (definition.values) feature->AddComponent<ValuesComponent>(definition.values);
        if (definition.action) feature->SetActionValues();
        feature->hidden = definition.hidden;
        featuresByName.Add(*features->emplace_back(std::move(feature)));
    }
}

void CheckDuplicateFeatureNames() {
    for (const auto& feature : *features) {
        if (FindFeature(feature->name) == feature.get()) continue;
        DebugTrace("Found duplicate parameter names for parameter %s!", feature->name.c_str());
    }
}

}  // namespace

void InitFeatures() {
    DestroyFeatures();
    DefineFeatures();
    CheckDuplicateFeatureNames();
}

void DestroyFeatures() {
    featuresByName = {};
    std::vector<std::unique_ptr<const Feature>>().swap(*features);
}

const Feature* FindFeature(std::string_view name) { return featuresByName.Find(name); }

}  // namespace acq
