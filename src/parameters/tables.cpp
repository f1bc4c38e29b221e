// What the parameter calls look names up in.
#include "parameters/tables.h"

#include "acquisition/compatibility.h"
#include "features/registry.h"
#include "host/name_index.h"
#include "parameters/families.h"
#include "parameters/name_lists.h"

namespace acq {
namespace {

// Fills the name index from the families, then sets up the feature registry and the parameter
// lists, and takes these two down again in reverse order; FindParameter searches the index, so it
// finds nothing before InitParameterTables has run.
constinit NameIndex<Parameter, 1024, Case::Any> parametersByName;

}  // namespace

void InitParameterTables() {
    for (const Family* family : kFamilies) {
        for (const Parameter& parameter : *family) parametersByName.Add(parameter);
    }
    if constexpr (edition::kSequencer) InitFeatures();
    compatibilityMode = false;
    BuildParameterLists();
}

void DestroyParameterTables() {
    DestroyParameterLists();
    if constexpr (edition::kSequencer) DestroyFeatures();
}

const Parameter* FindParameter(std::string_view name) { return parametersByName.Find(name); }

}  // namespace acq
