// Elapsed time for time-outs. Monotonic, so that setting the machine's clock ends or stretches no wait.
#pragma once

#include <chrono>
#include <cstdint>

namespace acq {

class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;

    static Stopwatch Started() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start() { start_ = Clock::now(); }

    std::int64_t ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }

private:
    Clock::time_point start_;
};

}  // namespace acq
