// Every call that the plug-in makes in a camera's life, to the SDK or to the host, fails in its turn.
#include "tests/endurance/life.h"

namespace acq::test {
namespace {

/// What the failed call itself was to put right.
sim::Resources ExcusedBy(const sim::Call& failed) {
    if (failed.function == "vx_FreeImageMem") return {.buffersLeftAtExit = 1};
    if (failed.function == "vx_StopLiveVideo") return {.freesUnderCapture = sim::kAlways};
    return {};
}

class FailureTest : public LifeTest {
protected:
    void FailEachSdkCall(Status status) {
        Rehearse();
        AllowLeaks();  // ExpectRecovery is the stricter judge: it knows which call failed.
        for (int n = 1; !HasFailure(); ++n) {
            ForgetHistory();
            sdk().FailNth(n, status);
            // A camera that is not exited keeps the SDK loaded for good, so that is another program's test.
            for (const char* exit : {"vx_ExitCamera", "vx_ExitBoard"}) sdk().Add({.calls = exit});
            (void)Live();

            const auto failed = sdk().Overridden();
            if (failed.empty()) {
                EXPECT_GT(n, 100) << "too few calls for a life";
                return;
            }
            ExpectRecovery(ExcusedBy(failed.front()));
            EXPECT_FALSE(HasFailure()) << "call " << n << " failed: " << failed.front().function
                                       << testing::PrintToString(failed.front().arguments);
        }
    }
};

BOTH_EDITIONS_SUITE(Failures, FailureTest);

TEST_P(Failures, AnySdkCallMayFail) { FailEachSdkCall(RESULT_FAILURE); }
TEST_P(Failures, AnySdkCallMayBeUnsupported) { FailEachSdkCall(RESULT_NOT_SUPPORTED); }

TEST_P(Failures, AnyHostCallMayFail) {
    Rehearse();
    for (int n = 1; !HasFailure(); ++n) {
        corvax::FailNthCall(n);
        const HostCode code = Live();

        const auto failed = corvax::FailedService();
        if (!failed) {
            EXPECT_GT(n, 20) << "too few calls for a life";
            return;
        }
        // Around a wait the cancel mutex is let go and taken again, and the grab goes on regardless.
        if (failed != Service::HpThreadMutexLock && failed != Service::HpThreadMutexUnlock) {
            EXPECT_EQ(code, corvax::kServiceFailed);
        }
        ExpectRecovery();
        EXPECT_FALSE(HasFailure()) << "call " << n << " failed: " << NameOf(*failed);
    }
}

}  // namespace
}  // namespace acq::test
