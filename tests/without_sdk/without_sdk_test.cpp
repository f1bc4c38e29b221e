// The standard edition on a machine where the camera SDK is not installed.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

TEST(WithoutSdk, RegistersButNeitherAnswersNorOpens) {
    corvax::Plugin plugin(Edition::Brisolt);
    EXPECT_EQ(plugin.record().class_version, 6);

    const corvax::Information revision = plugin.Ask(Query::Revision);
    EXPECT_EQ(revision.code, ACQ_ERR_SDK_MISSING);
    EXPECT_EQ(revision.count, corvax::kUnwrittenCount);
    EXPECT_FALSE(revision.description);

    EXPECT_EQ(Instance(plugin).Open(), ACQ_ERR_SDK_MISSING);
    EXPECT_EQ(corvax::Complaints(), std::vector<std::string>());
}

}  // namespace
}  // namespace acq::test
