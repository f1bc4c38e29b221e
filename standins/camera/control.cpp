// The control interface, as a thin layer over the SDK and its cameras.
#include "camera/control.h"

#include "camera/features/capture.h"
#include "camera/features/events.h"
#include "camera/features/image_memory.h"
#include "camera/sdk.h"

namespace sim {
namespace {

// Camera and property calls go through With and hold the unit's lock, while journal calls go
// straight to the journal without it.
class Panel final : public Control {
public:
    void Reset() override { sdk_.Reset(); }
    int Plug(Model model) override { return sdk_.Plug(model); }
    void RemoveAll() override { sdk_.RemoveAll(); }
    void ClearOverrides() override { sdk_.journal.ClearOverrides(); }
    void ClearLog() override { sdk_.journal.ClearLog(); }
    void Record(bool on) override { sdk_.journal.SetRecording(on); }
    Resources Held() override { return sdk_.Held(); }
    void EnterBenchmarkMode() override { sdk_.EnterBenchmarkMode(); }

    Bytes LastImage(int deviceId) override {
        return With(sdk_.ByDeviceId(deviceId),
                    [](Camera& camera) { return camera.Get<ImageMemory>().LastImage(); });
    }

    bool AwaitCalls(const Calls& calls, int count, Milliseconds limit) override {
        return sdk_.journal.Await(calls, count, limit);
    }

    bool Await(int deviceId, const std::string& name, double least, Milliseconds limit) override {
        return With(UnitOf(deviceId), [&](Unit& unit) {
            // The Read comes first so that an unknown property answers false at once instead of
            // waiting out the limit. An unknown device gives false too, so the result alone does
            // not tell these from a timeout.
            return unit.Read(name) && unit.Wait(limit, [&] { return unit.Number(name) >= least; });
        });
    }

private:
    /// Runs `action` under the unit's lock. Without a unit the result is empty, or false.
    template <class U, class Act>
    static std::invoke_result_t<Act, U&> With(U* unit, Act action) {
        // Value-initialises whatever `action` returns: false, an empty optional or an empty image.
        if (!unit) return {};
        const std::lock_guard lock(unit->mutex);
        return action(*unit);
    }

    // Only calls that work on plain properties come through here. Those that need a feature look
    // up a Camera directly, since the library's unit is not one.
    Unit* UnitOf(int deviceId) { return deviceId == kSdk ? &sdk_.library() : sdk_.ByDeviceId(deviceId); }

    std::optional<Value> Read(int deviceId, const std::string& name) override {
        return With(UnitOf(deviceId), [&](Unit& unit) { return unit.Read(name); });
    }

    bool Write(int deviceId, const std::string& name, const Value& value) override {
        return With(UnitOf(deviceId), [&](Unit& unit) { return unit.Write(name, value); });
    }

    // An empty result means that there is no such camera, and Act turns it into an exception. Zero
    // is a real answer: Raise reports it as false. The lambda names its return type because its
    // branches yield both plain results and nullopt.
    std::optional<int> Perform(int deviceId, Action action, int argument) override {
        return With(sdk_.ByDeviceId(deviceId), [&](Camera& camera) -> std::optional<int> {
            switch (action) {
                case Action::DeliverFrames: return camera.Get<Capture>().Complete(argument);
                case Action::Trigger: return camera.Get<Capture>().Fire();
                case Action::Raise: return camera.Get<Events>().Raise(static_cast<CameraEvent>(argument));
            }
            return std::nullopt;
        });
    }

    bool Date(int deviceId, const CaptureTime& time) override {
        return With(sdk_.ByDeviceId(deviceId), [&](Camera& camera) {
            camera.Get<Capture>().fixedTime = time;
            // Says only that the camera exists; for an unknown one With yields false, and
            // DateFrames throws.
            return true;
        });
    }

    bool Knows(const std::string& function) override {
        // An empty name stands for all functions, as in the default Calls that FailNth passes.
        // Other names must match exactly, so a misspelt one throws in Add or Received instead of
        // quietly matching nothing.
        return function.empty() ||
               std::find(kFunctionNames.begin(), kFunctionNames.end(), function) != kFunctionNames.end();
    }

    void Install(const Override& rule) override { sdk_.journal.Add(rule); }
    std::vector<Call> Log(const Calls& calls) override { return sdk_.journal.Log(calls); }

    Sdk& sdk_ = Sdk::Instance();
};

}  // namespace

// C linkage keeps the exported name unmangled, so that a lookup of kControlEntry finds it. Each
// call returns the same object, which the library owns.
extern "C" PLATFORM_EXPORT Control* vxsim_Control() {
    static Panel panel;
    return &panel;
}

}  // namespace sim
