// The host's lookup table as the camera's straight segments, and back.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

/// Red rises, green falls, blue is flat.
corvax::Lut StraightTables(int count) {
    // All three tables are exact lines, so fitting segments to them loses nothing. For 256 entries
    // red runs from 0 to 255, green from 255 to 0, and blue stays at 128.
    corvax::Lut lut;
    for (int i = 0; i < count; ++i) {
        lut.red.push_back(i);
        lut.green.push_back(count - 1 - i);
        lut.blue.push_back(count / 2);
    }
    return lut;
}

class LutTest : public ColorCameraTest {
protected:
    // The call's data holds the channels one after another: 0 is red, 1 green and 2 blue.
    LutPoints Sent(int channel) {
        return sdk().Last("vx_SetCameraLUT").As<LutPoints>(channel * sizeof(LutPoints));
    }
};

BOTH_EDITIONS_SUITE(Lut, LutTest);

TEST_P(Lut, StraightTablesComeBackAsTheyWentInAtEveryDepth) {
    for (const int bits : {5, 8, 10, 12, 16}) {
        SCOPED_TRACE(bits);
        // The table needs one entry for each value of the depth: 32 at 5 bits, 65536 at 16.
        const corvax::Lut lut = StraightTables(1 << bits);
        ASSERT_EQ(OpenColor({.bitsPerChannel = bits}).SetLut(lut), ACQ_OK);
        const corvax::LutReply back = camera().GetLut();
        EXPECT_EQ(back.code, ACQ_OK);
        EXPECT_TRUE(back.red == lut.red && back.green == lut.green && back.blue == lut.blue);
    }
}

TEST_P(Lut, EachSegmentIsTheLineThatFitsItsEntriesBest) {
    corvax::Lut lut = StraightTables(256);
    // The segment covers entries 8 to 15. Their distances from the middle have squares that add up
    // to 42, so the slope is 84 * 3.5 / 42 = 7. The mean rises by 84 / 8 = 10.5, which puts the
    // start at 128 + 10.5 - 24.5 = 114 and the end at 128 + 10.5 + 31.5 = 170.
    lut.blue[15] += 84;  // Raises the slope of the second segment by 7, and lowers its start by 14.
    ASSERT_EQ(camera().SetLut(lut), ACQ_OK);
    EXPECT_EQ(sdk().Last("vx_SetCameraLUT").arguments, (std::vector<double>{3, 64}));
    const LutPoints red = Sent(0), green = Sent(1), blue = Sent(2);
    for (int point = 0; point < kLutPointCount; ++point) {
        // Each segment has a start and an end point of its own, so neighbours share a boundary:
        // points 1 and 2 both lie on boundary 1, which is entry 8.
        const int boundary = (point + 1) / 2;
        EXPECT_DOUBLE_EQ(red[point], boundary / 32.0);
        EXPECT_DOUBLE_EQ(green[point], 255 / 256.0 - boundary / 32.0);
        EXPECT_DOUBLE_EQ(blue[point] * 256, point == 2 ? 114 : point == 3 ? 170 : 128);
    }
}

TEST_P(Lut, AtFiveBitsEachSegmentIsFlat) {
    ASSERT_EQ(OpenColor({.bitsPerChannel = 5}).SetLut(StraightTables(32)), ACQ_OK);
    const LutPoints red = Sent(0);
    // With 32 entries each segment holds a single one, which gives no slope. Points 2 and 3
    // therefore both carry entry 1.
    for (int point = 0; point < kLutPointCount; ++point) EXPECT_EQ(red[point] * 32, point / 2);
}

TEST_P(Lut, IsRefusedByLengthByTheCameraAndByBoardsWithoutOne) {
    // The length is checked before the SDK is called at all.
    EXPECT_EQ(camera().SetLut(StraightTables(255)), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(sdk().Count(), 0);

    sdk().FailOnce("vx_SetCameraLUT", RESULT_INVALID_PARAMETER);
    EXPECT_EQ(camera().SetLut(StraightTables(256)), ACQ_ERR_SDK_CALL);
    EXPECT_EQ(Get("last_error"), 125);
    sdk().FailOnce("vx_GetCameraLUT", RESULT_FAILURE);
    // A failed read is reported under another code than a failed write, and it hands back no
    // entries.
    const corvax::LutReply refused = camera().GetLut();
    EXPECT_EQ(refused.code, ACQ_ERR_REFUSED);
    EXPECT_EQ(refused.count, 0);
    EXPECT_EQ(Get("last_error"), -1);

    for (const int board : {0x81, 0x82, 0x84, 0x64}) {
        // The type is set before the open, so that the newly opened camera is judged by it.
        // Writing and reading have to agree on which boards have a table.
        SetProperty("board_type", board);
        const HostCode code = board == 0x81 || board == 0x84 ? ACQ_OK : ACQ_ERR_REFUSED;
        EXPECT_EQ(OpenColor().SetLut(StraightTables(256)), code) << board;
        EXPECT_EQ(camera().GetLut().code, code) << board;
    }
}

}  // namespace
}  // namespace acq::test
