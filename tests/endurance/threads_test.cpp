// Cameras grab on their own threads while other threads do all that a host may do meanwhile.
#include <future>
#include <list>

#include "host/lifetime.h"
#include "sdk/quirks.h"
#include "tests/endurance/rig.h"

namespace acq::test {
namespace {

enum class Way { Synchronous, Asynchronous, Continuous, Triggered };

/// A camera and the thread that grabs from it.
struct Line {
    Line(corvax::Plugin& plugin, int id, Way how) : deviceId(id), way(how), instance(plugin) {}

    const int deviceId;
    const Way way;
    std::atomic<int> frames = 0;
    std::atomic<int> callbacks = 0;
    Instance instance;
};

class ThreadsTest : public RigTest {
protected:
    static constexpr int kRounds = 20;

    void TearDown() override {
        lines_.clear();
        RigTest::TearDown();
    }

    void AddLine(Way way) {
        const int deviceId = sdk().Plug(lines_.size() % 2 ? sim::Model::Color : sim::Model::Mono);
        ShrinkSensor(deviceId);
        Instance& instance = lines_.emplace_back(plugin(), deviceId, way).instance;
        ASSERT_EQ(
            instance.Open({.externalTrigger = way == Way::Triggered, .device = std::to_string(deviceId)}),
            ACQ_OK);
        sdk().Set(deviceId, "frame_rate", 500);
        ASSERT_EQ(instance.Set("grab_timeout", {kShortestGrabTimeout}), ACQ_OK);
        ASSERT_EQ(instance.Set("continuous_grabbing", {way == Way::Continuous ? "enable" : "disable"}),
                  ACQ_OK);
    }

    /// Each disturbance has a thread, which visits line after line and sees a new frame arrive after each
    /// visit. The lines grab until all are through.
    void Run(std::initializer_list<std::function<void(Line&)>> disturbances) {
        std::atomic<bool> over = false;
        std::vector<std::future<void>> grabbing;
        std::vector<std::future<void>> disturbing;
        const ScopeExit stop([&] { over = true; });
        for (Line& line : lines_) {
            grabbing.push_back(std::async(std::launch::async, [&] {
                while (!over) GrabOnce(line);
            }));
        }
        for (const auto& disturb : disturbances) {
            disturbing.push_back(std::async(std::launch::async, [&] { Visit(disturb); }));
        }
        for (auto& thread : disturbing) thread.get();
        over = true;
        for (auto& thread : grabbing) thread.get();
    }

    /// A set is refused while the camera is unplugged.
    static void SetUnlessLost(Line& line, const char* name, const Values& values) {
        const HostCode code = line.instance.Set(name, values);
        EXPECT_TRUE(code == ACQ_OK || code == ACQ_ERR_DEVICE_LOST) << name << ": " << corvax::Describe(code);
    }

    void Replug(Line& line) {
        const auto setAnswers = [&](HostCode code) {
            return WaitUntil(
                [&] { return line.instance.Set("grab_timeout", {kShortestGrabTimeout}) == code; });
        };
        sdk().Unplug(line.deviceId);
        EXPECT_TRUE(setAnswers(ACQ_ERR_DEVICE_LOST));
        sdk().Replug(line.deviceId);
        EXPECT_TRUE(setAnswers(ACQ_OK));
    }

    static void Rebind(Line& line) {
        const auto types = {"frame_ready", "ready_for_trigger", "device_removed", "device_reconnected"};
        for (const char* type : types) {
            EXPECT_EQ(line.instance.SetCallback(type, nullptr, nullptr), ACQ_OK);
            EXPECT_EQ(line.instance.SetCallback(type, CountCall, &line.callbacks), ACQ_OK);
            EXPECT_EQ(line.instance.GetCallback(type).context, &line.callbacks);
        }
    }

    std::list<Line> lines_;

private:
    void GrabOnce(Line& line) {
        const Frame frame = line.way == Way::Synchronous ? line.instance.Grab() : line.instance.GrabAsync();
        if (frame.ok() && frame.count != -1) {
            EXPECT_TRUE(IsTrue(frame, line.deviceId));
            ++line.frames;
        } else if (!IsOneOf(frame.code,
                            {ACQ_OK, ACQ_ERR_GRAB_ABORTED, ACQ_ERR_TIMEOUT, ACQ_ERR_DEVICE_LOST})) {
            EXPECT_EQ(frame.code, ACQ_ERR_GRAB_FAILED);
            EXPECT_EQ(line.way, Way::Continuous) << "only live capture answers a lost camera so";
        }
    }

    void Visit(const std::function<void(Line&)>& disturb) {
        for (int round = 0; round < kRounds; ++round) {
            for (Line& line : lines_) {
                disturb(line);
                const int frames = line.frames;
                ASSERT_TRUE(WaitUntil([&] {
                    if (line.way == Way::Triggered) (void)line.instance.Set("do_force_trigger", {1});
                    return line.frames > frames;
                })) << "camera "
                    << line.deviceId << " delivers no more";
            }
        }
    }
};

BOTH_EDITIONS_SUITE(Threads, ThreadsTest);

TEST_P(Threads, GrabsGoOnWhateverOtherThreadsDo) {
    sdk().Record(false);  // The log's lock would put the threads in order, and hide their races.
    for (const Way way : {Way::Synchronous, Way::Asynchronous, Way::Continuous, Way::Triggered}) AddLine(way);
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> names = plugin().Ask(Query::Parameters).Texts();

    Run({
        [](Line& line) { SetUnlessLost(line, "do_abort_grab", {1}); },
        [](Line& line) {
            SetUnlessLost(line, "start_async_after_grab_async", {line.frames % 2 ? "enable" : "disable"});
        },
        [&](Line& line) {
            for (const std::string& name : names) {
                EXPECT_NE(line.instance.Get(name).code, corvax::kIncompleteAnswer) << name;
            }
        },
        [&](Line&) {
            for (const Query query : {Query::Cameras, Query::Parameters, Query::Generic, Query::Defaults}) {
                EXPECT_EQ(plugin().Ask(query).code, ACQ_OK);
            }
        },
        [&](Line&) {
            Instance further(plugin());
            ASSERT_EQ(further.Open(OnDevice(kMonoCamera)), ACQ_OK);
            EXPECT_EQ(further.GrabStart(), ACQ_OK);
        },
        Rebind,
        [&](Line& line) { Replug(line); },
    });

    for (Line& line : lines_) EXPECT_GT(line.callbacks, 0);
}

}  // namespace
}  // namespace acq::test
