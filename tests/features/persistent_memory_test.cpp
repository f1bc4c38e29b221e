// The camera's persistent memory. The simulated user area has 64 bytes, the extended 4096, the protected 32.
#include "sdk/persistent_memory.h"

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using namespace std::string_literals;

// The tests choose an area, an offset, a size, an option and a termination through the
// configuration parameters, then move text through the one data parameter. The configuration
// belongs to the open camera and is carried from one call to the next, so the order of settings
// matters: the type decides which offsets are accepted, and the offset which sizes. The simulated
// memory itself outlives a close and is checked directly, next to the answers the host gets.
const std::string kData = "persistent_memory";
const std::string kType = "persistent_memory_config_type";
const std::string kOffset = "persistent_memory_config_offset";
const std::string kSize = "persistent_memory_config_size";
const std::string kOption = "persistent_memory_config_option";
const std::string kTermination = "persistent_memory_config_termination";

TOLVANE_SUITE(Memory, MonoCameraTest);

TEST_P(Memory, EachAreaKeepsItsOwnTextBeyondAClose) {
    for (const char* area : {"user", "extended", "protected"}) {
        Given(kType, {area});
        Given(kData, {area + " data"s});
    }
    OpenMono();
    for (const char* area : {"user", "extended", "protected"}) {
        Given(kType, {area});
        EXPECT_EQ(Get(kData), area + " data"s);
        // Only the start is compared, because the stored text covers the whole area and not just
        // what was written.
        EXPECT_TRUE(sdk().Text(device(), area + "_memory"s).starts_with(area));
    }
    // Three areas, each with a command to read, to write and to ask for the size, make nine. For
    // the user area these are 4, 5 and 6.
    for (int command = 1; command <= 9; ++command) {
        EXPECT_GT(sdk().Count({"vx_PersistentMemory", command}), 0);
    }
}

TEST_P(Memory, AResetAndAnOpenRestoreTheConfiguration) {
    // The type comes first because an offset of 100 is valid only in the extended area; the user
    // area ends at 63.
    const Table<RoundTrip> changes{
        {kType, {"extended"}}, {kOffset, {100}}, {kSize, {20}}, {kOption, {-7}}, {kTermination, {"disable"}},
    };
    const Table<Reading> defaults{
        {kType, {"user"}}, {kOffset, {0}}, {kSize, {0}}, {kOption, {0}}, {kTermination, {"enable"}},
    };
    ExpectRoundTrips(changes);
    Given("persistent_memory_config_do_reset", {});
    ExpectReadings(defaults);
    // The reset has just restored the defaults, so the changes are made again to give the open
    // something to undo.
    ExpectRoundTrips(changes);
    OpenMono();
    ExpectReadings(defaults);
}

// A size of 0 means all that is left after the offset: 4 of 10 characters are skipped and 6 come
// back. The option is handed to the SDK unchanged and the size becomes the count of the transfer.
TEST_P(Memory, ReadsTheConfiguredPartOrAllTheRest) {
    sdk().SetText(device(), "user_memory", "0123456789");
    Given(kOffset, {4});
    Given(kOption, {-7});
    EXPECT_EQ(Get(kData), "456789");
    Given(kSize, {3});
    EXPECT_EQ(Get(kData), "456");
    const auto transfer =
        sdk().Last({"vx_PersistentMemory", PersistentMemory::ReadUser}).As<MemoryTransfer>();
    EXPECT_EQ(transfer.option, -7);
    EXPECT_EQ(transfer.count, 3U);
}

// The eight dots make an area of 8 bytes, so offset 4 leaves 4. "abc" and its terminator fit,
// "abcd" needs 5 and is refused unless termination is off. The terminator is dropped unasked only
// for a text that fills the area from offset 0, such as "abcdefgh". An empty text changes nothing
// but is still sent as one write.
TEST_P(Memory, DropsTheTerminatorOnlyWhenToldToOrWhenTheTextFillsTheArea) {
    const struct {
        int offset;
        const char* termination;
        const char* text;
        HostCode code;
        // A std::string, because a plain C string would end at the terminator that the first row
        // has to show.
        std::string stored;
    } writes[] = {
        {4, "enable", "abc", ACQ_OK, "....abc\0"s},
        {4, "enable", "abcd", ACQ_ERR_WRONG_VALUE, "........"},
        {4, "disable", "abc", ACQ_OK, "....abc."},
        {4, "disable", "abcd", ACQ_OK, "....abcd"},
        {4, "disable", "abcde", ACQ_ERR_WRONG_VALUE, "........"},
        {4, "disable", "", ACQ_OK, "........"},
        {0, "enable", "abcdefgh", ACQ_OK, "abcdefgh"},
        {0, "enable", "abcdefghi", ACQ_ERR_WRONG_VALUE, "........"},
    };
    for (const auto& [offset, termination, text, code, stored] : writes) {
        SCOPED_TRACE(text + " with termination "s + termination);
        sdk().SetText(device(), "user_memory", "........");
        Given(kOffset, {offset});
        Given(kTermination, {termination});
        ForgetHistory();
        EXPECT_EQ(Set(kData, {text}), code);
        EXPECT_EQ(sdk().Text(device(), "user_memory"), stored);
        EXPECT_EQ(sdk().Count({"vx_PersistentMemory", PersistentMemory::WriteUser}), code == ACQ_OK ? 1 : 0);
    }
}

