// Counting the calls of every service, and failing the ones that were planned to fail.
#include <array>
#include <iterator>
#include <mutex>

#include "standins/host/library/internal.h"

namespace corvax {
namespace {

constexpr const char* kNames[] = {
    "HXAlloc",
    "HXAllocMemCheck",
    "HXFree",
    "HXFreeMemCheck",
    "HXAllocLocal",
    "HNewImage",
    "HNewImagePtr",
    "HAccessGlVar",
    "HpThreadMutexInit",
    "HpThreadMutexLock",
    "HpThreadMutexUnlock",
    "HpThreadMutexDestroy",
    "HFgGetDefaults",
    "HGetCorvaxRoot",
    "HGetEnvFree",
    "HProcessErr",
    "IOGetSpyProcCallSwitch",
    "IOSpyProcCall",
    "IOPrintErrorMessage",
};

constexpr std::size_t IndexOf(Service service) { return static_cast<std::size_t>(service); }

constexpr std::size_t kServiceCount = std::size(kNames);
constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kFallibleCount = IndexOf(Service::HGetEnvFree);
static_assert(kServiceCount == IndexOf(Service::IOPrintErrorMessage) + 1);

struct Plans {
    std::array<std::optional<Failure>, kServiceCount> byService;
    std::optional<Failure> overall;
    std::optional<Service> hit;
};

/// Every thread counts in a line of its own, so that instances grabbing side by side do not pass one cache
/// line around for each call they make. A count is the sum over all lines; threads that come round to a line
/// that is in use already share it, which costs only speed.
struct alignas(kCacheLine) CountLine {
    std::array<Relaxed<int>, kServiceCount> counts;
};

constexpr std::size_t kCountLines = 64;

std::array<CountLine, kCountLines> countLines;
Relaxed<std::size_t> linesHandedOut;

CountLine& OwnCountLine() {
    thread_local const std::size_t line = (linesHandedOut += 1) % kCountLines;
    return countLines[line];
}

int Total(Service service) {
    int total = 0;
    for (const CountLine& line : countLines) total += line.counts[IndexOf(service)];
    return total;
}

Relaxed<bool> anyPlan;
std::mutex plansMutex;
Plans plans;

/// Moves a plan on by one call, and answers whether that call fails.
bool Strikes(std::optional<Failure>& plan) {
    if (!plan || plan->times == 0) return false;
    if (plan->skip > 0) {
        --plan->skip;
        return false;
    }
    if (plan->times != kForever) --plan->times;
    return true;
}

void Plan(std::optional<Failure>& plan, Failure failure) {
    const std::lock_guard lock(plansMutex);
    plan = failure;
    plans.hit.reset();
    anyPlan = true;
}

}  // namespace

const char* NameOf(Service service) { return kNames[IndexOf(service)]; }

void Count(Service service) { OwnCountLine().counts[IndexOf(service)] += 1; }

HostCode Enter(Service service) {
    Count(service);
    if (!anyPlan) return acq::ACQ_OK;

    const std::lock_guard lock(plansMutex);
    HostCode result = acq::ACQ_OK;
    for (auto* plan : {&plans.overall, &plans.byService[IndexOf(service)]}) {
        if (!Strikes(*plan)) continue;
        result = (*plan)->code;
        plans.hit = service;
    }
    return result;
}

int CallCount(Service service) { return Total(service); }

int FallibleCallCount() {
    int total = 0;
    for (std::size_t index = 0; index < kFallibleCount; ++index) total += Total(static_cast<Service>(index));
    return total;
}

void ClearCallCounts() {
    for (CountLine& line : countLines) {
        for (auto& count : line.counts) count = 0;
    }
}

void Fail(Service service, Failure failure) { Plan(plans.byService[IndexOf(service)], failure); }

void FailNthCall(int n, HostCode code) { Plan(plans.overall, {.code = code, .skip = n - 1}); }

std::optional<Service> FailedService() {
    const std::lock_guard lock(plansMutex);
    return plans.hit;
}

void ClearFailures() {
    const std::lock_guard lock(plansMutex);
    plans = {};
    anyPlan = false;
}

}  // namespace corvax
