// A library for the platform tests to load. Like a plug-in, it has its own copy of the platform layer.
#include "platform/platform.h"

using namespace acq::platform;

extern "C" {

/// 1 on the first call after the library came into memory.
PLATFORM_EXPORT int CountCalls() {
    static int calls = 0;
    return ++calls;
}

/// Starts a thread that waits for `gate` and then signals `done`, and gives it `patience` to end.
PLATFORM_EXPORT void RunThread(const Event* gate, void* done, Milliseconds patience) {
    Thread::Start([=] {
        if (gate->Wait(std::chrono::minutes(1))) SignalEvent(done);
    }).Join(patience);
}

}  // extern "C"
