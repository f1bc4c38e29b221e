// The names that the host is offered: of the parameters, and of the camera types.
#pragma once

#include <vector>

namespace acq {

/// The texts stay valid until unload.
using NameList = std::vector<const char*>;

struct NameLists {
    NameList parameterNames;
    NameList readOnlyParameterNames;
    NameList writeOnlyParameterNames;
    NameList hiddenParameterNames;  ///< Those that a user interface should not show.
    NameList cameraTypeValues;
};

/// Builds the lists for compatibility mode on and off. They point into the feature registry, so they come
/// after it and go before it.
void BuildParameterLists();
void DestroyParameterLists();

/// The lists of the mode that is on now. They never change, so any thread may read them.
const NameLists& CurrentNameLists();

}  // namespace acq
