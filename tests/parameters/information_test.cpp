// The information queries.
#include <array>
#include <future>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// The plug-in answers numbered queries with a description and a list of values, and these tests
// compare both with fixed expectations. The two lines here are what the camera list holds for the
// mono and the colour camera of the simulation; a change of its model, serial number or the SDK
// version set below changes them too. Beyond the contents, the tests cover how long returned
// strings stay valid, also with several threads asking, and what the host gets back when its own
// services fail or an output pointer is null.
constexpr const char* kMonoLine = "device:1 camera_type:VX124x-M sn:VX41000001 driver_version:4.96";
constexpr const char* kColorLine = "device:2 camera_type:VX524x-C sn:VX41000002 driver_version:4.96";

class InformationTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // Both expected lines quote this version as 4.96; its last part, 1, does not appear in
        // them.
        sdk().SetVersion(SdkVersion(4, 96, 1));
    }

    // Keeps only the Reply part of the answer. Tests that need the description or the array flag
    // call the plug-in directly.
    Reply Ask(Query query) { return plugin().Ask(query); }

    /// The plug-in's own first string, as a host that keeps the pointer has it.
    const char* HoldFirstText(Query query) {
        corvax::Operator call;
        const char* description = nullptr;
        Hcpar* values = nullptr;
        int count = 0;
        // Goes through the raw entry point because the test needs the plug-in's own pointer, not a
        // copy of the text.
        if (plugin().record().info(call.id(), static_cast<int>(query), &description, &values, &count) !=
            ACQ_OK) {
            // Throws because a fatal test assertion can only be used in a function that returns
            // void.
            throw std::runtime_error("the query failed");
        }
        // The pointer is read before the array is released. The text belongs to the plug-in and
        // must outlive that array, which is what the callers check.
        const char* text = values[0].par.s;
        corvax::ReleaseAnswer(values);
        return text;
    }
};

BOTH_EDITIONS_SUITE(Information, InformationTest);

TEST_P(Information, AnswersTheFixedQueries) {
    const Values resolutions{1, 2, 3, 4, 5, 6, 8, 16};
    Values ids;
    // 255 entries, "0" to "254", as strings and not as integers.
    for (int id = 0; id <= 254; ++id) ids.emplace_back(std::to_string(id));
    const struct {
        int query;
        const char* description;
        Values values;
    } kAnswers[] = {
        {0, "Value list for port parameter.", {}},
        {2, "Corvax interface for Tarnwick Vexo USB and Gigabit Ethernet camera families.", {}},
        {3,
         "Default values (as used for open_framegrabber).",
         {1, 1, 0, 0, 0, 0, 5, 8, "default", 0, 0, "default", "0", 0, 0}},
        {6, "Current interface revision.", {IsTolvane() ? "13.0.2" : "6.1.0.4"}},
        {8, "Value list for field parameter.", {}},
        {9, "Value list for bits per channel parameter.", {5, 8, 10, 12, 16}},
        {10, "Value list for color space parameter.", {"default", "raw", "gray", "rgb", "rgby"}},
        {11, "Value list for external trigger parameter.", {"false", "true"}},
        {12, "ID of the desired camera (set by Vexo camera manager) or '0' for the first camera.", ids},
        {19, "Value list for horizontal resolution parameter.", resolutions},
        {20, "Value list for vertical resolution parameter.", resolutions},
        {-1, "Unsupported query!", {}},
        {7, "Unsupported query!", {}},
        {24, "Unsupported query!", {}},
    };
    for (const auto& [query, description, values] : kAnswers) {
        // The table holds plain numbers so that it can also ask for ones such as -1, 7 and 24,
        // which the plug-in must answer as unsupported and without an array.
        const corvax::Information answer = plugin().Ask(static_cast<Query>(query));
        EXPECT_EQ(answer.description, description) << query;
        EXPECT_EQ(static_cast<const Reply&>(answer), Expected(values)) << query;
        EXPECT_EQ(answer.hasArray, !values.empty()) << query;
    }
    // Checked apart from the table because its first value depends on the machine's environment.
    const auto generic = Ask(Query::Generic).Texts();
    ASSERT_EQ(generic.size(), 3U);
    EXPECT_EQ(generic[0], platform::EnvironmentVariable("homepath"));
    EXPECT_EQ(generic[1], "num_buffers=<num>");
}

TEST_P(Information, ListsTheCamerasWithTheirLastErrors) {
    EXPECT_EQ(Ask(Query::Cameras), Ok(kMonoLine, kColorLine));
    OpenColor();
    // Only the open camera has an error to show, so just the colour line gains "error:125".
    PlantLastError(RESULT_INVALID_PARAMETER);
    EXPECT_EQ(Ask(Query::Cameras), Ok(kMonoLine, kColorLine + std::string(" error:125")));

    // 256 + 2 = 258 must be listed in full. Cut to one byte it would be 2, the colour camera's ID,
    // and the check for an empty message list would catch the ambiguity warning.
    sdk().Set(kMonoCamera, "camera_id", 256 + kColorCamera);
    sdk().SetText(kMonoCamera, "serial_number", std::string(16, '7'));
    EXPECT_EQ(Ask(Query::Cameras).Text(),
              "device:258 camera_type:VX124x-M sn:7777777777777777 driver_version:4.96");
    EXPECT_TRUE(corvax::Messages().empty());
}

