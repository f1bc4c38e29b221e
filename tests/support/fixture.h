// The fixture of every test that goes through the front door. A test file reads:
//
//     namespace acq::test {
//     BOTH_EDITIONS_SUITE(GrabTimeout, MonoCameraTest);
//     TEST_P(GrabTimeout, StartsAtFiveSeconds) { EXPECT_EQ(Get("grab_timeout"), 5000); }
//     }
//
// Each test gets a freshly loaded SDK and plug-in, and a host that takes every message and poisons new
// images. At its end whatever is open is closed, and host and camera must have nothing to complain of.
// A helper that prepares a test throws when it cannot, which ends and fails that test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "standins/camera/control.h"
#include "standins/host/client/instance.h"
#include "tests/support/tables.h"

namespace corvax {
void PrintTo(Edition edition, std::ostream* stream);
}

namespace acq::test {

using corvax::Edition;
using corvax::Fails;
using corvax::Frame;
using corvax::Image;
using corvax::Instance;
using corvax::Ok;
using corvax::OpenArguments;
using corvax::Query;
using corvax::Reply;
using corvax::Service;
using corvax::Value;
using sim::kColorCamera;
using sim::kMonoCamera;

class PluginTest : public testing::TestWithParam<Edition> {
protected:
    PluginTest();
    ~PluginTest() override;
    void SetUp() override;
    void TearDown() override;

    static bool IsTolvane() { return GetParam() == Edition::Tolvane; }

    sim::Control& sdk();
    corvax::Plugin& plugin();

    /// Closes everything and loads the plug-in anew. The SDK keeps its state.
    void ReloadPlugin();
    void UnloadPlugin();  ///< Its first half.

    /// Starts afresh with the SDK generation that lacks the newer entry points.
    void UseOlderSdk();

    /// For a test that keeps something from being released. Misuse of the host still fails it.
    void AllowLeaks();

    // ---- Opening. The instance opened last is the current one, on which the helpers below act.

    /// Opens the camera, in place of any instance that an earlier call opened on it.
    Instance& OpenMono(OpenArguments arguments = {});
    Instance& OpenColor(OpenArguments arguments = {});

    /// Opens one more instance, with the arguments as they are.
    HostCode TryOpen(const OpenArguments& arguments = {});

    Instance& camera();
    int device();  ///< The SDK's device ID for camera().

    // ---- The current instance

    HostCode Set(const std::string& name, const Values& values);
    Reply Get(const std::string& name);
    Frame Grab();

    /// A set that only prepares the test.
    void Given(const std::string& name, const Values& values);

    /// The simulated camera's side of it.
    double Property(const std::string& name);
    void SetProperty(const std::string& name, double number);

    /// Makes "last_error" answer `status`.
    void PlantLastError(Status status);

    void ExpectRefusals(const Table<Refusal>& table);
    void ExpectRoundTrips(const Table<RoundTrip>& table);
    void ExpectReadings(const Table<Reading>& table);
    void ExpectSdkFailures(const Table<SdkFailure>& table);

    // ---- What happened

    /// Whether one of corvax::Messages() is exactly `text`.
    static testing::AssertionResult Printed(const std::string& text);

    /// Empties the SDK's log, and the host's messages, traces, errors and call counts.
    void ForgetHistory();

    /// False when the condition has not come true in a generous time.
    [[nodiscard]] static bool WaitUntil(const std::function<bool()>& condition);

    /// The path of a file in a folder that only this test uses, and that goes with it.
    std::string TempFile(const std::string& name);

private:
    struct State;

    void Load(const char* sdkFolder);
    void Unload();
    Instance& OpenDevice(int deviceId, OpenArguments arguments);

    std::unique_ptr<State> state_;
};

/// Begins with the mono camera open and the history empty.
class MonoCameraTest : public PluginTest {
protected:
    void SetUp() override;
};

/// Begins with the colour camera open and the history empty.
class ColorCameraTest : public PluginTest {
protected:
    void SetUp() override;
};

/// Those of the wanted editions that this build has.
testing::internal::ParamGenerator<Edition> Built(std::initializer_list<Edition> wanted);

}  // namespace acq::test

#define EDITIONS_SUITE(Suite, Fixture, ...)               \
    class Suite : public Fixture {};                      \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Suite); \
    INSTANTIATE_TEST_SUITE_P(, Suite, Built({__VA_ARGS__}), testing::PrintToStringParamName())

#define BOTH_EDITIONS_SUITE(Suite, Fixture) EDITIONS_SUITE(Suite, Fixture, Edition::Tolvane, Edition::Brisolt)
#define TOLVANE_SUITE(Suite, Fixture) EDITIONS_SUITE(Suite, Fixture, Edition::Tolvane)
#define BRISOLT_SUITE(Suite, Fixture) EDITIONS_SUITE(Suite, Fixture, Edition::Brisolt)

// 32-bit MinGW links into each module an unwinder of its own, which finds the frames of that module only.
// There an exception thrown by the SDK or by the host's callback cannot pass through the plug-in's frames,
// and ends the process. The tests that throw on the far side of the plug-in's edge are left out of that
// build.
#if defined(_WIN32) && !defined(_WIN64)
#define EXCEPTIONS_CROSS_MODULES 0
#else
#define EXCEPTIONS_CROSS_MODULES 1
#endif
