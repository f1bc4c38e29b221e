// Plays an arbitrary host against the plug-in: open arguments, names, tuples and grabs, over an SDK that
// fails and answers nonsense at arbitrary moments. The sanitizers judge, and so do the checks in here.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "standins/host/client/instance.h"
#include "tests/support/loaded_sdk.h"

namespace acq::test {
namespace {

namespace fs = std::filesystem;
using corvax::Value;
using corvax::Values;

// For each input, libFuzzer's entry point resets the simulated host and SDK, moves into a
// temporary folder and lets a Session turn the bytes into host actions until they run out. The
// World holds what is too costly to load for each input, namely the SDK, the plug-in and the
// parameter names, and is shared by all sessions. A Session owns one camera instance and the flags
// that its SDK hooks and final checks go by. The build decides which edition is loaded.
constexpr auto kEdition = FUZZ_TOLVANE ? corvax::Edition::Tolvane : corvax::Edition::Brisolt;
// One fixed name among the random texts lets a file saved by one step be found again by a later
// one.
constexpr const char* kFile = "camera.ini";

// Aborting, unlike an assert, also works in builds with NDEBUG, and libFuzzer keeps the input that
// led to it.
void Check(bool holds, const std::string& claim) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", claim.c_str());
    std::abort();
}

/// Loaded once: libFuzzer cannot follow a library that comes and goes.
struct World {
    World() {
        for (const auto query : {corvax::Query::Parameters, corvax::Query::HiddenParameters}) {
            for (const std::string& name : plugin.Ask(query).Texts()) names.push_back(name);
        }
        // Repeats are not removed: aoi_absolute_pos_used is already among the hidden names, so
        // listing it again makes it come up more often.
        names.insert(names.end(), {"gpio_configuration_1", "face_detection_get_face_1",
                                   "color_correction_matrix", "roi", "test_image", "aoi_absolute_pos_used",
                                   "hue", "chromU", "synclevel", "suppress_errors"});
        std::string pattern = fs::temp_directory_path() / "vexo-fuzz-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, hence the writable buffer, which holds the real
        // name afterwards.
        Check(mkdtemp(pattern.data()) != nullptr, "there is a folder for files");
        folder = pattern;
    }
    ~World() { fs::remove_all(folder); }

    // The order of these members matters: the control is taken from the library, and the plug-in
    // is built after the library and destroyed before it.
    LoadedSdk library{kEdition};
    sim::Control& sdk = library.control();
    corvax::Plugin plugin{kEdition};
    std::vector<std::string> names;
    fs::path folder;  ///< Any text may end up as the name of a file to save, and this is where it lands.
};

// One run over one input. The bytes are the only source of choice, so the same input replays the
// same steps.
class Session {
public:
    Session(World& world, const std::uint8_t* data, std::size_t size)
        : world_(world), sdk_(world.sdk), input_(data, size), camera_(world.plugin) {}

    // The camera must be prepared first, because that picks the device to open. Each pass uses up
    // input, also when an open fails and is tried again, so the loop ends. Repeated entries in the
    // choice are weights: Set has 3 of 12 places, Get and Grab 2 each.
    void Play() {
        PrepareCamera();
        Open();
        while (input_.remaining_bytes() > 0) {
            if (!camera_.IsOpen()) {
                Open();
                continue;
            }
            (this->*Pick({&Session::Set, &Session::Set, &Session::Set, &Session::Get, &Session::Get,
                          &Session::Grab, &Session::Grab, &Session::Sabotage, &Session::UseLut,
                          &Session::Bind, &Session::Ask, &Session::Close}))();
        }
        Close();
        Check(corvax::Complaints().empty(), "the host has nothing to complain of");
        // A planted failure may hit the very call that gives a resource back, so leaks are judged
        // only in sessions without sabotage.
        Check(sabotaged_ || sdk_.Held() == sim::Resources{}, "everything went back to the SDK");
    }

private:
    template <class Choices>
    auto PickFrom(const Choices& choices) {
        // The choices must not be empty, or size() - 1 would wrap. An exhausted input yields the
        // first choice. begin() is indexed because an initializer_list has no subscript operator.
        return choices.begin()[input_.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1)];
    }

    template <class T>
    T Pick(std::initializer_list<T> choices) {
        return PickFrom(choices);
    }

    // True for one byte value in eight. An exhausted input yields 0 and hence false, so the rare
    // and costly branches are not taken at the end.
    bool Rarely() { return input_.ConsumeIntegralInRange(0, 7) == 7; }

    // Half of the numbers come from the fixed list, with the extremes that make arithmetic
    // overflow; of the others, seven in eight are small enough to be plausible settings.
    int AnyInt() {
        if (input_.ConsumeBool()) {
            return Pick({-2, -1, 125, 155, 1024, 0x8000, 0x8001, 0x10000000, INT_MAX, INT_MIN});
        }
        return Rarely() ? input_.ConsumeIntegral<int>() : input_.ConsumeIntegralInRange(0, 64);
    }

    /// Never a path, which could lead out of the folder.
    std::string AnyText() {
        std::string text = Rarely() ? std::string(Pick({64, 255, 256, 1023, 5000}), 'x')
                                    : input_.ConsumeRandomLengthString(24);
        std::erase(text, '/');
        return text;
    }

