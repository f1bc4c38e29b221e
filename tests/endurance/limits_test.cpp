// As many cameras as there are slots, and as many opens as a long day brings.
#include <list>

#include "tests/endurance/process.h"
#include "tests/endurance/rig.h"

namespace acq::test {
namespace {

BOTH_EDITIONS_SUITE(Limits, RigTest);

TEST_P(Limits, EverySlotOpensAndTheNextRequestIsRefused) {
    constexpr int kSlots = 256;
    RaiseHandleLimit();
    sdk().Record(false);
    sdk().RemoveAll();
    for (int count = 0; count <= kSlots; ++count) ShrinkSensor(sdk().Plug(sim::Model::Mono));

    std::list<Instance> instances;
    for (int count = 0; count < kSlots; ++count) ASSERT_EQ(instances.emplace_back(plugin()).Open(), ACQ_OK);
    EXPECT_EQ(sdk().Held().openCameras, kSlots);
    EXPECT_EQ(sdk().Held().events, kSlots * 4) << "a camera goes unwatched";
    EXPECT_EQ(TryOpen(), corvax::kNoFreeInstance);

    for (Instance& instance : instances) ASSERT_EQ(instance.GrabStart(), ACQ_OK);
    int deviceId = 0;
    for (Instance& instance : instances) ASSERT_TRUE(IsTrue(instance.GrabAsync(), ++deviceId));

    instances.pop_front();
    EXPECT_EQ(TryOpen(), ACQ_OK);
}

TEST_P(Limits, AThousandRoundsLeaveNothingBehind) {
    constexpr int kWarmUpRounds = 50;
    constexpr int kRounds = 1000;
    sdk().Record(false);
    DeliverOnDemand(kMonoCamera);
    std::atomic<int> frames = 0;
    Instance instance(plugin());
    const auto openAndGrab = [&] {
        return instance.Open() == ACQ_OK &&
               instance.SetCallback("frame_ready", CountCall, &frames) == ACQ_OK && instance.GrabAsync().ok();
    };
    const auto run = [&](int rounds) {
        while (rounds > 0 && openAndGrab() && instance.Close() == ACQ_OK) --rounds;
        return rounds == 0;
    };

    ASSERT_TRUE(run(kWarmUpRounds));
    const int handles = HandleCount();
    const int threads = ThreadCount();
    const std::int64_t bytes = HeapBytesInUse();
    ASSERT_TRUE(run(kRounds));

    // The heap's own caches come and go, but by less than the smallest block in each round.
    constexpr std::int64_t kSlack = kRounds * 8;
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads; })) << ThreadCount() << " for " << threads;
    EXPECT_LE(HandleCount(), handles);
    EXPECT_LT(HeapBytesInUse(), bytes + kSlack);

    // Each gauge must be able to see a single camera.
    ASSERT_TRUE(openAndGrab());
    EXPECT_GT(ThreadCount(), threads);
    EXPECT_GT(HandleCount(), handles);
    EXPECT_GT(HeapBytesInUse(), bytes + kSlack);
}

}  // namespace
}  // namespace acq::test
