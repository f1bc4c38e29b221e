// A host callback for camera events that counts its calls.
#pragma once

#include <atomic>
#include <functional>

#include "standins/host/client/instance.h"

namespace acq::test {

/// Must outlive its binding.
struct Listener {
    static int Callback(void* handle, HostInteger zero, void* context) {
        auto& self = *static_cast<Listener*>(context);
        self.handle = zero == 0 ? handle : nullptr;
        ++self.begun;
        if (self.action) self.action();
        ++self.calls;
        return 0;
    }

    HostCode Bind(corvax::Instance& instance, const char* event) {
        return instance.SetCallback(event, Callback, this);
    }

    std::function<void()> action;  ///< Runs on the watcher's thread.
    std::atomic<void*> handle = nullptr;
    std::atomic<int> begun = 0;
    std::atomic<int> calls = 0;  ///< Those that have come to their end.
};

}  // namespace acq::test