    Value AnyValue() {
        switch (input_.ConsumeIntegralInRange(0, 7)) {
            case 0: return AnyText();
            case 1:
                return Pick<const char*>({kFile, "enable", "disable", "auto", "posX", "exposure", nullptr});
            case 2: return input_.ConsumeIntegral<std::int64_t>();
            // Converting 1e300, NAN or INFINITY to an integer is undefined behaviour in C++, so
            // these show whether a fraction is checked before it is used as a number.
            case 3: return Pick<double>({0.5, 1e300, -1e300, 32768.0, NAN, INFINITY});
            case 4: return static_cast<double>(AnyInt());
            default: return AnyInt();
        }
    }

    // Long tuples repeat one value, which costs little input and gets past a check that all
    // elements have the same type. The first value is made even for a count of 0, so that front()
    // is valid in the loop.
    Values AnyValues() {
        const int count = Rarely() ? Pick({0, 8, 9, 16, 22, 130}) : input_.ConsumeIntegralInRange(1, 4);
        Values values{AnyValue()};
        const bool alike = count > 4;
        while (std::ssize(values) < count) values.push_back(alike ? values.front() : AnyValue());
        return count > 0 ? values : Values{};
    }

    std::string AnyName() { return Rarely() ? AnyText() : PickFrom(world_.names); }

    void PrepareCamera() {
        device_ = Pick({sim::kMonoCamera, sim::kColorCamera});
        // A tiny sensor keeps each frame cheap.
        sdk_.Set(device_, "sensor.width", 64);
        sdk_.Set(device_, "sensor.height", 48);
        sdk_.Set(device_, "blocking_timeout", 0);
        sdk_.Set(device_, "line_padding", Pick({0, 0, 3}));
        if (Rarely()) sdk_.Set(device_, "sensor_id", Pick({3, 76, 523, 541}));
        if (Rarely()) {
            sdk_.Set(device_, Pick({"absolute_x", "absolute_y", "arbitrary_aoi"}), input_.ConsumeBool());
        }

        // No input may spend its time waiting: a frame comes when it is waited for, or else an abort does.
        const auto hurry = [this](const char* filled) {
            return [this, filled] {
                if (!grabbing_ || sdk_.Number(device_, filled) > 0) return;
                if (sdk_.DeliverFrames(device_) == 0) static_cast<void>(camera_.Set("do_abort_grab", {}));
            };
        };
        // With frames held back, they arrive only when the hooks below deliver them, which keeps a
        // run repeatable.
        sdk_.HoldFrames(device_);
        sdk_.Add({.calls = "vx_WaitForNextImage", .before = hurry("queued_images")});
        sdk_.Add(
            {.calls = {"vx_ImageBuffer", ImageBuffer::GetSequences}, .before = hurry("stored_sequences")});
    }

    void Open() {
        corvax::OpenArguments arguments{.device = std::to_string(device_)};
        for (auto* number :
             {&arguments.horizontalResolution, &arguments.verticalResolution, &arguments.imageWidth,
              &arguments.imageHeight, &arguments.startRow, &arguments.startColumn}) {
            if (Rarely()) *number = AnyInt();
        }
        if (input_.ConsumeBool()) {
            arguments.bitsPerChannel = Pick({8, 5, 10, 12, 16, 24, AnyInt()});
            arguments.colorSpace = Pick({"gray", "raw", "rgb", "rgby", "rgb555", "yuv", ""});
        }
        if (Rarely()) arguments.externalTrigger = true;
        if (Rarely()) {
            arguments.cameraType = Pick({kFile, "/cam/set1", "ntsc", "pal", "auto", "pelagra", "VX124x-M"});
        }
        if (Rarely()) {
            arguments.generic = Rarely() ? AnyValues() : Values{"num_buffers=" + std::to_string(AnyInt())};
        }
        if (Rarely()) arguments.device = "x" + AnyText().substr(0, 100);
        // Sabotage just before the call can make the open fail halfway, when some resources are
        // already taken.
        if (Rarely()) Sabotage();
        // A refusal is a legitimate outcome and is ignored; Play tries again while input remains.
        static_cast<void>(camera_.Open(arguments));
    }

    // Must also hold when nothing is open, since Play closes at the end in any case.
    void Close() { Check(camera_.Close() == ACQ_OK, "a close succeeds"); }

    // An error code is an acceptable answer to a random name, but an answer that breaks off is
    // not.
    corvax::Reply Read(const std::string& name) {
        corvax::Reply reply = camera_.Get(name);
        Check(reply.code != corvax::kIncompleteAnswer, "the answer of " + name + " is whole");
        return reply;
    }

    void Get() { Read(AnyName() + Pick({"", "", "_range", "_values", "_description"})); }

