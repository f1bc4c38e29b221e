// The time stamp of the last image, and resetting the camera's clock.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;

// Reads the last image's stamp as four 16-bit words and as hexadecimal text, and controls the
// reset of the camera's clock. Pin, edge and reset flag travel together in one block of three
// integers, read with the first selector and written with the second, so the tests check the bytes
// of the last write. A lead added to the simulated clock gives the upper words known values.
const sim::Calls kRead{"vx_DeviceFeature", 53};
const sim::Calls kWrite{"vx_DeviceFeature", 54};

/// The clock takes minutes to reach the upper two words.
constexpr auto kLead = static_cast<double>(0x7BCD'0012'0000'0000);

BOTH_EDITIONS_SUITE(Timestamp, MonoCameraTest);

TEST_P(Timestamp, IsThatOfTheInstancesLastImage) {
    sdk().SetBits(device(), "capabilities", 0x10000, false);  // Only resetting needs it.
    SetProperty("timestamp_lead", kLead);
    ASSERT_TRUE(Grab().ok());
    // The lower two words depend on when the image was taken, so they are compared with themselves
    // here and serve as the reference for the text below.
    const Reply words = Get("timestamp_int");
    EXPECT_EQ(words, Ok(0x7BCD, 0x12, words.Integer(2), words.Integer(3)));
    const std::string text = Get("timestamp_str").Text();
    // That is "0x" and sixteen digits, so every word is padded to four digits and the offsets 10
    // and 14 hold.
    EXPECT_EQ(text.size(), 18U);
    EXPECT_EQ(text.substr(0, 10), "0x7BCD0012");
    EXPECT_EQ(std::stoi(text.substr(10, 4), nullptr, 16), words.Integer(2));
    EXPECT_EQ(std::stoi(text.substr(14), nullptr, 16), words.Integer(3));

    OpenColor();
    // This instance has not grabbed yet; its stamp is a single 0 rather than four words.
    ExpectReadings({{"timestamp_int", {0}}, {"timestamp_str", {"0"}}});
}

TEST_P(Timestamp, AResetRestartsTheClock) {
    SetProperty("timestamp_lead", kLead);
    Given("timestamp_do_reset", {"anything"});
    // The three numbers are the reset flag, the pin and the edge; 0 and -1 stand for "none" and
    // "ignore".
    EXPECT_EQ(sdk().Last(kWrite).data, sim::BytesOf(1, 0, -1));
    // The stamp belongs to an image, so the restarted clock shows only after a new grab.
    ASSERT_TRUE(Grab().ok());
    EXPECT_EQ(Get("timestamp_int").Integer(0), 0);
}

TEST_P(Timestamp, PinAndEdgeAreSetSinglyAndGoWithTheReset) {
    ExpectReadings({
        {"timestamp_edge", {"ignore"}},
        {"timestamp_pin", {"none"}},
        {"timestamp_edge_values", {"falling", "rising"}},
        {"timestamp_pin_values", {"gpio1", "gpio2", "none", "trigger"}},
        {"timestamp_do_reset_values", {-1}},
    });
    ExpectRoundTrips({{"timestamp_pin", {"gpio2"}}, {"timestamp_edge", {"rising"}}});
    // Setting the edge resends the pin chosen before it, with the reset flag at 0 so that the
    // clock runs on.
    EXPECT_EQ(sdk().Last(kWrite).data, sim::BytesOf(0, 3, 1));
    ExpectRoundTrips({{"timestamp_pin", {"trigger"}}});
    Given("timestamp_do_reset", {-1});
    EXPECT_EQ(sdk().Last(kWrite).data, sim::BytesOf(1, 1, 1));
}

TEST_P(Timestamp, WhatIsRefusedIsNotReadBack) {
    ExpectRefusals({
        {"timestamp_do_reset", {}, ACQ_ERR_WRONG_VALUE},
        {"timestamp_edge", {"Rising"}, ACQ_ERR_WRONG_VALUE},
        {"timestamp_edge", {"ignore"}, ACQ_ERR_WRONG_VALUE},
        {"timestamp_pin", {"gpio1", "gpio2"}, ACQ_ERR_WRONG_VALUE},
        {"timestamp_pin", {2}, ACQ_ERR_WRONG_TYPE},
    });
    // A failing read also fails the setting, since the current block is fetched before it is
    // changed.
    ExpectSdkFailures({
        {"timestamp_do_reset", {-1}, kWrite, 195, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"timestamp_edge", {"rising"}, kRead, 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"timestamp_pin", {"gpio1"}, kWrite, 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
    });
    ExpectReadings({{"timestamp_edge", {"ignore"}}, {"timestamp_pin", {"none"}}});
}

TEST_P(Timestamp, ResettingNeedsTheFeature) {
    sdk().SetBits(device(), "capabilities", 0x10000, false);
    // With the feature present an empty reset is a wrong value; here it is unsupported, so the
    // feature is checked first.
    ExpectRefusals(
        {{"timestamp_do_reset", {}, ACQ_ERR_NOT_SUPPORTED}, {"timestamp_pin", {}, ACQ_ERR_NOT_SUPPORTED}});
    for (const char* name : {"timestamp_edge", "timestamp_pin", "timestamp_edge_values",
                             "timestamp_pin_values", "timestamp_do_reset_values"}) {
        EXPECT_EQ(Get(name), ACQ_ERR_NOT_SUPPORTED) << name;
    }
}

}  // namespace
}  // namespace acq::test
