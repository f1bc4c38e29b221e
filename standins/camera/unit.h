// What a camera and the SDK as a whole have in common: they consist of components, which serve calls and
// show their state as properties, all under one lock.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/control.h"
#include "camera/entry_points.h"

namespace sim {

using Time = std::chrono::steady_clock::time_point;

struct Handler {
    std::optional<int> first;       ///< Serves only calls with this command or first argument.
    std::function<bool()> offered;  ///< Empty for always.
    std::function<Status(const void* arguments)> serve;  ///< Takes a tuple of the entry point's parameters.
    bool changesSettings = true;
};

struct Property {
    std::function<Value()> read;
    std::function<bool(const Value&)> write;  ///< False for a value of the wrong kind.
    std::optional<Value> initial;             ///< What initialisation restores; none for a lasting one.
    bool saved = false;                       ///< Goes into parameter files.
    bool preset = false;  ///< Written while the camera was closed, so the next initialisation spares it.
};

/// Its members need `mutex` held.
class Unit {
public:
    using Properties = std::map<std::string, Property, std::less<>>;

    Unit() = default;
    Unit(const Unit&) = delete;
    virtual ~Unit() = default;

    // Two components that claim the same call or name are a programming error, and end the process.
    void Add(Function function, Handler handler);
    void Add(const std::string& name, Property property);

    /// Forgets all that was added.
    void Clear();

    /// RESULT_NOT_SUPPORTED when no component serves the call.
    Status Serve(Function function, std::optional<int> first, const void* arguments);

    const Properties& properties() const { return properties_; }
    std::optional<Value> Read(std::string_view name) const;
    virtual bool Write(std::string_view name, const Value& value);

    /// Another component's state by its property's name, which must exist.
    double Number(std::string_view name) const { return std::get<double>(Read(name).value()); }

    /// To be called after a setting has changed.
    virtual void Changed() {}

    /// Lets go of the lock until `done` holds. False when the time ran out.
    template <class Condition>
    bool Wait(std::chrono::milliseconds limit, Condition done) {
        if (done()) return true;
        WakeWaiters();  // For those who wait until somebody waits.
        std::unique_lock lock(mutex, std::adopt_lock);
        const bool met = stirred_.wait_for(lock, limit, done);
        lock.release();
        return met;
    }

    void WakeWaiters() { stirred_.notify_all(); }

    std::mutex mutex;

protected:
    Properties properties_;

private:
    std::array<std::vector<Handler>, kFunctionNames.size()> handlers_;
    std::condition_variable stirred_;
};

}  // namespace sim
