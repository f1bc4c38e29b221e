// Loading and unloading around each test, and the helpers that tests are written with.
#include "tests/support/fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <random>
#include <stdexcept>
#include <thread>

#include "tests/support/loaded_sdk.h"

void corvax::PrintTo(Edition edition, std::ostream* stream) { *stream << NameOf(edition); }

namespace acq::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCurrentSdkFolder = ".";
constexpr const char* kOlderSdkFolder = "older";

fs::path NewTempFolder() {
    for (std::random_device random;;) {
        fs::path folder = fs::temp_directory_path() / ("vexo-test-" + std::to_string(random()));
        if (fs::create_directory(folder)) return folder;
    }
}

void Require(HostCode code, const std::string& action) {
    if (code == ACQ_OK) return;
    throw std::runtime_error("cannot " + action + ": " + corvax::Describe(code) + ", messages " +
                             testing::PrintToString(corvax::Messages()));
}

void ExpectNothingHeld(const sim::Resources& held) {
    EXPECT_EQ(held.openCameras, 0);
    EXPECT_EQ(held.buffers, 0);
    EXPECT_EQ(held.lockedBuffers, 0);
    EXPECT_EQ(held.events, 0);
    EXPECT_EQ(held.buffersLeftAtExit, 0);
    EXPECT_EQ(held.unknownBuffers, 0);
    EXPECT_EQ(held.freesUnderCapture, 0);
}

}  // namespace

struct PluginTest::State {
    struct Opened {
        Opened(corvax::Plugin& plugin, int deviceId) : instance(plugin), device(deviceId) {}

        Instance instance;
        int device;
    };

    Opened& Current() {
        if (opened.empty()) throw std::logic_error("the test has opened no camera");
        return opened.back();
    }

    std::optional<LoadedSdk> sdk;
    std::optional<corvax::Plugin> plugin;
    std::list<Opened> opened;
    fs::path tempFolder;
    bool leaksAllowed = false;
};

PluginTest::PluginTest() : state_(std::make_unique<State>()) {}

PluginTest::~PluginTest() {
    std::error_code ignored;
    if (!state_->tempFolder.empty()) fs::remove_all(state_->tempFolder, ignored);
}

void PluginTest::SetUp() { Load(kCurrentSdkFolder); }
void PluginTest::TearDown() { Unload(); }

void PluginTest::Load(const char* sdkFolder) {
    corvax::Reset();
    corvax::SetLowErrors(true);
    corvax::SetImagePoisoning(true);
    state_->sdk.emplace(GetParam(), sdkFolder);
    sdk().Reset();
    state_->plugin.emplace(GetParam());
}

void PluginTest::UnloadPlugin() {
    for (State::Opened& opened : state_->opened) {
        const HostCode closed = opened.instance.Close();
        EXPECT_TRUE(closed == ACQ_OK || state_->leaksAllowed) << "close: " << corvax::Describe(closed);
    }
    state_->opened.clear();
    state_->plugin.reset();
}

void PluginTest::Unload() {
    if (!state_->sdk) return;
    sdk().ClearOverrides();
    corvax::ClearFailures();
    UnloadPlugin();

    const auto complaints = state_->leaksAllowed ? corvax::Misuses() : corvax::Complaints();
    for (const std::string& complaint : complaints) ADD_FAILURE() << "The host complains: " << complaint;
    if (!state_->leaksAllowed) ExpectNothingHeld(sdk().Held());

    sdk().Reset();
    state_->sdk.reset();
}

void PluginTest::ReloadPlugin() {
    UnloadPlugin();
    state_->plugin.emplace(GetParam());
}

void PluginTest::UseOlderSdk() {
    Unload();
    Load(kOlderSdkFolder);
}

void PluginTest::AllowLeaks() { state_->leaksAllowed = true; }

sim::Control& PluginTest::sdk() { return state_->sdk->control(); }
corvax::Plugin& PluginTest::plugin() { return *state_->plugin; }
Instance& PluginTest::camera() { return state_->Current().instance; }
int PluginTest::device() { return state_->Current().device; }

HostCode PluginTest::TryOpen(const OpenArguments& arguments) {
    // Out of the box a camera's ID is its device ID, and the mono camera comes first.
    const long cameraId = std::strtol(arguments.device.value_or("").c_str(), nullptr, 10);
    auto& opened =
        state_->opened.emplace_back(plugin(), cameraId > 0 ? static_cast<int>(cameraId) : kMonoCamera);
    const HostCode code = opened.instance.Open(arguments);
    if (code != ACQ_OK) state_->opened.pop_back();
    return code;
}

Instance& PluginTest::OpenDevice(int deviceId, OpenArguments arguments) {
    for (State::Opened& earlier : state_->opened) {
        if (earlier.device == deviceId) Require(earlier.instance.Close(), "close the camera");
    }
    arguments.device = std::to_string(deviceId);
    Require(TryOpen(arguments), "open the camera");
    return camera();
}

Instance& PluginTest::OpenMono(OpenArguments arguments) {
    return OpenDevice(kMonoCamera, std::move(arguments));
}
Instance& PluginTest::OpenColor(OpenArguments arguments) {
    return OpenDevice(kColorCamera, std::move(arguments));
}

HostCode PluginTest::Set(const std::string& name, const Values& values) { return camera().Set(name, values); }
Reply PluginTest::Get(const std::string& name) { return camera().Get(name); }
Frame PluginTest::Grab() { return camera().Grab(); }

void PluginTest::Given(const std::string& name, const Values& values) {
    Require(Set(name, values), "set " + name + " to " + Describe(values));
}

double PluginTest::Property(const std::string& name) { return sdk().Number(device(), name); }
void PluginTest::SetProperty(const std::string& name, double number) { sdk().Set(device(), name, number); }

void PluginTest::PlantLastError(Status status) {
    sdk().FailOnce("vx_SetTimeout", status);
    (void)Set("api_timeout", {0});
    if (Get("last_error") != status) throw std::runtime_error("cannot plant a last error");
}

testing::AssertionResult PluginTest::Printed(const std::string& text) {
    const auto messages = corvax::Messages();
    const bool found = std::find(messages.begin(), messages.end(), text) != messages.end();
    return testing::AssertionResult(found) << "the messages are " << testing::PrintToString(messages);
}

void PluginTest::ForgetHistory() {
    sdk().ClearLog();
    corvax::ClearRecords();
}

bool PluginTest::WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + sim::Control::kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string PluginTest::TempFile(const std::string& name) {
    if (state_->tempFolder.empty()) state_->tempFolder = NewTempFolder();
    return (state_->tempFolder / name).string();
}

void MonoCameraTest::SetUp() {
    PluginTest::SetUp();
    OpenMono();
    ForgetHistory();
}

void ColorCameraTest::SetUp() {
    PluginTest::SetUp();
    OpenColor();
    ForgetHistory();
}

testing::internal::ParamGenerator<Edition> Built(std::initializer_list<Edition> wanted) {
    std::vector<Edition> editions = wanted;
    if (!HAS_BRISOLT) std::erase(editions, Edition::Brisolt);
    return testing::ValuesIn(editions);
}

}  // namespace acq::test
