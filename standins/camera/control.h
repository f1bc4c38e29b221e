// How tests and benchmarks steer the simulated camera SDK, and see what it received.
//
//     sim::Control& sdk = *reinterpret_cast<sim::ControlEntry>(library.Find(sim::kControlEntry))();
//     sdk.Set(sim::kColorCamera, "line_padding", 12);
//     sdk.Fail({"vx_AOI", Aoi::GetSize}, RESULT_INVALID_PARAMETER);
//
// A camera is named by its device ID. An unknown camera, property or function name throws
// std::invalid_argument, which fails the test. Every member may be called from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "sdk/commands.h"
#include "sdk/records.h"
#include "sdk/status.h"

namespace sim {

enum class Model {
    Mono,   ///< "VX124x-M", on USB.
    Color,  ///< "VX524x-C", on Gigabit Ethernet.
};

// The cameras that are there out of the box. Their camera IDs equal their device IDs.
inline constexpr int kMonoCamera = 1;
inline constexpr int kColorCamera = 2;

/// In place of a camera: the properties and calls of the SDK as a whole.
inline constexpr int kSdk = 0;

inline constexpr int kAlways = std::numeric_limits<int>::max();

using Bytes = std::vector<std::uint8_t>;
using Value = std::variant<double, std::string>;

/// The bytes of `values`, one after the other.
template <class... T>
Bytes BytesOf(const T&... values) {
    static_assert((std::is_trivially_copyable_v<T> && ...));
    Bytes bytes((sizeof(T) + ...));
    std::size_t offset = 0;
    ((std::memcpy(bytes.data() + offset, &values, sizeof(T)), offset += sizeof(T)), ...);
    return bytes;
}

/// One call that the SDK received.
struct Call {
    std::string function;
    int camera = kSdk;              ///< The device ID; kSdk when the call names no camera that exists.
    std::vector<double> arguments;  ///< The numbers after the camera handle: a command comes first.
    std::string text;               ///< A file name.
    Bytes data;                     ///< What the pointer arguments held on the way in, one after the other.
    int result = 0;
    bool overridden = false;  ///< An Override decided or changed the answer.

    /// The data from byte `offset` on, as a T.
    template <class T = int>
    T As(std::size_t offset = 0) const {
        if (offset + sizeof(T) > data.size()) throw std::out_of_range(function + " carried too little data");
        T value;
        std::memcpy(&value, data.data() + offset, sizeof(T));
        return value;
    }
};

/// Which calls are meant: {} all, "vx_AOI" those of a function, {"vx_AOI", Aoi::GetSize} those with that
/// command or first number.
struct Calls {
    Calls() = default;
    Calls(const char* name) : function(name) {}
    template <class Command>
    Calls(const char* name, Command first) : function(name), command(static_cast<int>(first)) {}

    /// Only those to one camera.
    Calls To(int deviceId) const {
        Calls narrowed = *this;
        narrowed.camera = deviceId;
        return narrowed;
    }

    bool Match(const Call& call) const {
        return (function.empty() || function == call.function) && (!camera || *camera == call.camera) &&
               (!command || (!call.arguments.empty() && call.arguments.front() == *command));
    }

    std::string function;
    std::optional<int> command;
    std::optional<int> camera;
};

/// Makes calls answer otherwise than the camera would. Where several apply, the latest wins.
struct Override {
    Calls calls;
    std::optional<int> result;     ///< When given, the call is not carried out and returns this.
    Bytes data;                    ///< Written over what the pointer arguments point to, one after the other.
    int skip = 0;                  ///< So many matching calls pass first.
    int times = kAlways;           ///< Then so many are overridden.
    std::function<void()> before;  ///< Runs first, on the calling thread. It may use the Control.
    /// Runs last, on the calling thread, with the call's result: the caller has not seen it yet. It may use
    /// the Control, and may wait there for the test's word.
    std::function<void(int result)> after;
};

/// What the SDK's user holds now, and what it has done wrong since the last Reset.
struct Resources {
    int openCameras = 0;
    int buffers = 0;
    int lockedBuffers = 0;
    int events = 0;
    int buffersLeftAtExit = 0;  ///< Still allocated when their camera was exited.
    int unknownBuffers = 0;     ///< Calls that named a buffer that the SDK had freed or never given out.
    int freesUnderCapture = 0;

