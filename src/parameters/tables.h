// What the parameter calls look names up in. Built at load, destroyed at unload, and only read between.
#pragma once

#include <string_view>

#include "parameters/parameter.h"

namespace acq {

void InitParameterTables();
void DestroyParameterTables();

/// The built-in parameter of that name in any case, or null.
const Parameter* FindParameter(std::string_view name);

}  // namespace acq
