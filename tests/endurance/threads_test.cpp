// Cameras grab on their own threads while other threads do all that a host may do meanwhile.
#include <fstream>
#include <future>
#include <list>
#include <map>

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
    void Run(const std::vector<std::function<void(Line&)>>& disturbances) {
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

    /// While other threads change the image, a frame can only be held against the sizes that they set.
    std::function<testing::AssertionResult(const Frame&, const Line&)> isTrue_ =
        [this](const Frame& frame, const Line& line) { return IsTrue(frame, line.deviceId); };
    /// A grab whose image changes under it may fail, whichever way it grabs.
    bool anyWayMayFail_ = false;

private:
    void GrabOnce(Line& line) {
        const Frame frame = line.way == Way::Synchronous ? line.instance.Grab() : line.instance.GrabAsync();
        if (frame.ok() && frame.count != -1) {
            EXPECT_TRUE(isTrue_(frame, line));
            ++line.frames;
        } else if (!IsOneOf(frame.code,
                            {ACQ_OK, ACQ_ERR_GRAB_ABORTED, ACQ_ERR_TIMEOUT, ACQ_ERR_DEVICE_LOST})) {
            EXPECT_EQ(frame.code, ACQ_ERR_GRAB_FAILED);
            if (!anyWayMayFail_) {
                EXPECT_EQ(line.way, Way::Continuous) << "only live capture answers a lost camera so";
            }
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

/// A size along an axis of the sensor, halved up to three times.
bool IsShareOf(int sensor, int size) {
    for (int share = sensor; share >= sensor / 8; share /= 2) {
        if (size == share) return true;
    }
    return false;
}

TEST_P(Threads, GrabsGoOnWhileOtherThreadsChangeTheImage) {
    sdk().Record(false);
    for (const Way way : {Way::Synchronous, Way::Asynchronous, Way::Continuous, Way::Triggered}) AddLine(way);
    ASSERT_FALSE(HasFailure());
    anyWayMayFail_ = true;
    isTrue_ = [this](const Frame& frame, const Line& line) {
        const int channels = sdk().Text(line.deviceId, "model") == "VX524x-C" ? 3 : 1;
        if (frame.count != channels) return testing::AssertionFailure() << frame.count << " images";
        for (const Image& image : frame.images) {
            if (!IsShareOf(kSensor.width, image.width()) || !IsShareOf(kSensor.height, image.height())) {
                return testing::AssertionFailure()
                       << "an image of " << image.width() << " x " << image.height();
            }
        }
        return testing::AssertionSuccess();
    };

    // A parameter file holds the camera's model, and so there is one for each model and size.
    const auto fileOf = [&](const Line& line, const Values& size) {
        const std::string model = sdk().Text(line.deviceId, "model");
        const std::string name = model + "-" + std::to_string(size[0].Integer()) + ".ini";
        const std::string file = TempFile(name);
        std::ofstream(file) << '[' << model << "]\naoi.width=" << size[0].Integer()
                            << "\naoi.height=" << size[1].Integer() << '\n';
        return Values{file};
    };

    /// A set that changes the image, there and back. Another thread's change may leave no room for a size
    /// or a file's AOI, which the set then refuses.
    const struct Change {
        const char* name;
        Values there;
        Values back;
        HostCode refusal = ACQ_OK;
    } kChanges[] = {
        {"image_width", {32}, {64}, ACQ_ERR_WRONG_VALUE},
        {"image_height", {24}, {48}, ACQ_ERR_WRONG_VALUE},
        {"roi", {8, 16, 31, 47}, {1}, ACQ_ERR_WRONG_VALUE},
        {"horizontal_resolution", {2}, {1}},
        {"vertical_resolution", {2}, {1}},
        {"image_format", {"Binned"}, {"Full"}},
        {"image_format", {"Scaled"}, {"Subsampled"}},
        {"sensor_scaler_factor", {2.0}, {1.0}},
        {"do_load_parameters", {32, 24}, {64, 48}, ACQ_ERR_SDK_CALL},
        // Only the colour camera has a memory of its own. The images come back from it at once: there an
        // asynchronous grab gets only images that a start asked for, and only the grab's thread starts.
        {"transfer_image_destination", {"device_memory"}, {"user_memory"}, ACQ_ERR_NOT_SUPPORTED},
    };
    const auto isColor = [&](const Line& line) { return sdk().Text(line.deviceId, "model") == "VX524x-C"; };
    std::vector<std::function<void(Line&)>> disturbances;
    for (const Change& change : kChanges) {
        disturbances.push_back([&, turns = std::map<int, int>()](Line& line) mutable {
            const auto set = [&](const Values& values) {
                const HostCode code = line.instance.Set(change.name, values);
                if (code != change.refusal) {
                    EXPECT_EQ(code, ACQ_OK)
                        << change.name << " " << corvax::Describe(values) << " on camera " << line.deviceId;
                }
            };
            const std::string_view name = change.name;
            Values values = turns[line.deviceId]++ % 2 ? change.back : change.there;
            if (name == "do_load_parameters") values = fileOf(line, values);
            set(values);
            if (name == "transfer_image_destination") set(change.back);
        });
    }
    // Only the colour camera's board has a lookup table.
    disturbances.push_back([&](Line& line) {
        corvax::Lut lut;
        constexpr int kEntries = 1 << 8;  // The colour camera grabs 8 bits per channel.
        for (int i = 0; i < kEntries; ++i) {
            lut.red.push_back(i);
            lut.green.push_back(kEntries - 1 - i);
            lut.blue.push_back(kEntries / 2);
        }
        const HostCode expected = isColor(line) ? ACQ_OK : ACQ_ERR_REFUSED;
        EXPECT_EQ(line.instance.SetLut(lut), expected);
        const corvax::LutReply back = line.instance.GetLut();
        EXPECT_EQ(back.code, expected);
        if (back.code == ACQ_OK) {
            EXPECT_EQ(back.green, lut.green);
        }
    });
    disturbances.push_back([&](Line& line) {
        for (const Change& change : kChanges) {
            for (const char* suffix : {"", "_range", "_values", "_description"}) {
                const std::string name = change.name + std::string(suffix);
                const Reply reply = line.instance.Get(name);
                EXPECT_NE(reply.code, corvax::kIncompleteAnswer) << name;
            }
        }
        EXPECT_TRUE(IsShareOf(kSensor.width, line.instance.Get("image_width").Integer()));
        EXPECT_TRUE(IsShareOf(kSensor.height, line.instance.Get("image_height").Integer()));
        EXPECT_EQ(line.instance.Get("image_format").code, ACQ_OK);
    });
    Run(disturbances);
}

}  // namespace
}  // namespace acq::test
