// The resolution and the image part that an open is given, and the standard edition's video norms.
#include "tests/acquisition/open_fixture.h"

namespace acq::test {
namespace {

// A start this large makes a sum such as 8 + start, or a difference such as 640 - 2 * start,
// overflow an int.
constexpr int kHuge = std::numeric_limits<int>::max();

BOTH_EDITIONS_SUITE(OpenLayout, OpenTest);

TEST_P(OpenLayout, GivesCameraAndHostTheSameImagePart) {
    // An Area is x, y, width and height, so the column comes before the row. Starts are rounded
    // down to the position increment: column 23 becomes 20, row 11 becomes 10. A start without a
    // size leaves the same margin on both sides: column 40 gives 640 - 2 * 40 = 560. Sizes that
    // follow from a resolution are rounded down to the size increment: 640 / 3 = 213 becomes 208,
    // and 480 / 16 = 30 becomes 28.
    const std::pair<OpenArguments, Area> cases[] = {
        {{}, {0, 0, 640, 480}},
        {{.imageWidth = 320, .imageHeight = 100}, {0, 0, 320, 100}},
        {{.imageWidth = 32, .imageHeight = 4, .startRow = 476, .startColumn = 608}, {608, 476, 32, 4}},
        {{.imageWidth = 64, .imageHeight = 8, .startRow = 11, .startColumn = 23}, {20, 10, 64, 8}},
        {{.startRow = 20, .startColumn = 40}, {40, 20, 560, 440}},
        {{.horizontalResolution = 2, .verticalResolution = 4}, {0, 0, 320, 120}},
        {{.horizontalResolution = 3, .verticalResolution = 16}, {0, 0, 208, 28}},
        {{.horizontalResolution = 2, .verticalResolution = 2, .startRow = 4, .startColumn = 8},
         {8, 4, 304, 232}},
    };
    for (const auto& [arguments, area] : cases) {
        OpenMono(arguments);
        EXPECT_EQ(CameraAoi(), area);
        EXPECT_EQ(HostImage(), area);
    }
}

TEST_P(OpenLayout, TakesAResolutionAsFactorOrAsSize) {
    const auto factors = [](Instance& opened) {
        return std::pair(opened.record().horizontal_resolution, opened.record().vertical_resolution);
    };
    // Sizes are turned into factors: 640 / 320 = 2 and 480 / 60 = 8. Subsampling is taken as long
    // as the camera offers it.
    EXPECT_EQ(factors(OpenMono({.horizontalResolution = 320, .verticalResolution = 60})), std::pair(2, 8));
    EXPECT_EQ(Property("subsampling"), 0x402);

    SetMono("subsampling_modes", 0);
    // Each axis is judged by itself, so a factor of 2 can stand beside a height of 160, which is
    // 480 / 160 = 3. Without subsampling modes the reduction falls to binning.
    EXPECT_EQ(factors(OpenMono({.horizontalResolution = 2, .verticalResolution = 160})), std::pair(2, 3));
    EXPECT_EQ(Property("binning"), 0x12);

    SetMono("binning_modes", 0);
    // With neither means left the full size still opens, because it is factor 1. The close comes
    // before the failing open because ExpectOpenFails compares what is held before and after it.
    EXPECT_EQ(factors(OpenMono({.horizontalResolution = 640, .verticalResolution = 480})), std::pair(1, 1));
    EXPECT_EQ(HostImage(), (Area{0, 0, 640, 480}));
    ASSERT_EQ(camera().Close(), ACQ_OK);
    ExpectOpenFails({.horizontalResolution = 2}, ACQ_ERR_WRONG_IMAGE_SIZE);
}

TEST_P(OpenLayout, RefusesWhatTheCameraCannotDeliver) {
    ExpectOpenFails({.horizontalResolution = 7}, ACQ_ERR_WRONG_IMAGE_SIZE);
    ExpectOpenFails({.verticalResolution = 0}, ACQ_ERR_WRONG_IMAGE_SIZE);
    // 24 is a multiple of 8, so just the minimum of 32 speaks against it; 36 is above the minimum
    // and fails as a multiple. A huge start column leaves no width at all and must end in the same
    // message, not in an overflow.
    ExpectOpenFails({.imageWidth = 24}, ACQ_ERR_WRONG_IMAGE_SIZE, "Error in FGOpen: Image width < 32!");
    ExpectOpenFails({.startColumn = kHuge}, ACQ_ERR_WRONG_IMAGE_SIZE, "Error in FGOpen: Image width < 32!");
    ExpectOpenFails({.imageWidth = 36}, ACQ_ERR_WRONG_IMAGE_SIZE,
                    "Error in FGOpen: Image width must be an integer multiple of 8!");
    ExpectOpenFails({.imageHeight = 6}, ACQ_ERR_WRONG_IMAGE_SIZE,
                    "Error in FGOpen: Image height must be an integer multiple of 4!");
    // Column 1 would be rounded down to 0, where 640 columns fit, yet the open is refused. At a
    // vertical factor of 2 there are 240 rows, so 244 is too many although it is a multiple of 4.
    ExpectOpenFails({.imageWidth = 640, .startColumn = 1}, ACQ_ERR_AOI_FAILED);
    ExpectOpenFails({.verticalResolution = 2, .imageHeight = 244}, ACQ_ERR_AOI_FAILED);
    ExpectOpenFails({.imageHeight = 8, .startRow = kHuge}, ACQ_ERR_AOI_FAILED);
    // -8 and -4 are multiples of their increments, so they pass the rounding and are refused when
    // the size or the position is set, each with its own message.
    ExpectOpenFails({.imageHeight = -8}, ACQ_ERR_AOI_FAILED, "Error in FGOpen: Could not set image size.\n");
    ExpectOpenFails({.imageWidth = 64, .startColumn = -4}, ACQ_ERR_AOI_FAILED,
                    "Error in FGOpen: Could not set image position.\n");
}

TEST_P(OpenLayout, CountsAnIncrementOfZeroAsOne) {
    // Rounding divides by these increments, so a zero has to be replaced first. With a step of 1,
    // odd values such as 33, 7, 3 and 5 come through unchanged.
    SetPair("size_increment.width", 0, "size_increment.height", 0);
    SetPair("position_increment.x", 0, "position_increment.y", 0);
    OpenMono();
    EXPECT_EQ(HostImage(), (Area{0, 0, 640, 480}));
    OpenMono({.imageWidth = 33, .imageHeight = 7, .startRow = 3, .startColumn = 5});
    EXPECT_EQ(HostImage(), (Area{5, 3, 33, 7}));
}

TEST_P(OpenLayout, KeepsAnAbsoluteAoiInItsPlaceInAFullImage) {
    const OpenArguments part{.imageWidth = 64, .imageHeight = 8, .startRow = 10, .startColumn = 20};
    // The pixel at the part's own origin, kept to be found again at column 20, row 10 of the full
    // image.
    const int corner = OpenMono(part).Grab()[0].At(0, 0);
    ASSERT_EQ(camera().Close(), ACQ_OK);

    SetPair("absolute_x", 1, "absolute_y", 1);
    OpenMono(part);
    EXPECT_EQ(CameraAoi(), (Area{20, 10, 64, 8}));
    // The camera still reads out 64 x 8, but the host has to be told 640 x 480, since that is the
    // size of the buffer that a grab delivers.
    EXPECT_EQ(HostImage(), (Area{20, 10, 640, 480}));
    EXPECT_EQ(Grab()[0].At(20, 10), corner);
}

TEST_P(OpenLayout, ToleratesACameraThatKnowsNoAbsolutePosition) {
    // This one status is taken as "not absolute". Another failure of the same two calls makes the
    // open fail.
    sdk().Fail({"vx_AOI", Aoi::GetAbsoluteX}, RESULT_INVALID_PARAMETER);
    sdk().Fail({"vx_AOI", Aoi::GetAbsoluteY}, RESULT_INVALID_PARAMETER);
    OpenMono({.imageWidth = 64});
    EXPECT_EQ(HostImage(), (Area{0, 0, 64, 480}));
}

TEST_P(OpenLayout, TakesTheHeightOfMergedRowsAsTheLargestAsTheirModeAsks) {
    // Twice the sensor's 480 rows, so a height taken from the sensor cannot be mistaken for it.
    constexpr int kMergedHeight = 960;
    SetMono("merge_field_height", kMergedHeight);
    SetMono("merge_mode", static_cast<int>(MergeMode::Freerun));
    EXPECT_EQ(OpenMono().record().max_height, kMergedHeight);
    ASSERT_EQ(camera().Close(), ACQ_OK);

    // The standard edition takes any mode that merges, the other only the free-running one.
    SetMono("merge_mode", static_cast<int>(MergeMode::TriggeredBySoftware));
    EXPECT_EQ(OpenMono().record().max_height, IsTolvane() ? 480 : kMergedHeight);
}

TEST_P(OpenLayout, FollowsTheFormatOfASensorWithFixedFormats) {
    SetMono("arbitrary_aoi", 0);
    // The answer differs from the sensor's 640 x 480, which shows that the size comes from the
    // camera's current format.
    sdk().Answer({"vx_AOI", Aoi::GetSize}, Size{320, 240});
    for (const int sensor : {76, 77, 523, 541}) {
        SetMono("sensor_id", sensor);
        OpenMono();
        EXPECT_EQ(HostImage(), (Area{0, 0, 320, 240})) << sensor;
    }
    // A usual open sends an area for the automatic brightness; with fixed formats it has to be
    // left out.
    EXPECT_EQ(sdk().Count({"vx_AOI", Aoi::SetAutoBrightness}), 0);
}

BRISOLT_SUITE(VideoNorms, OpenTest);

TEST_P(VideoNorms, CentreTheirWindowOnTheSensor) {
    SetPair("sensor.width", 808, "sensor.height", 604);
    SetPair("position_increment.x", 8, "position_increment.y", 4);
    // Half of what is left over, rounded down to the position increment: (808 - 640) / 2 = 84
    // becomes 80, and (604 - 480) / 2 = 62 becomes 60. For the larger window 20 becomes 16 and 14
    // becomes 12.
    const Area ntsc{80, 60, 640, 480};
    const Area pal{16, 12, 768, 576};
    const Area whole{0, 0, 808, 604};
    const std::pair<const char*, Area> cases[] = {
        {"ntsc", ntsc}, {"S-NTSC", ntsc}, {"PAL", pal},    {"s-pal", pal},
        {"Secam", pal}, {"s-secam", pal}, {"auto", whole}, {"S-Auto", whole},
    };
    for (const auto& [norm, area] : cases) {
        // Norms are matched without regard to case, but the record keeps the spelling that the
        // caller gave.
        EXPECT_STREQ(OpenMono({.cameraType = norm}).record().camera_type, norm);
        EXPECT_EQ(CameraAoi(), area) << norm;
        EXPECT_EQ(HostImage(), area) << norm;
    }
    // The loop ends on an automatic norm, so that kind switches the mode on as well. An open
    // without a norm has to switch it off again.
    EXPECT_EQ(Get("compatibility_mode"), "enable");
    OpenMono();
    EXPECT_EQ(Get("compatibility_mode"), "disable");
}

TEST_P(VideoNorms, NeedARoomyEnoughSensorExceptNtsc) {
    SetPair("sensor.width", 320, "sensor.height", 240);
    for (const char* type : {"pal", "PELAGRA-2", "sorvel", "quennet pro"}) {
        SCOPED_TRACE(type);
        ExpectOpenFails({.cameraType = type}, ACQ_ERR_CAMERA_TYPE);
    }
    // A window of 640 x 480 does not fit here either, but this norm is cut down to the whole
    // sensor instead of being refused.
    OpenMono({.cameraType = "ntsc"});
    EXPECT_EQ(HostImage(), (Area{0, 0, 320, 240}));
}

}  // namespace
}  // namespace acq::test
