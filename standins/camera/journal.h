// The log of the calls that the SDK received, and the overrides that tests put in their way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "camera/arguments.h"
#include "camera/control.h"
#include "camera/entry_points.h"

namespace sim {

class Journal {
public:
    /// While false, calls may bypass the journal and its lock.
    bool interested() const { return interested_.load(std::memory_order_relaxed); }

    /// Carries out a call through `perform`, unless an override answers it, and records it.
    Status Observe(Function function, int deviceId, std::span<const Argument> arguments,
                   const std::function<Status()>& perform, bool& inHook);

    void Add(const Override& rule);
    void ClearOverrides();
    void SetRecording(bool on);
    void ClearLog();
    std::vector<Call> Log(const Calls& calls);
    bool Await(const Calls& calls, int count, std::chrono::milliseconds limit);

private:
    std::optional<Override> TakeOverride(const Call& call);
    void Append(Call call);

    std::mutex mutex_;
    std::condition_variable appended_;
    std::vector<Override> overrides_;
    std::vector<Call> log_;
    int repeats_ = 0;
    bool recording_ = true;
    std::atomic<bool> interested_ = true;
};

}  // namespace sim
