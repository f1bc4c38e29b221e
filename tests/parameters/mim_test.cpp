// MIM: its source, its table of cycles, and the names that lead to it.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;

// MIM is run through numbered commands of one SDK function, vx_DeviceFeature, and this shorthand
// picks out calls by command number. The tests set the source and the table of cycles by name,
// then look at the data that the last matching call carried. A table entry is two doubles, 16
// bytes, and a set always sends the table in full, padded with zeros. Other tests cover limits,
// refusals, failing commands and a camera without the feature.
sim::Calls Command(int command) { return {"vx_DeviceFeature", command}; }

// Builds count entries of two values each, so Pairs(3) is six times 1.0.
Values Pairs(std::size_t count) {
    Values times(2 * count, 1.0);
    return times;
}

BOTH_EDITIONS_SUITE(Mim, MonoCameraTest);

TEST_P(Mim, ReportsWhatTheCameraAllows) {
    // "mim_PAUSE" is read while "MIM" is not, so case matters for some of these names only.
    ExpectReadings({
        {"mim_values", {"disable", "gpio1", "gpio2", "software"}},
        {"mim_integration", {0.5, 100.0, 0.125, 0.5}},
        {"mim_PAUSE", {0.25, 200.0, 0.0625, 0.25}},
        {"mim_cycle", {0.75, 300.0, 0.25, 0.75}},
        {"mim_trigger_cycle", {12.5}},
        {"mim_trigger_duration", {1.5}},
        {"mim_cycles", Values(6, 0.0)},
        {"mim_cycles_values", ACQ_ERR_NOT_SUPPORTED},
        {"mim_pause_range", ACQ_ERR_NOT_SUPPORTED},
        {"MIM", ACQ_ERR_NOT_SUPPORTED},
    });
}

TEST_P(Mim, TheSourceIsReadBack) {
    int source = 0;
    // The keywords stand in the order of their codes, 0 to 3, which is not the order in which
    // "mim_values" lists them. Code 4 is the first without a keyword.
    for (const char* keyword : {"disable", "software", "gpio1", "gpio2"}) {
        ExpectRoundTrips({{"mim", {keyword}}});
        EXPECT_EQ(sdk().Last(Command(76)).As(), source++);
    }
    SetProperty("mim_source", 4);
    EXPECT_EQ(Get("mim"), ACQ_ERR_NOT_SUPPORTED);
}

TEST_P(Mim, CyclesReplaceTheWholeTable) {
    SetProperty("mim_entries", 3);
    ExpectRoundTrips({{"mim_cycles", Pairs(3)}, {"mim_cycles", {1.0, 2.0, 3.0, 4.0}}});
    // Two entries are given for a table of three, and the third goes out as zeros, so nothing of
    // the previous table survives.
    EXPECT_EQ(sdk().Last(Command(73)).data, sim::BytesOf(1.0, 2.0, 3.0, 4.0, 0.0, 0.0));
    ExpectRoundTrips({{"mim_cycles", Values{}}});
    // An empty list clears the table: 3 entries * 16 bytes = 48 zero bytes.
    EXPECT_EQ(sdk().Last(Command(73)).data, sim::Bytes(48));
}

TEST_P(Mim, WhatIsRefusedLeavesTheCyclesAlone) {
    // Known values to compare with at the end, after each refusal below has had its chance to
    // change them.
    Given("mim_cycles", {5.0, 6.0});
    // Three values do not make whole entries, and a single integer among doubles spoils the list.
    ExpectRefusals({
        {"mim_cycles", {1.0, 1.0, 1.0}, ACQ_ERR_WRONG_VALUE},
        {"mim_cycles", {1.0, 1.0, 1.0, 1}, ACQ_ERR_WRONG_TYPE},
        {"mim_cycles", Pairs(9), ACQ_ERR_WRONG_VALUE},
        {"mim_cycles", {1.0, 1.0, 1e6, 1.0}, ACQ_ERR_WRONG_VALUE},  // By the camera.
        {"MIM_CYCLES", Pairs(1), ACQ_ERR_NOT_SUPPORTED},
        {"mim", {"software", "gpio1"}, ACQ_ERR_WRONG_VALUE},
        {"mim", {1}, ACQ_ERR_WRONG_TYPE},
        {"mim", {"Software"}, ACQ_ERR_NOT_SUPPORTED},
        {"mim_pause", {1.0}, ACQ_ERR_NOT_SUPPORTED},
    });
    EXPECT_EQ(Get("mim_cycles"), Ok(5.0, 6.0));
}

TEST_P(Mim, NoMoreThan64EntriesTravel) {
    // The second claim is the largest 32-bit number. Whatever the camera claims, the table is
    // capped at 64 entries, or 64 * 16 = 1024 bytes, when read and when written.
    for (const double claimed : {65.0, 4'294'967'295.0}) {
        SetProperty("mim_entries", claimed);
        ExpectRoundTrips({{"mim_cycles", Pairs(64)}});
        EXPECT_EQ(sdk().Last(Command(73)).data.size(), 1024U);
        EXPECT_EQ(sdk().Last(Command(72)).data.size(), 1024U);
        EXPECT_EQ(Set("mim_cycles", Pairs(65)), ACQ_ERR_WRONG_VALUE);
    }
}

TEST_P(Mim, ReportsWhatTheCameraRefusesOrLacks) {
    // "mimic" fails at the same command as "mim_pause", so an unknown name that merely starts with
    // "mim" gets as far as asking the camera.
    ExpectSdkFailures({
        {"mim", {"gpio1"}, Command(76), 195, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"mim", Command(75), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"mim_cycles", Pairs(1), Command(71), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"mim_cycles", Command(72), 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"mim_pause", Command(71), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"mimic", Command(71), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
    });

    OpenColor();
    // The mono camera calls an integer a wrong type; here the missing feature is reported first.
    // The description can be read even so.
    EXPECT_EQ(Set("mim", {1}), ACQ_ERR_NOT_SUPPORTED);
    ExpectReadings({
        {"mim", ACQ_ERR_NOT_SUPPORTED},
        {"mim_values", ACQ_ERR_NOT_SUPPORTED},
        {"mim_description", {"Specifies the MIM mode"}},
    });
}

}  // namespace
}  // namespace acq::test
