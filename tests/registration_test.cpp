// Loading, registering and unloading a plug-in, and the open request.
#include <cstring>
#include <filesystem>

#include "host/text.h"
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

BOTH_EDITIONS_SUITE(Registration, PluginTest);

bool IsUnwritten(const void* begin, std::size_t size) {
    const std::vector<std::uint8_t> unwritten(size, corvax::kUnwrittenByte);
    return std::memcmp(begin, unwritten.data(), size) == 0;
}

TEST_P(Registration, FillsTheClassRecord) {
    const AcqClass& record = plugin().record();
    EXPECT_EQ(record.class_version, IsTolvane() ? 1300 : 6);
    EXPECT_EQ(record.header_byte, 1);
    EXPECT_EQ(record.instance_limit, 256);
    EXPECT_TRUE(record.open_request && record.open && record.close && record.info);
    EXPECT_TRUE(record.grab && record.grab_start && record.grab_async);
    EXPECT_TRUE(record.set_param && record.get_param && record.set_lut && record.get_lut);
    EXPECT_TRUE(record.set_callback && record.get_callback);
    EXPECT_EQ(corvax::FallibleCallCount(), 0);
    EXPECT_EQ(sdk().Count(), 0);
}

TEST_P(Registration, WritesEveryDefaultAndNothingThatIsTheHosts) {
    AcqClass& record = plugin().record();
    std::memset(&record, corvax::kUnwrittenByte, sizeof record);
    ASSERT_EQ(plugin().entry()(nullptr, &record), ACQ_OK);

    EXPECT_EQ(record.header_int, 0);
    EXPECT_TRUE(IsUnwritten(record.name, sizeof record.name));
    EXPECT_TRUE(IsUnwritten(record.instance, sizeof record.instance));
    EXPECT_TRUE(IsUnwritten(record.host_callbacks, sizeof record.host_callbacks));
    for (const char* text :
         {record.defaults.color_space, record.defaults.camera_type, record.defaults.device}) {
        const std::size_t used = TextOf({text, kHostTextSize - 1}).size() + 1;
        EXPECT_TRUE(IsUnwritten(text + used, kHostTextSize - used)) << "behind " << text;
    }

    Hcpar* defaults = nullptr;
    int count = 0;
    ASSERT_EQ(HFgGetDefaults(nullptr, &record, &defaults, &count), ACQ_OK);
    EXPECT_EQ(Reply::From(ACQ_OK, defaults, count),
              Ok(1, 1, 0, 0, 0, 0, 5, 8, "default", 0, 0, "default", "0", 0, 0));
    corvax::ReleaseAnswer(defaults);
}

TEST_P(Registration, ForgetsTheErrorsOfEveryCamera) {
    OpenColor();
    PlantLastError(RESULT_INVALID_PARAMETER);
    ASSERT_EQ(camera().Close(), ACQ_OK);
    ASSERT_NE(plugin().Ask(Query::Cameras).Texts().at(1).find("error:125"), std::string::npos);

    ASSERT_EQ(plugin().entry()(nullptr, &plugin().record()), ACQ_OK);
    EXPECT_EQ(plugin().Ask(Query::Cameras).Texts().at(1).find("error"), std::string::npos);
}

// Cameras that have no ID of their own would share the entry, and each report the others' errors.
TEST_P(Registration, KeepsNoErrorForACameraWithoutAnId) {
    sdk().Set(kMonoCamera, "camera_id", 0);
    ASSERT_EQ(TryOpen({.device = "VX41000001"}), ACQ_OK);
    sdk().FailOnce("vx_SetTimeout", RESULT_INVALID_PARAMETER);
    ASSERT_EQ(Set("api_timeout", {0}), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Get("last_error"), 0);
    EXPECT_EQ(plugin().Ask(Query::Cameras).Texts().at(0).find("error"), std::string::npos);
}

TEST_P(Registration, UnloadsAfterUseAndLoadsAgain) {
    const std::string copy = TempFile("plugin.copy");
    for (int round = 0; round < 2; ++round) {
        std::filesystem::copy_file(PathOf(GetParam()), copy);
        {
            corvax::Plugin loaded(copy);
            Instance instance(loaded);
            ASSERT_EQ(instance.Open(), ACQ_OK);
            EXPECT_EQ(instance.Grab().code, ACQ_OK);
        }
        // Were it still in memory, Windows would keep the file, and Linux would not need it.
        std::filesystem::remove(copy);
        ASSERT_FALSE(platform::Library::Load(copy.c_str()));
    }
}

BOTH_EDITIONS_SUITE(OpenRequest, PluginTest);

TEST_P(OpenRequest, ReservesNothing) {
    AcqClass& fgclass = plugin().record();
    AcqInstance first{};
    AcqInstance second{};
    EXPECT_EQ(fgclass.open_request(nullptr, &first), &fgclass.instance[0]);
    EXPECT_EQ(fgclass.open_request(nullptr, &second), &fgclass.instance[0]);
    EXPECT_NE(first.plugin_slot, nullptr);
    EXPECT_EQ(first.plugin_slot, second.plugin_slot);
    EXPECT_EQ(fgclass.instance[0], nullptr) << "the host fills the entry";
}

TEST_P(OpenRequest, TakesTheLowestFreeSlot) {
    AcqInstance** const table = plugin().record().instance;
    EXPECT_EQ(OpenMono().entry(), table);
    Instance& second = OpenColor();
    EXPECT_EQ(second.entry(), table + 1);

    EXPECT_NE(TryOpen({.device = "99"}), ACQ_OK);
    ASSERT_EQ(TryOpen({.device = std::to_string(sdk().Plug(sim::Model::Mono))}), ACQ_OK);
    EXPECT_EQ(camera().entry(), table + 2) << "a failed open leaves its slot free";

    EXPECT_EQ(second.Close(), ACQ_OK);
    EXPECT_EQ(OpenColor().entry(), table + 1);
}

}  // namespace
}  // namespace acq::test
