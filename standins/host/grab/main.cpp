// corvax-grab: a plain host program that lists cameras, sets and reads parameters, and grabs frames.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "standins/host/grab/netpbm.h"
#include "standins/host/grab/options.h"

namespace corvax {
namespace {

constexpr int kExitUsage = 2;

/// Passes on what the plug-in has said since the last time.
void RelayMessages() {
    std::fflush(stdout);
    for (const std::string& message : Messages()) std::fprintf(stderr, "plug-in: %s\n", message.c_str());
    ClearRecords();
}

void Check(HostCode code, const std::string& action) {
    if (code != acq::ACQ_OK) throw std::runtime_error("cannot " + action + ": " + Describe(code));
    RelayMessages();
}

Reply Checked(Reply reply, const std::string& action) {
    Check(reply.code, action);
    return reply;
}

void ListCameras(const Plugin& plugin) {
    const auto cameras = Checked(plugin.Ask(Query::Cameras), "list the cameras").Texts();
    if (cameras.empty()) std::puts("No camera is connected");
    for (const std::string& camera : cameras) std::puts(camera.c_str());
}

void Open(Instance& camera, const OpenArguments& arguments) {
    Check(camera.Open(arguments), "open the camera");
    const acq::AcqInstance& opened = camera.record();
    std::printf("Opened %s: %d x %d, %s, %d bits per channel\n", opened.camera_type, opened.image_width,
                opened.image_height, opened.color_space, opened.bits_per_channel);
}

void Save(const Frame& frame, int number, const std::filesystem::path& folder) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "frame-%04d", number);
    const auto files = WriteFrame(frame, folder / stem);

    const Image& image = frame[0];
    const acq::AcqImage& time = image.record();
    std::printf("Frame %d: %d x %d", number, image.width(), image.height());
    if (time.year != 0) {
        std::printf(" at %02d:%02d:%02d.%03d", time.hour, time.minute, time.second, time.millisecond);
    }
    for (const auto& file : files) std::printf(" -> %s", file.string().c_str());
    std::puts("");
}

void GrabFrames(Instance& camera, const Options& options) {
    std::error_code error;
    std::filesystem::create_directories(options.folder, error);
    if (error) throw std::runtime_error("cannot create " + options.folder + ": " + error.message());

    if (options.asynchronous) Check(camera.GrabStart(), "start grabbing");
    Frame frame;
    for (int done = 0; done < options.FramesToGrab(); ++done) {
        Check(options.asynchronous ? camera.GrabAsyncInto(frame) : camera.GrabInto(frame), "grab");
        Save(frame, done + 1, options.folder);
    }
}

void PrintParameter(Instance& camera, const std::string& name, bool writeOnly) {
    if (writeOnly) {
        std::printf("%s (write-only)\n", name.c_str());
    } else if (const Reply value = camera.Get(name); value.ok()) {
        std::printf("%s = %s\n", name.c_str(), Describe(value.values).c_str());
    } else {
        std::printf("%s is not available: %s\n", name.c_str(), Describe(value.code).c_str());
    }
    for (const char* query : {"range", "values", "description"}) {
        const Reply reply = camera.Get(name + '_' + query);
        if (reply.ok() && reply.count > 0) std::printf("    %s: %s\n", query, Describe(reply.values).c_str());
    }
}

void ListParameters(const Plugin& plugin, Instance& camera) {
    const auto writeOnly = Checked(plugin.Ask(Query::WriteOnlyParameters), "list the parameters").Texts();
    for (const std::string& name : Checked(plugin.Ask(Query::Parameters), "list the parameters").Texts()) {
        PrintParameter(camera, name, std::find(writeOnly.begin(), writeOnly.end(), name) != writeOnly.end());
    }
    ClearRecords();  // No camera has every parameter, so complaints about that are no news.
}

void Run(const Options& options) {
    SetLowErrors(true);  // Or the plug-in keeps its messages to itself.
    Plugin plugin(options.edition);
    const Reply revision = Checked(plugin.Ask(Query::Revision), "use the plug-in");
    std::printf("Loaded %s %s\n", plugin.record().name, revision.Text().c_str());

    if (options.listCameras) ListCameras(plugin);
    if (!options.NeedsCamera()) return;

    Instance camera(plugin);
    Open(camera, options.open);
    for (const auto& [name, values] : options.settings) {
        Check(camera.Set(name, values), "set " + name + " to " + Describe(values));
        std::printf("Set %s to %s\n", name.c_str(), Describe(values).c_str());
    }
    if (options.FramesToGrab() > 0) GrabFrames(camera, options);
    for (const std::string& name : options.gets) {
        const Reply reply = Checked(camera.Get(name), "get " + name);
        std::printf("%s = %s\n", name.c_str(), Describe(reply.values).c_str());
    }
    if (options.listParameters) ListParameters(plugin, camera);
    Check(camera.Close(), "close the camera");
}

}  // namespace
}  // namespace corvax

int main(int argc, char** argv) {
    using namespace corvax;
    try {
        const Options options = ParseOptions({argv + 1, argv + argc});
        if (options.help) {
            std::fputs(HelpText().c_str(), stdout);
        } else {
            Run(options);
        }
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "corvax-grab: %s\nTry 'corvax-grab --help'.\n", error.what());
        return kExitUsage;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "corvax-grab: %s\n", error.what());
        RelayMessages();
        return EXIT_FAILURE;
    }
}
