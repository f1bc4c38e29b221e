// How a built-in parameter is declared: once, beside its handlers. Dispatch, the descriptions and the name
// lists all follow from the declaration.
#pragma once

#include <span>
#include <string_view>

#include "acquisition/camera.h"
#include "host/numbers.h"

namespace acq {

/// Which spellings reach a parameter's handlers.
enum class Match {
    AnyCase,
    ExactCaseToRead,  ///< Get and description want the exact case; set and value list take any.
    ThroughForm,      ///< All but the description is reached through a NameForm.
};

enum class Presence {
    Listed,
    Legacy,    ///< Listed in compatibility mode only.
    Unlisted,  ///< Works, but is in none of the lists that say what can be read and set.
};

/// A few parameters have always been listed against what their handlers would suggest.
enum class Access { AsHandlersSay, ReadWrite, ReadOnly, WriteOnly };

struct Parameter {
    const char* name;
    const char* description = nullptr;
    SetHandler set = nullptr;
    GetHandler get = nullptr;
    GetHandler range = nullptr;  ///< Minimum, maximum, increment, default; then any keywords.
    GetHandler values = nullptr;
    Match match = Match::AnyCase;
    Presence presence = Presence::Listed;
    Access access = Access::AsHandlersSay;
    bool hidden = false;  ///< Also listed among the names that a user interface should not show.
    /// Set also while the camera is removed: a grab that waits for it has to be stopped somehow.
    bool whileRemoved = false;
};

using Family = std::span<const Parameter>;

/// Names that are recognised by what they contain, such as "gpio_configuration_2".
struct NameForm {
    bool (*matches)(std::string_view name) = nullptr;
    HostCode (*set)(Camera camera, std::string_view name, Arguments values) = nullptr;
    HostCode (*get)(Camera camera, std::string_view name, Answer& answer) = nullptr;
    HostCode (*values)(Camera camera, std::string_view name, Answer& answer) = nullptr;
};

inline constexpr std::string_view kRangeSuffix = "_range";
inline constexpr std::string_view kValuesSuffix = "_values";
inline constexpr std::string_view kDescriptionSuffix = "_description";

constexpr bool HasQuerySuffix(std::string_view name) {
    return Contains(name, kRangeSuffix) || Contains(name, kValuesSuffix) ||
           Contains(name, kDescriptionSuffix);
}

/// What a set handler answers for a success that SetInstParam is not to follow. The host sees ACQ_OK.
inline constexpr HostCode kDoneWithoutSetInstParam{kIntMin};

}  // namespace acq
