// From a name to its handler: first the built-in names, then the name forms, then the extension parameters.
#include "parameters/dispatch.h"

#include <optional>

#include "acquisition/capture.h"
#include "acquisition/grab_lock.h"
#include "features/registry.h"
#include "host/messages.h"
#include "host/traced.h"
#include "parameters/families.h"
#include "parameters/tables.h"

namespace acq {
namespace {

/// None when nothing built in handles the name.
using Handled = std::optional<HostCode>;

bool IsReadable(const Parameter& parameter, std::string_view name) {
    return parameter.match != Match::ExactCaseToRead || name == parameter.name;
}

template <class Handler>
Handler FindHandler(const Parameter* parameter, Handler Parameter::*operation) {
    return parameter && parameter->match != Match::ThroughForm ? parameter->*operation : nullptr;
}

template <class Handler, class Values>
Handled CallForm(Handler NameForm::*operation, Camera camera, std::string_view name, Values& values) {
    for (const NameForm* form : kNameForms) {
        if (form->*operation && form->matches(name)) return (form->*operation)(camera, name, values);
    }
    return std::nullopt;
}

Handled SetParameter(Camera camera, std::string_view name, Arguments values) {
    if (const SetHandler set = FindHandler(FindParameter(name), &Parameter::set)) return set(camera, values);
    return CallForm(&NameForm::set, camera, name, values);
}

HostCode GetParameter(Camera camera, const char* text, Answer& answer) {
    const std::string_view name = text;
    camera.AskForArbitraryAoi();
    answer.Announce(1);
    DebugTrace("%s, %s", "GetParameter", text);

    const Parameter* parameter = FindParameter(name);
    const GetHandler get = FindHandler(parameter, &Parameter::get);
    if (get && IsReadable(*parameter, name)) return get(camera, answer);
    const Handled handled = CallForm(&NameForm::get, camera, name, answer);
    return handled ? *handled : answer.Empty(ACQ_ERR_NOT_SUPPORTED);
}

HostCode GetParameterRange(Camera camera, std::string_view name, Answer& answer) {
    camera.AskForArbitraryAoi();
    const GetHandler range = FindHandler(FindParameter(name), &Parameter::range);
    return range ? range(camera, answer) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetParameterValues(Camera camera, std::string_view name, Answer& answer) {
    if (const GetHandler values = FindHandler(FindParameter(name), &Parameter::values)) {
        return values(camera, answer);
    }
    return CallForm(&NameForm::values, camera, name, answer).value_or(ACQ_ERR_NOT_SUPPORTED);
}

HostCode GetParameterDescription(std::string_view name, Answer& answer) {
    answer.Announce(1);
    const Parameter* parameter = FindParameter(name);
    if (!parameter || !parameter->description || !IsReadable(*parameter, name)) return ACQ_ERR_NOT_SUPPORTED;
    DebugTrace("GetParameterDescription - parameter %s \n", parameter->name);
    return answer.Give(parameter->description);
}

/// What an extension parameter holds for one operation, or null. The standard edition has none.
template <class T>
const T* FindFeatureComponent([[maybe_unused]] std::string_view name,
                              [[maybe_unused]] const char* warning = nullptr) {
    if constexpr (edition::kSequencer) {
        if (const Feature* feature = FindFeature(name)) {
            if (const T* component = feature->FindComponent<T>()) return component;
            if (warning) DebugTrace(warning, feature->name.c_str());
        }
    }
    return nullptr;
}

// No extension parameter shares its name with a built-in one, so each of these follows a name that was not
// found, and has nothing else to answer than that.

HostCode SetFeatureParam(Camera camera, std::string_view name, Arguments values) {
    const auto* set = FindFeatureComponent<SetComponent>(name);
    return set ? set->content(camera, values) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetFeatureParam(Camera camera, std::string_view name, Answer& answer) {
    const auto* get = FindFeatureComponent<GetComponent>(name);
    return get ? get->content(camera, answer) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetFeatureParamRange(Camera camera, std::string_view name, Answer& answer) {
    const auto* range =
        FindFeatureComponent<RangeComponent>(name, "WARNING: No range available for parameter %s\n");
    return range ? range->content(camera, answer) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetFeatureParamValues(Camera camera, std::string_view name, Answer& answer) {
    const auto* values =
        FindFeatureComponent<ValuesComponent>(name, "WARNING: No values available for parameter %s\n");
    return values ? values->content(camera, answer) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetFeatureParamDescription(std::string_view name, Answer& answer) {
    const auto* description = FindFeatureComponent<DescriptionComponent>(
        name, "WARNING: No description available for parameter %s\n");
    return description ? answer.Give(description->content.c_str()) : ACQ_ERR_NOT_SUPPORTED;
}

/// The name in front of a suffix, which need not stand at the end.
std::optional<std::string_view> BaseOf(std::string_view name, std::string_view suffix) {
    const std::size_t place = name.find(suffix);
    if (place == std::string_view::npos) return std::nullopt;
    return name.substr(0, place);
}

template <class Next>
HostCode OrElse(HostCode code, Next next) {
    return code == ACQ_ERR_NOT_SUPPORTED ? next() : code;
}

HostCode AnswerSuffixQuery(Camera camera, std::string_view name, Answer& answer) {
    if (const auto base = BaseOf(name, kRangeSuffix)) {
        return OrElse(GetParameterRange(camera, *base, answer),
                      [&] { return GetFeatureParamRange(camera, *base, answer); });
    }
    if (const auto base = BaseOf(name, kValuesSuffix)) {
        return OrElse(GetParameterValues(camera, *base, answer),
                      [&] { return GetFeatureParamValues(camera, *base, answer); });
    }
    if (const auto base = BaseOf(name, kDescriptionSuffix)) {
        return OrElse(GetParameterDescription(*base, answer),
                      [&] { return GetFeatureParamDescription(*base, answer); });
    }
    return ACQ_ERR_NOT_SUPPORTED;
}

bool IsSetWhileRemoved(std::string_view name) {
    const Parameter* parameter = FindParameter(name);
    return parameter && parameter->whileRemoved;
}

HostCode RefuseSetArguments() {
    PrintError("Error in FGSetParam: Parameter type invalid!");
    return ACQ_ERR_WRONG_TYPE;
}

}  // namespace

HostCode FGSetParam(ProcId proc_id, AcqInstance* fginst, const char* name, const Hcpar* values, int count) {
    if (!IsOpen(fginst)) return RefuseSetArguments();
    const auto lock = LockInstance(*fginst->plugin_slot);
    // The camera has always been asked this before the name is looked at.
    Camera camera(proc_id, *fginst);
    camera.AskForArbitraryAoi();
    if (!name) return RefuseSetArguments();
    DebugTrace("%s, %s", "FGSetParam", name);
    if (!camera.currInst.devicePresent && !IsSetWhileRemoved(name)) return ACQ_ERR_DEVICE_LOST;

    const Arguments arguments(values, count);
    const Handled handled = SetParameter(camera, name, arguments);
    if (!handled) return SetFeatureParam(camera, name, arguments);
    if (*handled == kDoneWithoutSetInstParam) return ACQ_OK;
    RETURN_IF_FAILED(*handled);
    return Traced("SetInstParam(fginst)", [&] { return SetInstParam(camera); });
}

HostCode FGGetParam(ProcId proc_id, AcqInstance* fginst, const char* name, Hcpar* values, int* count) {
    if (!name || !count || !values || !IsOpen(fginst)) {
        PrintError("Error in FGGetParam: Parameter type invalid!");
        return ACQ_ERR_WRONG_TYPE;
    }
    DebugTrace("%s, %s", "FGGetParam", name);
    const auto lock = LockInstance(*fginst->plugin_slot);
    const Camera camera(proc_id, *fginst);
    Answer answer(values, count);
    HostCode code = GetParameter(camera, name, answer);
    code = OrElse(code, [&] { return GetFeatureParam(camera, name, answer); });
    code = OrElse(code, [&] { return AnswerSuffixQuery(camera, name, answer); });
    return answer.Finish(code);
}

}  // namespace acq
