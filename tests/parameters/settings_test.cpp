// The plug-in's own switches, and the legacy parameters that one of them unlocks.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Covers switches that act on the plug-in rather than on one camera, then the old parameters that
// compatibility mode opens up. Some tests open a second camera to see whether a switch is shared
// between instances or reset by opening. The legacy tests run the same names with the mode off and
// on.
BOTH_EDITIONS_SUITE(Settings, MonoCameraTest);

TEST_P(Settings, ShowInternalErrorsReachesTheSdkAndEveryInstance) {
    EXPECT_EQ(Get("show_internal_errors"), "false");
    EXPECT_EQ(Set("show_internal_errors", {"TRUE"}), ACQ_ERR_WRONG_VALUE);
    // Only the exact lower-case spelling is accepted here, unlike in compatibility_mode, which
    // also takes "TRUE" and "False".
    Given("show_internal_errors", {"true"});
    EXPECT_EQ(Property("error_report"), 1);

    OpenColor();
    EXPECT_EQ(Get("show_internal_errors"), "true");
    // The switch is kept by the plug-in even if the SDK refuses to follow it.
    sdk().Fail("vx_SetErrorReport", RESULT_FAILURE);
    ExpectRoundTrips({{"show_internal_errors", {"false"}}});
}

TEST_P(Settings, CompatibilityModeLastsUntilTheNextOpen) {
    EXPECT_EQ(Get("compatibility_mode_values"), Ok("enable", "disable"));
    EXPECT_EQ(Set("compatibility_mode", {"on"}), ACQ_ERR_WRONG_VALUE);
    ExpectRoundTrips({
        {"compatibility_mode", {"enable"}},
        {"compatibility_mode", {"False"}, {"disable"}},
        {"compatibility_mode", {"TRUE"}, {"enable"}},
    });
    // The reference is taken before the second camera opens, so the reading below still goes to
    // the first instance. Its mode was last set to "enable", which shows that opening another
    // camera resets it there as well.
    Instance& mono = camera();
    OpenColor();
    EXPECT_EQ(mono.Get("compatibility_mode"), "disable");
}

BOTH_EDITIONS_SUITE(LegacyParameters, MonoCameraTest);

TEST_P(LegacyParameters, AreLockedOutsideCompatibilityMode) {
    // The lock is tested before the type: 1.5 gives the same code even for names that expect a
    // string.
    for (const char* name : {"camera_sync", "chromU", "chromV", "horfilter", "hue", "port", "strobe_line",
                             "suppress_errors", "suppress_error_beep", "synclevel", "vertfilter"}) {
        EXPECT_EQ(Set(name, {1.5}), ACQ_ERR_NOT_SUPPORTED) << name;
    }
    ExpectReadings({
        {"camera_sync", {"disable"}},
        {"strobe_line", {0}},
        {"hue", ACQ_ERR_REFUSED},
        {"chromU", ACQ_ERR_REFUSED},
        {"chromV", ACQ_ERR_REFUSED},
        {"horfilter", ACQ_ERR_NOT_SUPPORTED},
        {"vertfilter", ACQ_ERR_NOT_SUPPORTED},
        {"suppress_errors", ACQ_ERR_NOT_SUPPORTED},
        {"synclevel", ACQ_ERR_NOT_SUPPORTED},
        {"chromU_description", {"Chrom u"}},
        {"synclevel_description", ACQ_ERR_NOT_SUPPORTED},
    });
    EXPECT_TRUE(corvax::Messages().empty());
}

TEST_P(LegacyParameters, AreCheckedButOnlyTheTwoFlagsAreKept) {
    Given("compatibility_mode", {"enable"});
    // Accepted values are mostly dropped in favour of a fixed answer: chromU takes 511 but reads
    // 254. The limits are still enforced, so 512 is refused below.
    ExpectRoundTrips({
        {"camera_sync", {"anything"}, {"disable"}},
        {"chromU", {511}, {254}},
        {"chromV", {0}, {180}},
        {"hue", {5}, {128}},
        {"horfilter", {2}, {0}},
        {"vertfilter", {2}, {0}},
        {"strobe_line", {7}, {0}},
        {"port", {1}, ACQ_ERR_NOT_SUPPORTED},
        {"suppress_errors", {"false"}},
    });
    EXPECT_EQ(Get("suppress_error_beep"), "true");
    ExpectRefusals({
        {"camera_sync", {1}, ACQ_ERR_WRONG_TYPE},
        {"hue", {"red"}, ACQ_ERR_WRONG_TYPE},
        {"chromU", {512}, ACQ_ERR_WRONG_VALUE},
        {"chromV", {-1}, ACQ_ERR_WRONG_VALUE},
        {"suppress_error_beep", {"False"}, ACQ_ERR_WRONG_VALUE},
    });

    EXPECT_EQ(Get("synclevel"), 125);
    // The level is derived from the answer to vx_SetSyncLevel with 0x8000; an answer of 0 turns
    // 125 into 75.
    sdk().FailOnce({"vx_SetSyncLevel", 0x8000}, 0);
    EXPECT_EQ(Get("synclevel"), 75);
}

}  // namespace
}  // namespace acq::test