TEST_P(Information, ListsAtMost256CamerasAndNoneWhileTheyChange) {
    // The colour camera vanishes just before the list is fetched. The answer is then an empty list
    // that still counts as success.
    sdk().Add({.calls = "vx_GetCameraList", .times = 1, .before = [this] { sdk().Unplug(kColorCamera); }});
    EXPECT_EQ(Ask(Query::Cameras), Ok());
    // The loop adds 256 cameras to the one still plugged in, which makes 257, one more than is
    // listed.
    for (int cameras = 1; cameras < 257; ++cameras) sdk().Plug(sim::Model::Mono);
    EXPECT_EQ(Ask(Query::Cameras).count, 256);
}

TEST_P(Information, WarnsUnaskedOfEachPairOfCamerasWithOneId) {
    // The warning must appear even with low-level error messages switched off.
    corvax::SetLowErrors(false);
    sdk().Set(kColorCamera, "camera_id", 1);
    sdk().Set(sdk().Plug(sim::Model::Mono), "camera_id", 1);
    EXPECT_EQ(Ask(Query::Cameras).count, 3);
    // Three cameras with ID 1 form 3 * 2 / 2 = 3 pairs, and each pair gets its own warning.
    EXPECT_EQ(
        corvax::Messages(),
        std::vector<std::string>(3,
                                 "WARNING: Ambiguous camera IDs detected!\nPlease try to resolve this "
                                 "ambiguity by providing individual IDs through the Vexo camera manager."));
}

TEST_P(Information, ATextNeverChangesUnderTheHostAndIsKeptOnce) {
    OpenMono();
    const char* line = HoldFirstText(Query::Cameras);
    const char* type = HoldFirstText(Query::CameraTypes);
    // Run by two threads at once, while the main thread keeps changing what the answers contain.
    const auto ask = [this] {
        for (int round = 0; round < 20; ++round) {
            for (const Query query : {Query::Cameras, Query::Generic, Query::CameraTypes}) {
                EXPECT_TRUE(Ask(query).ok());
            }
        }
    };
    std::array askers{std::async(std::launch::async, ask), std::async(std::launch::async, ask)};
    for (int round = 1; round <= 20; ++round) {
        // A new error each round changes the camera line, so a plug-in that rewrote its text in
        // place would alter what the host still holds.
        PlantLastError(round);
        Given("compatibility_mode", {round % 2 ? "enable" : "disable"});
        EXPECT_STREQ(line, kMonoLine);
        EXPECT_STREQ(type, "CAMFILE:");
    }
    // Waits for both threads and rethrows anything they threw.
    for (auto& asker : askers) asker.get();

    OpenMono();  // Which forgets the error.
    // Compares addresses, not characters: a text that occurs again must come from the copy already
    // kept, so repeated queries do not pile up storage.
    EXPECT_EQ(static_cast<const void*>(HoldFirstText(Query::Cameras)), line);
}

TEST_P(Information, PassesOnTheHostsFailures) {
    for (const Query query : {Query::Parameters, Query::Cameras, Query::Devices, Query::Generic}) {
        // Armed anew for each query. The description must be set even though the values could not
        // be allocated.
        corvax::Fail(Service::HXAlloc);
        const corvax::Information answer = plugin().Ask(query);
        EXPECT_EQ(answer.code, corvax::kServiceFailed);
        EXPECT_TRUE(answer.description);
    }
    corvax::Fail(Service::HFgGetDefaults);
    EXPECT_EQ(Ask(Query::Defaults), corvax::kServiceFailed);
    EXPECT_EQ(corvax::ProcessedErrors().back().text, "HFgGetDefaults (proc_id, fgClass, values, numValues)");

    corvax::SetMemoryTracing(true);
    corvax::SetErrorReply(ACQ_ERR_OUT_OF_MEMORY);
    // With memory tracing on, this is the allocation service that has to fail. Ten allocations
    // pass and the eleventh fails, so ten blocks are left over, and the code returned is the reply
    // set above, not the general service failure.
    corvax::Fail(Service::HXAllocMemCheck, {.skip = 10});
    const corvax::Information ids = plugin().Ask(Query::Devices);
    EXPECT_EQ(ids.code, ACQ_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(ids.abandonedBlocks, 10);
}

TEST_P(Information, RefusesNullOutputs) {
    corvax::Operator call;
    const char* text = nullptr;
    Hcpar* values = nullptr;
    int count = 0;
    const auto info = plugin().record().info;
    // A query that is normally answered, with one output nulled at a time, so a refusal can only
    // come from that pointer.
    constexpr int kQuery = static_cast<int>(Query::Revision);
    EXPECT_EQ(info(call.id(), kQuery, nullptr, &values, &count), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(info(call.id(), kQuery, &text, nullptr, &count), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(info(call.id(), kQuery, &text, &values, nullptr), ACQ_ERR_WRONG_TYPE);
}

}  // namespace
}  // namespace acq::test