    bool operator==(const Resources&) const = default;
};

class Control {
public:
    using Milliseconds = std::chrono::milliseconds;

    /// Long enough for a loaded machine and an emulator; only a failing test waits it out.
    static constexpr Milliseconds kPatience{30'000};

    /// Back to the state after loading: two closed cameras, no overrides, an empty log.
    virtual void Reset() = 0;

    // Cameras

    /// Connects a further camera and returns its device ID, the next after the highest. Its properties
    /// "camera_id" and "serial_number" start out unique, as far as camera IDs go round.
    virtual int Plug(Model model) = 0;
    virtual void RemoveAll() = 0;

    /// Raises the removal event. The camera leaves the list, and capture requests answer -1.
    void Unplug(int camera) { Set(camera, "connected", 0); }
    void Replug(int camera) { Set(camera, "connected", 1); }

    // Properties. Setting one bypasses the camera's range checks. A capability or other trait of the
    // device lasts. A setting returns to its default when the camera is initialised, unless it was set here
    // while the camera was closed.

    void Set(int camera, const std::string& name, double number) {
        Require(Write(camera, name, number), name);
    }
    void SetText(int camera, const std::string& name, const std::string& text) {
        Require(Write(camera, name, text), name);
    }
    double Number(int camera, const std::string& name) { return Get<double>(camera, name); }
    int Integer(int camera, const std::string& name) { return static_cast<int>(Number(camera, name)); }
    std::string Text(int camera, const std::string& name) { return Get<std::string>(camera, name); }

    /// Adds or removes bits of a word, as in SetBits(camera, "capabilities", VX_CAN_WDR, false).
    void SetBits(int camera, const std::string& name, int bits, bool on) {
        const int word = Integer(camera, name);
        Set(camera, name, on ? word | bits : word & ~bits);
    }

    /// Takes an acq::SdkVersion.
    void SetVersion(int version) { Set(kSdk, "version", version); }

    // Faults

    void Add(const Override& rule) {
        Require(Knows(rule.calls.function), rule.calls.function);
        Install(rule);
    }
    virtual void ClearOverrides() = 0;

    /// Also serves to make one of the older calls return an odd value.
    void Fail(const Calls& calls, int status, int skip = 0, int times = kAlways) {
        Add({.calls = calls, .result = status, .skip = skip, .times = times});
    }
    void FailOnce(const Calls& calls, int status, int skip = 0) { Fail(calls, status, skip, 1); }

    /// Fails the n-th call from now, counted from 1, whatever it is. Overridden() tells which it was.
    void FailNth(int n, int status) { FailOnce({}, status, n - 1); }

    /// The calls succeed and write `values`.
    template <class... T>
    void Answer(const Calls& calls, const T&... values) {
        Add({.calls = calls, .result = acq::RESULT_SUCCESS, .data = BytesOf(values...)});
    }

    // Frames and events

    /// Captures are accepted, but no frame comes until ReleaseFrames or DeliverFrames.
    void HoldFrames(int camera) { Set(camera, "hold_frames", 1); }
    void ReleaseFrames(int camera) { Set(camera, "hold_frames", 0); }

    /// Completes up to `count` frames of the armed capture before it returns, held back or not, triggered
    /// or not. Returns how many.
    int DeliverFrames(int camera, int count = 1) { return Act(camera, Action::DeliverFrames, count); }

    /// An edge at the trigger input.
    void Trigger(int camera) { Act(camera, Action::Trigger, 0); }

    /// Frames captured from now on carry a capture time that lies `age` in the past.
    void AgeFrames(int camera, Milliseconds age) {
        Set(camera, "frame_age", static_cast<double>(age.count()));
    }

    /// Frames captured from now on carry this capture time.
    void DateFrames(int camera, const acq::CaptureTime& time) { Require(Date(camera, time), "camera"); }

    /// False when nobody has the event registered and enabled.
    bool Raise(int camera, acq::CameraEvent event) {
        return Act(camera, Action::Raise, static_cast<int>(event)) != 0;
    }

    /// A transfer out of the camera's memory is accepted, but its image arrives only on ReleaseTransfers. It
    /// is lost if the sequence of buffers was cleared meanwhile, as a new ring clears it.
    void HoldTransfers(int camera) { Set(camera, "hold_transfers", 1); }
    void ReleaseTransfers(int camera) { Set(camera, "hold_transfers", 0); }

    /// The next frame is lost to `error`: it is counted, and the wait for it answers a capture error.
    void LoseNextFrame(int camera, acq::CaptureError error) { Set(camera, "next_capture_error", error); }

    /// The next image, waited for or fetched, is reported in a buffer that the caller never allocated.
    void HandOutForeignBuffer(int camera) { Set(camera, "foreign_buffer", 1); }

    /// The buffer that was handed out last, with its line padding. Empty once it has been freed.
    virtual Bytes LastImage(int camera) = 0;

    // What the SDK received

    /// The calls that have returned, oldest first. Of one call repeated without a break, the first 5000.
    std::vector<Call> Received(const Calls& calls = {}) {
        Require(Knows(calls.function), calls.function);
        return Log(calls);
    }
    int Count(const Calls& calls = {}) { return static_cast<int>(Received(calls).size()); }

    Call Last(const Calls& calls) {
        const auto received = Received(calls);
        if (received.empty()) throw std::out_of_range("the SDK received no such call of " + calls.function);
        return received.back();
    }

    std::vector<Call> Overridden() {
        auto received = Received();
        std::erase_if(received, [](const Call& call) { return !call.overridden; });
        return received;
    }

    virtual void ClearLog() = 0;

    /// On after loading.
    virtual void Record(bool on) = 0;

    /// Until the log holds `count` such calls. False when the time ran out.
    [[nodiscard]] virtual bool AwaitCalls(const Calls& calls, int count = 1,
                                          Milliseconds limit = kPatience) = 0;

    /// Until a property has reached `least`, for example "frame_number". False when the time ran out.
    [[nodiscard]] virtual bool Await(int camera, const std::string& name, double least,
                                     Milliseconds limit = kPatience) = 0;

    /// Until somebody is waiting for an image of this camera.
    [[nodiscard]] bool AwaitWaiter(int camera) { return Await(camera, "waiters", 1); }

    virtual Resources Held() = 0;

    /// Switches recording off, and lets every capture complete at once without drawing. The path of a grab
    /// then allocates nothing and takes no lock that cameras share.
    virtual void EnterBenchmarkMode() = 0;

protected:
    enum class Action { DeliverFrames, Trigger, Raise };

    ~Control() = default;

    // These report a wrong name instead of throwing, so that no exception has to cross between libraries.
    virtual std::optional<Value> Read(int camera, const std::string& name) = 0;
    virtual bool Write(int camera, const std::string& name, const Value& value) = 0;
    virtual std::optional<int> Perform(int camera, Action action, int argument) = 0;
    virtual bool Date(int camera, const acq::CaptureTime& time) = 0;
    virtual bool Knows(const std::string& function) = 0;
    virtual void Install(const Override& rule) = 0;
    virtual std::vector<Call> Log(const Calls& calls) = 0;

private:
    static void Require(bool known, const std::string& name) {
        if (!known) throw std::invalid_argument("the simulated SDK has no such " + name);
    }

    template <class T>
    T Get(int camera, const std::string& name) {
        const auto value = Read(camera, name);
        Require(value && std::holds_alternative<T>(*value), name);
        return std::get<T>(*value);
    }

    int Act(int camera, Action action, int argument) {
        const auto result = Perform(camera, action, argument);
        Require(result.has_value(), "camera");
        return *result;
    }
};

/// The library's one export beyond the SDK's own. The Control lives as long as the library is loaded.
inline constexpr char kControlEntry[] = "vxsim_Control";
using ControlEntry = Control* (*)();

}  // namespace sim
