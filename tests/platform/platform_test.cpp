// The platform layer behaves alike on every system.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

namespace acq::platform {
namespace {

using namespace std::chrono_literals;

// Tries events, threads, loaded libraries, local time and the environment against the real system.
// Waits that should succeed get this long limit, so that a slow machine does not fail them, and
// waits that should fail get a few milliseconds or none. The library tests start threads inside a
// probe library through RunThread; the events they pass must live until such a thread has finished
// with them.
constexpr Milliseconds kPatience = 60s;

TEST(Event, OneWaitTakesAllSignalsGivenSoFar) {
    const Event event = Event::Create();
    ASSERT_TRUE(event);
    EXPECT_FALSE(event.Wait(0ms));

    event.Signal();
    // The second signal goes through the bare handle, the way the probe library sends its own.
    // Signals do not add up, so the two satisfy one wait.
    SignalEvent(event.get());
    EXPECT_TRUE(event.Wait(0ms));
    EXPECT_FALSE(event.Wait(0ms));
    EXPECT_FALSE(event.Wait(-1ms)) << "a deadline that has passed does not mean for ever";
}

TEST(Event, WaitLastsItsTime) {
    const Event event = Event::Create();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(60ms));
    // 60 ms less one tick is 44, so 40 leaves a little room.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms);  // Windows counts in ticks of 16 ms.
}

#ifndef _WIN32
TEST(Event, NeverMistakesStandardInputForItself) {
    const int input = dup(STDIN_FILENO);
    close(STDIN_FILENO);
    // Descriptor 0 is now free, and POSIX hands out the lowest free one first, so creating the
    // event runs into it.
    const Event event = Event::Create();
    EXPECT_TRUE(event);

    // With a live event as standard input, any use of descriptor 0 shows.
    dup2(static_cast<int>(reinterpret_cast<std::intptr_t>(event.get())), STDIN_FILENO);
    // An empty event must not write to descriptor 0. If it did, the wait on the next line would
    // succeed.
    Event().Signal();
    EXPECT_FALSE(event.Wait(0ms));
    event.Signal();
    // Here descriptor 0 is signalled. The empty event must neither report that nor use it up, as
    // the last wait still needs it.
    EXPECT_FALSE(Event().Wait(0ms));
    EXPECT_TRUE(event.Wait(0ms));

    // Puts the real standard input back for the tests that follow in this process.
    dup2(input, STDIN_FILENO);
    close(input);
}
#endif

TEST(Thread, StaysUntilAJoinSeesItEnd) {
    const Event gate = Event::Create();
    Thread thread;
    bool knewItself = false;
    // The thread reads the variable it is being assigned to, so it may do so only after the gate
    // opens, by which time the assignment is complete.
    thread = Thread::Start([&] { knewItself = gate.Wait(kPatience) && thread.IsCurrent(); });
    EXPECT_FALSE(thread.IsCurrent());

    // The gate is still closed, so this join must run out of time, and the thread has to stay
    // joinable.
    thread.Join(10ms);
    EXPECT_TRUE(thread);

    gate.Signal();
    thread.Join(kPatience);
    EXPECT_FALSE(thread);
    EXPECT_TRUE(knewItself);

    thread.Join(kPatience);  // Joining twice is harmless.
}

/// What the system set aside for the calling thread's stack.
std::size_t StackOfThisThread() {
#ifdef _WIN32
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return high - low;
#else
    pthread_attr_t attributes;
    std::size_t bytes = 0;
    // Zero makes the caller's check against the requested size fail, so an error here cannot pass
    // unnoticed.
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    pthread_attr_getstacksize(&attributes, &bytes);
    pthread_attr_destroy(&attributes);
    return bytes;
#endif
}

// Not the process's default, which is larger and would leave no room for many cameras. Windows reserves
// in steps of 64 KiB.
TEST(Thread, HasTheStackItIsGiven) {
    constexpr std::size_t kGranularity = 64 * 1024;
    std::size_t bytes = 0;
    Thread thread = Thread::Start([&] { bytes = StackOfThisThread(); });
    thread.Join(kPatience);
    // Only once the join has seen the thread end may `bytes` be read, as the thread writes it.
    ASSERT_FALSE(thread);
    EXPECT_GE(bytes, Thread::kStackBytes);
    EXPECT_LT(bytes, Thread::kStackBytes + kGranularity);
}

int CountCalls(const Library& probe) { return reinterpret_cast<int (*)()>(probe.Find("CountCalls"))(); }

void RunThread(const Library& probe, const Event& gate, const Event& done, Milliseconds patience) {
    using Function = void (*)(const Event*, void*, Milliseconds);
    // Nothing checks this cast, so the type must match the probe's function exactly. `done` goes
    // over as a bare handle, but `gate` as a pointer to the caller's object.
    reinterpret_cast<Function>(probe.Find("RunThread"))(&gate, done.get(), patience);
}

TEST(Library, ReportsWhatIsMissing) {
    EXPECT_FALSE(Library::Load("no_such_library.dll"));

    const Library probe = Library::Load("probe.dll");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe.Find("NoSuchFunction"), nullptr);
}