    /// Values that the parameter itself offers get past its checks far more often than random ones.
    void Set() {
        const std::string name = AnyName();
        Values values = input_.ConsumeBool() ? Read(name + Pick({"_values", "_range", ""})).values : Values{};
        if (values.empty()) {
            // Nothing to borrow, be it by choice, because the read failed or because it came back
            // empty.
            values = AnyValues();
        } else if (!Rarely()) {
            // PickFrom returns a copy, so the chosen value survives the tuple being replaced. In
            // the rare other case the whole answer is sent back as it came.
            values = {PickFrom(values)};
        }
        // A random timeout could make an input wait for long.
        if (name == "grab_timeout") values = {100};
        static_cast<void>(camera_.Set(name, values));
    }

    void Grab() {
        const double maxAge = Pick<double>({corvax::kAnyAge, 0, -5, 1e300, NAN});
        // Starting alone does not wait for a frame, so the flag for the hooks stays off.
        if (Rarely()) return static_cast<void>(camera_.GrabStart(maxAge));

        static_cast<void>(camera_.Set("grab_timeout", {100}));
        // Only between these two assignments may the hooks deliver frames or abort.
        grabbing_ = true;
        const corvax::Frame frame = input_.ConsumeBool() ? camera_.Grab() : camera_.GrabAsync(maxAge);
        grabbing_ = false;
        Check(frame.code != corvax::kIncompleteAnswer, "a grab delivers the images that it counts");
        for (const corvax::Image& image : frame.images) {
            // Reading the far corner makes the sanitizer notice an image whose memory is smaller
            // than its stated size.
            Check(image.At(image.width() - 1, image.height() - 1) >= 0, "the last pixel is there");
        }
    }

    void Sabotage() {
        sabotaged_ = true;
        // Either the nth SDK call from now fails with a status, whichever call that is, or one
        // function answers a single call with an arbitrary number after up to 15 normal ones.
        if (input_.ConsumeBool()) {
            return sdk_.FailNth(input_.ConsumeIntegralInRange(1, 80),
                                Pick({-1, 1, 3, 122, 125, 140, 155, 184, 195}));
        }
        const char* function =
            Pick({"vx_AOI", "vx_DeviceFeature", "vx_IO", "vx_ImageFormat", "vx_Zoom", "vx_Focus",
                  "vx_FaceDetection", "vx_PixelClock", "vx_Trigger", "vx_Transfer", "vx_Sequencer",
                  "vx_GetHdrKneepoints", "vx_GetHdrKneepointInfo", "vx_GetNumberOfCameras"});
        sdk_.Add({.calls = function,
                  .data = sim::BytesOf(AnyInt()),
                  .skip = input_.ConsumeIntegralInRange(0, 15),
                  .times = 1});
    }

    void UseLut() {
        if (!Rarely()) return;  // It takes as long as a hundred other steps.
        corvax::Lut lut = camera_.GetLut();
        // Only the red table is tested, so the blue one must be filled whenever the red one is.
        // Without a table, the empty one is handed to SetLut as it is.
        if (!lut.red.empty()) lut.red.front() = lut.blue.back() = AnyInt();
        static_cast<void>(camera_.SetLut(lut));
    }

    void Bind() {
        const char* event = Pick({"frame_ready", "device_removed", "query_capture_status", "camera_memory"});
        // The callback ignores its context, so the session's address passed with it is never
        // followed.
        const AcqCallback idle = [](void*, HostInteger, void*) { return 0; };
        static_cast<void>(camera_.SetCallback(event, input_.ConsumeBool() ? idle : nullptr, this));
    }

    void Ask() {
        // The number is cast without a check, and each one from -1 to 24 has to be answered with
        // ACQ_OK.
        const auto query = static_cast<corvax::Query>(input_.ConsumeIntegralInRange(-1, 24));
        Check(world_.plugin.Ask(query).code == ACQ_OK, "an information query succeeds");
    }

    World& world_;
    sim::Control& sdk_;
    FuzzedDataProvider input_;
    corvax::Instance camera_;
    int device_ = 0;
    bool grabbing_ = false;
    // Once set it stays set for the rest of the session, since a resource lost early is still
    // missing at the end.
    bool sabotaged_ = false;
};

// Built on the first call and destroyed at exit, which is when the folder is removed.
World& TheWorld() {
    static World world;
    return world;
}

}  // namespace
}  // namespace acq::test

/// No input lives long enough to need the default quarantine, whose fresh pages would cost most of the time.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// Building the World here keeps the loading out of the first input's run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    acq::test::TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    acq::test::World& world = acq::test::TheWorld();
    corvax::Reset();
    corvax::SetLowErrors(true);
    // State left by the previous input would make a finding impossible to replay alone. This also
    // comes before the new session adds its hooks, as the old ones point to a session that is
    // gone.
    world.sdk.Reset();
    // Nothing here looks at the call history, so recording it would only cost time and memory.
    world.sdk.Record(false);

    const fs::path home = fs::current_path();
    // Relative file names now land in the temporary folder. The old folder is restored afterwards,
    // because libFuzzer resolves its own relative paths against it.
    fs::current_path(world.folder);
    acq::test::Session(world, data, size).Play();
    fs::current_path(home);
    // The next input must not find files that this one saved, or its result would depend on the
    // order of inputs.
    for (const auto& file : fs::directory_iterator(world.folder)) fs::remove(file);
    return 0;
}
