// Closing a camera.
#include <algorithm>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

BOTH_EDITIONS_SUITE(Close, MonoCameraTest);

TEST_P(Close, StopsThenReleasesThenExits) {
    sdk().HoldFrames(device());
    ASSERT_EQ(camera().GrabStart(), ACQ_OK);
    ForgetHistory();
    ASSERT_EQ(camera().Close(), ACQ_OK);

    std::vector<std::string> calls;
    for (const sim::Call& call : sdk().Received(sim::Calls().To(kMonoCamera))) {
        if (call.function != "vx_DisableEvent") calls.push_back(call.function);
    }
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"vx_StopLiveVideo", "vx_ExitEvent", "vx_ExitImageQueue",
                                               "vx_ClearSequence", "vx_FreeImageMem", "vx_ExitCamera"}));
    EXPECT_TRUE(sdk().Held() == sim::Resources{});
    EXPECT_TRUE(corvax::Outstanding() == corvax::Holdings{});
}

TEST_P(Close, LeavesOtherCamerasAlone) {
    Instance& mono = camera();
    ASSERT_EQ(OpenColor().GrabStart(), ACQ_OK);
    ASSERT_EQ(mono.Close(), ACQ_OK);
    EXPECT_TRUE(sdk().Raise(kColorCamera, CameraEvent::Temperature));
    EXPECT_EQ(camera().GrabAsync().code, ACQ_OK);
}

TEST_P(Close, SucceedsWhateverTheSdkRefuses) {
    sdk().Unplug(device());
    for (const char* function : {"vx_GetCameraList", "vx_ExitImageQueue", "vx_ClearSequence"}) {
        sdk().Fail(function, RESULT_FAILURE);
    }
    EXPECT_EQ(camera().Close(), ACQ_OK);
    EXPECT_TRUE(sdk().Held() == sim::Resources{});
}

TEST_P(Close, ReleasesEverythingElseAndAnswersTheHostsFirstFailure) {
    constexpr auto kSecondFailure = static_cast<HostCode>(7100);
    corvax::Fail(Service::HXFree);
    corvax::Fail(Service::HpThreadMutexDestroy, {.code = kSecondFailure});
    EXPECT_EQ(camera().Close(), corvax::kServiceFailed);
    EXPECT_EQ(corvax::CallCount(Service::HpThreadMutexDestroy), IsTolvane() ? 1 : 0);
    EXPECT_TRUE(sdk().Held() == sim::Resources{});

    EXPECT_EQ(OpenMono().entry(), plugin().record().instance);
    corvax::Fail(Service::HpThreadMutexDestroy, {.code = kSecondFailure});
    EXPECT_EQ(camera().Close(), IsTolvane() ? kSecondFailure : ACQ_OK);
}

}  // namespace
}  // namespace acq::test