TEST(Library, UnloadsOnceItsThreadsAreJoined) {
    const Event gate = Event::Create();
    const Event done = Event::Create();
    for (int round = 0; round < 2; ++round) {
        const Library probe = Library::Load("probe.dll");
        ASSERT_TRUE(probe);
        // The counter is static inside the library, so a 1 in the second round proves that the
        // first copy was really unloaded.
        EXPECT_EQ(CountCalls(probe), 1);

        // Opened beforehand, so the thread runs straight through and is joined in time. Its wait
        // uses up the signal, so each round needs a new one.
        gate.Signal();
        RunThread(probe, gate, done, kPatience);
        EXPECT_TRUE(done.Wait(0ms));
    }
}

// A second copy of the probe, because this one can never be unloaded again.
TEST(Library, StaysForAThreadThatWasGivenUp) {
    static const Event gate = Event::Create();  // Static, as nothing tells when the thread has let go.
    static const Event done = Event::Create();
    Library probe = Library::Load("pinned_probe.dll");
    ASSERT_TRUE(probe);
    const int calls = CountCalls(probe);
    // With no patience and a closed gate the join gives up, leaving the thread waiting in the
    // library's code.
    RunThread(probe, gate, done, 0ms);

    // Releasing the library must not unload it, because the thread still has to return through
    // that code.
    probe = {};
    gate.Signal();
    EXPECT_TRUE(done.Wait(kPatience));
    // The counter went on instead of starting over, so the same copy was in memory all along.
    // Comparing with `calls` and not with 1 keeps this true when the test is repeated in one
    // process.
    EXPECT_EQ(CountCalls(Library::Load("pinned_probe.dll")), calls + 1);
}

LocalTime LocalTimeOfTheCLibrary() {
    using namespace std::chrono;
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return local_days(year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday) +
           hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

// The build runs these tests in a zone far from UTC.
TEST(LocalTime, AgreesWithTheCLibrary) {
    const LocalTime before = LocalTimeOfTheCLibrary();
    const LocalTime first = LocalNow();
    const LocalTime second = LocalNow();
    const LocalTime after = LocalTimeOfTheCLibrary();
    for (const LocalTime now : {first, second}) {
        // The C library drops fractions of a second, so a correct time can lie almost a second
        // past `after`. The limits allow for that with room to spare.
        EXPECT_GE((now - before).count(), -1000);
        EXPECT_LE((now - after).count(), 2000);
    }
}

TEST(Environment, GivesAValueExactlyOrNothing) {
    // putenv keeps the pointer and does not copy the text, so the array must outlive the test. The
    // second equals sign checks that only the first one ends the name.
    static char setting[] = "PLATFORM_TEST_VALUE=C:\\Program Files\\a=b";
    ASSERT_EQ(putenv(setting), 0);
    EXPECT_EQ(EnvironmentVariable("PLATFORM_TEST_VALUE"), "C:\\Program Files\\a=b");
    EXPECT_EQ(EnvironmentVariable("PLATFORM_TEST_UNSET"), "");
}

}  // namespace
}  // namespace acq::platform
