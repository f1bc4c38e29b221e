// What every benchmark stands on: a plug-in over a simulated SDK that costs next to nothing, and a way of
// timing two things against each other.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "standins/host/client/instance.h"
#include "tests/support/loaded_sdk.h"

namespace acq::bench {

using corvax::Edition;

/// Throws unless `code` is a success: a figure for a call that failed would mean nothing.
void Require(HostCode code);

class Rig {
public:
    /// Instant cameras have a frame whenever one is asked for. Lifelike ones wait for their trigger.
    enum class Cameras { Instant, Lifelike };

    explicit Rig(Edition edition = Edition::Brisolt, Cameras cameras = Cameras::Instant);

    sim::Control& sdk() const { return library_.control(); }
    const test::LoadedSdk& library() const { return library_; }

    /// Connects a further camera, and answers its device ID.
    int Plug(sim::Model model, Size sensor);

    corvax::Instance& Open(int device, corvax::OpenArguments arguments = {});

private:
    test::LoadedSdk library_;
    corvax::Plugin plugin_;
    std::list<corvax::Instance> instances_;
};

/// In nanoseconds per call.
struct Times {
    double subject;
    double baseline;
};

template <class Call>
double TimeOf(Call call, int repeats = 1) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) call();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           repeats;
}

double Median(std::vector<double> samples);

/// Times both in turns, so that whatever else the machine does meets both alike, and answers the medians.
template <class Subject, class Baseline>
Times Compare(benchmark::State& state, int repeats, Subject subject, Baseline baseline) {
    std::vector<double> subjects;
    std::vector<double> baselines;
    for ([[maybe_unused]] auto round : state) {
        subjects.push_back(TimeOf(subject, repeats));
        baselines.push_back(TimeOf(baseline, repeats));
    }
    return {Median(subjects), Median(baselines)};
}

/// The one number that a benchmark is about.
struct Figure {
    double value;
    const char* meaning;
    std::optional<double> limit;  ///< What it should not exceed.
};

void Add(const std::string& name, std::function<Figure(benchmark::State&)> measure);

void AddFrameBenchmarks();
void AddParameterBenchmarks();
void AddWaitingBenchmarks();

}  // namespace acq::bench
