// Runs the benchmarks, and prints one line for each: its figure, and the limit that we hold it to.
#include <cstdio>
#include <exception>

#include "bench/rig.h"

namespace acq::bench {
namespace {

// Carries each figure from its measuring function to one printed line. Add wraps the function so
// that its result goes into the counters "figure" and "limit" and into the label, and ReportRuns
// reads them back under the same names. The benchmarks have to be registered before main starts
// the run, which covers only those known by then.
class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double value = run.counters.at("figure");
            std::printf("%-46s %7.2f  %s", run.run_name.function_name.c_str(), value,
                        run.report_label.c_str());
            if (const auto limit = run.counters.find("limit"); limit != run.counters.end()) {
                // A figure equal to its limit still passes: 1.1 against 1.1 prints "(limit 1.1)",
                // while 1.25 prints OVER.
                std::printf(value <= limit->second ? " (limit %g)" : " (OVER the limit of %g)",
                            limit->second.value);
            }
            std::puts("");
            std::fflush(stdout);
        }
    }
};

}  // namespace

void Add(const std::string& name, std::function<Figure(benchmark::State&)> measure) {
    const auto run = [measure = std::move(measure)](benchmark::State& state) {
        const Figure figure = measure(state);
        state.counters["figure"] = figure.value;
        if (figure.limit) state.counters["limit"] = *figure.limit;
        state.SetLabel(figure.meaning);
    };
    // Iterations are settled by wall time, since the work may be on other threads while this one
    // only waits.
    benchmark::RegisterBenchmark(name.c_str(), run)->UseRealTime();
}

}  // namespace acq::bench

int main(int argc, char** argv) try {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    acq::bench::AddFrameBenchmarks();
    acq::bench::AddParameterBenchmarks();
    acq::bench::AddWaitingBenchmarks();

    acq::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 1;
}
