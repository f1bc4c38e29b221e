// Every heap allocation of the plug-in fails in its turn, and where speed counts there is none to fail.
// What the plug-in leaks after a failure, the leak sanitizer finds.
#include <dlfcn.h>
#include <link.h>

#include <new>
#include <string_view>

#include "tests/endurance/life.h"

namespace {

/// The plug-in's allocation that takes this from 1 to 0 fails.
std::atomic<int> countdown = 0;

bool IsInPlugin(void* code) {
    dl_find_object found;
    if (_dl_find_object(code, &found) != 0) return false;
    const std::string_view file = found.dlfo_link_map->l_name;
    return file.ends_with("/tolvane.so") || file.ends_with("/brisolt.so");
}

}  // namespace

// Passes on to the operator that it hides, so that a sanitizer still sees every block.
void* operator new(std::size_t size) {
    constexpr const char* kOwnSymbol = sizeof size == 8 ? "_Znwm" : "_Znwj";
    static const auto hidden = reinterpret_cast<void* (*)(std::size_t)>(dlsym(RTLD_NEXT, kOwnSymbol));
    if (countdown > 0 && IsInPlugin(__builtin_return_address(0)) && --countdown == 0) throw std::bad_alloc();
    return hidden(size);
}

namespace acq::test {
namespace {

/// Runs `action` with the n-th allocation failing. False when it made fewer.
template <class Action>
bool FailAllocation(int n, Action action) {
    countdown = n;
    action();
    return countdown.exchange(0) == 0;
}

BOTH_EDITIONS_SUITE(Heap, LifeTest);

TEST_P(Heap, AnyAllocationOfALifeMayFail) {
    Rehearse();
    int reported = 0;
    HostCode code = ACQ_OK;
    for (int n = 1; !HasFailure() && FailAllocation(n, [&] { code = Live(); }); ++n) {
        // The list of cameras is one thing that an open and a close can do without.
        EXPECT_TRUE(code == ACQ_ERR_OUT_OF_MEMORY || code == ACQ_OK) << corvax::Describe(code);
        reported += code == ACQ_ERR_OUT_OF_MEMORY;
        ExpectRecovery();
        EXPECT_FALSE(HasFailure()) << "allocation " << n << " failed";
    }
    EXPECT_GT(reported, 20);
}

TEST_P(Heap, AnyAllocationOfTheLoadMayFail) {
    UnloadPlugin();
    std::string outcome;
    const auto load = [&] {
        try {
            outcome = corvax::Describe(corvax::Plugin(GetParam()).Ask(Query::Revision).code);
        } catch (const std::runtime_error& refusal) {
            outcome = refusal.what();
        }
    };
    int n = 1;
    for (; FailAllocation(n, load); ++n) {
        ASSERT_TRUE(outcome.ends_with(corvax::Describe(ACQ_ERR_OUT_OF_MEMORY)) ||
                    outcome == corvax::Describe(ACQ_ERR_SDK_MISSING))
            << "allocation " << n << ": " << outcome;
    }
    EXPECT_GT(n, 1);
    EXPECT_EQ(outcome, corvax::Describe(ACQ_OK));
}

TEST_P(Heap, GrabbingAndFindingANameAllocateNothing) {
    for (const int deviceId : {kMonoCamera, kColorCamera}) {
        ASSERT_EQ(TryOpen(OnDevice(deviceId)), ACQ_OK);
        EXPECT_FALSE(FailAllocation(1, [&] {
            EXPECT_EQ(Grab().code, ACQ_OK);
            EXPECT_EQ(camera().GrabStart(), ACQ_OK);
            EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
            EXPECT_EQ(Set("START_ASYNC_AFTER_GRAB_ASYNC", {"disable"}), ACQ_OK);
            EXPECT_EQ(Get("start_async_after_grab_async_values").code, ACQ_OK);
            EXPECT_EQ(Get("a name that nobody has ever heard of").code, ACQ_ERR_NOT_SUPPORTED);
        }));
    }
}

TOLVANE_SUITE(FeatureHeap, MonoCameraTest);

TEST_P(FeatureHeap, AFileNameThatCannotBeWidenedForLackOfMemoryIsReported) {
    const Values file{TempFile("sequence.seq")};
    HostCode code = ACQ_OK;
    EXPECT_TRUE(FailAllocation(1, [&] { code = Set("sequencer_configuration_save", file); }));
    EXPECT_EQ(code, ACQ_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(sdk().Count("vx_Sequencer"), 0);
}

}  // namespace
}  // namespace acq::test
