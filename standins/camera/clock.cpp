// Ringing the cameras' alarms.
#include "camera/clock.h"

#include <algorithm>

namespace sim {

void Clock::SetAlarm(Unit& unit, Time time, std::function<void()> ring) {
    const std::lock_guard lock(mutex_);
    alarms_[&unit] = {time, std::move(ring)};
    if (!thread_) thread_ = platform::Thread::Start([this] { Run(); });
    // The new alarm may be earlier than the one that the thread is sleeping towards, so it has to
    // choose again.
    changed_.notify_one();
}

void Clock::Stop() {
    std::unique_lock lock(mutex_);
    if (!thread_) return;
    stopping_ = true;
    changed_.notify_one();
    // The thread needs this mutex to see `stopping_`, and a ring in progress may need it to set an
    // alarm. Clearing after the join also drops such late alarms.
    lock.unlock();
    thread_.Join(Control::kPatience);
    lock.lock();
    stopping_ = false;
    alarms_.clear();
}

void Clock::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto next = std::min_element(alarms_.begin(), alarms_.end(),
                                           [](auto& a, auto& b) { return a.second.time < b.second.time; });
        if (next == alarms_.end()) {
            changed_.wait(lock);
        } else if (const Time time = next->second.time; time > std::chrono::steady_clock::now()) {
            changed_.wait_until(lock, time);
        } else {
            // Taken out before it rings, so that an alarm which `ring` sets for the same unit is a
            // new entry and survives.
            const auto due = alarms_.extract(next);
            lock.unlock();  // Cameras set their alarms under their own lock.
            {
                const std::lock_guard unitLock(due.key()->mutex);
                due.mapped().ring();
            }
            lock.lock();
        }
    }
}

}  // namespace sim
