// The SDK's one thread. It wakes each camera when its next frame is due.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

#include "camera/unit.h"
#include "platform/platform.h"

namespace sim {

class Clock {
public:
    ~Clock() { Stop(); }

    /// Has `ring` called at `time`, under the lock of `unit`, in place of the unit's earlier alarm.
    void SetAlarm(Unit& unit, Time time, std::function<void()> ring);

    /// Forgets all alarms and ends the thread, until the next alarm is set. The caller holds no camera's
    /// lock.
    void Stop();

private:
    struct Alarm {
        Time time;
        std::function<void()> ring;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Unit*, Alarm> alarms_;
    bool stopping_ = false;
    platform::Thread thread_;
};

}  // namespace sim
