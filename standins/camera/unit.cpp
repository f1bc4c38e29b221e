// Routing calls and properties to the components that declared them.
#include "camera/unit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

[[noreturn]] void DeclaredTwice(const std::string& what) {
    std::fprintf(stderr, "simulated SDK: %s is declared twice\n", what.c_str());
    std::abort();
}

const Handler* Find(const std::vector<Handler>& handlers, std::optional<int> first) {
    const auto found = std::find_if(handlers.begin(), handlers.end(),
                                    [&](const Handler& handler) { return handler.first == first; });
    return found == handlers.end() ? nullptr : &*found;
}

}  // namespace

void Unit::Add(Function function, Handler handler) {
    auto& handlers = handlers_[static_cast<std::size_t>(function)];
    if (Find(handlers, handler.first)) {
        std::string call(NameOf(function));
        if (handler.first) call.append(" ").append(std::to_string(*handler.first));
        DeclaredTwice(call);
    }
    handlers.push_back(std::move(handler));
}

void Unit::Add(const std::string& name, Property property) {
    if (!properties_.emplace(name, std::move(property)).second) DeclaredTwice(name);
}

void Unit::Clear() {
    handlers_ = {};
    properties_.clear();
}

Status Unit::Serve(Function function, std::optional<int> first, const void* arguments) {
    const auto& handlers = handlers_[static_cast<std::size_t>(function)];
    const Handler* handler = Find(handlers, first);
    if (!handler) handler = Find(handlers, std::nullopt);
    if (!handler || (handler->offered && !handler->offered())) return RESULT_NOT_SUPPORTED;

    const Status status = handler->serve(arguments);
    if (handler->changesSettings) Changed();
    WakeWaiters();
    return status;
}

std::optional<Value> Unit::Read(std::string_view name) const {
    const auto found = properties_.find(name);
    if (found == properties_.end()) return std::nullopt;
    return found->second.read();
}

bool Unit::Write(std::string_view name, const Value& value) {
    const auto found = properties_.find(name);
    if (found == properties_.end() || !found->second.write(value)) return false;
    Changed();
    WakeWaiters();
    return true;
}

}  // namespace sim