TEST_P(Memory, KeepsOffsetAndSizeWithinTheArea) {
    // The size is set while the offset is still 0. Moving the offset to 63 then cuts it from 10 to
    // 1, the only byte left, and a size of 2 is refused.
    Given(kSize, {10});
    Given(kOffset, {63});
    ExpectRefusals({
        {kOffset, {64}, ACQ_ERR_WRONG_VALUE},
        {kOffset, {-1}, ACQ_ERR_WRONG_VALUE},
        {kSize, {2}, ACQ_ERR_WRONG_VALUE},
        {kSize, {-1}, ACQ_ERR_WRONG_VALUE},
        {kType, {"Protected"}, ACQ_ERR_WRONG_VALUE},
        {kTermination, {"true"}, ACQ_ERR_WRONG_VALUE},
    });
    ExpectReadings({
        {kOffset, {63}},
        {kSize, {1}},
        {kOffset + "_range", {0, 63, 1}},
        {kSize + "_range", {0, 1, 1}},
        {kTermination + "_values", {"enable", "disable"}},
    });
}

// Going from 64 bytes to 32, a size is cut to what fits after the offset: 10 + 23 becomes 10 + 22.
// Offset 32 is kept with nothing behind it, but 33 falls back to 0, and the size 5 then becomes
// the whole 32. A size of 0 stays 0.
TEST_P(Memory, FitsOffsetAndSizeIntoASmallerArea) {
    const struct {
        int offset, size, newOffset, newSize;
    } changes[] = {{10, 22, 10, 22}, {10, 23, 10, 22}, {32, 5, 32, 0}, {33, 5, 0, 32}, {33, 0, 0, 0}};
    for (const auto& [offset, size, newOffset, newSize] : changes) {
        Given(kType, {"user"});
        Given(kOffset, {offset});
        Given(kSize, {size});
        Given(kType, {"protected"});
        ExpectReadings({{kOffset, {newOffset}}, {kSize, {newSize}}});
    }
}

TEST_P(Memory, AnOffsetLeftBeyondTheAreaMakesNoSizeWrap) {
    Given(kType, {"extended"});
    Given(kOffset, {1000});
    // The type changes although its size query fails, so the offset of 1000 stays behind in an
    // area of 64 bytes. An unsigned 64 - 1000 would wrap to a huge size; each later use must
    // refuse instead, before a block is allocated.
    sdk().FailOnce({"vx_PersistentMemory", PersistentMemory::GetUserSize}, RESULT_FAILURE);
    EXPECT_EQ(Set(kType, {"user"}), ACQ_ERR_UNSPECIFIED);

    ExpectReadings(
        {{kType, {"user"}}, {kData, ACQ_ERR_WRONG_VALUE}, {kSize + "_range", ACQ_ERR_WRONG_VALUE}});
    ExpectRefusals({{kSize, {1}, ACQ_ERR_WRONG_VALUE}, {kData, {"text"}, ACQ_ERR_WRONG_VALUE}});
    EXPECT_EQ(corvax::CallCount(Service::HXAllocLocal), 0);
}

TEST_P(Memory, TransfersNothingWithoutABlockToHoldIt) {
    // One failure is for the read and one for the write, so the last read gets past them and meets
    // the absurd size.
    corvax::Fail(Service::HXAllocLocal, {.times = 2});
    EXPECT_EQ(Get(kData), Fails(corvax::kServiceFailed));
    EXPECT_EQ(Set(kData, {"text"}), corvax::kServiceFailed);
    sdk().Answer({"vx_PersistentMemory", PersistentMemory::GetUserSize}, 0xffffffffU);
    EXPECT_EQ(Get(kData), Fails(ACQ_ERR_UNSPECIFIED));
    EXPECT_EQ(sdk().Count("vx_PersistentMemory"), 3);  // The three queries of the size.
}

// Flag 0x40 takes the extended area away from type 0x64 but not from 0x62. A board without any
// area gives an empty list, not an error.
TEST_P(Memory, OffersTheAreasThatTheBoardHas) {
    const struct {
        int type;
        int flags;
        Expected areas;
    } boards[] = {
        {0x64, 0, {"user", "extended"}},
        {0x64, 0x40, {"user"}},
        {0x62, 0x40, {"user", "extended"}},
        {0x65, 0, {"user", "extended"}},
        {0x63, 0, {"user"}},
        {0x86, 0, {"user"}},
        {0x41, 0, Ok()},
        {0x80, 0, Ok()},
    };
    for (const auto& [type, flags, areas] : boards) {
        SetProperty("board_type", type);
        SetProperty("board_flags", flags);
        EXPECT_EQ(Get(kType + "_values"), areas) << type;
    }
}

}  // namespace
}  // namespace acq::test
