// Lookup table presets, effects, edge enhancement and hot pixels.
#include "tests/support/fixture.h"

namespace acq::test {

// Picture processing is driven by keywords here, and the tests compare each keyword with the mode
// number or table that reaches the simulated SDK and often with the grabbed pixels. Lookup table,
// gray conversion and raw permission share one SDK call, vx_SetCameraLUT, so setting one can
// disturb another; several tests pin down those side effects. Others change the board type, the
// SDK generation or a stored code to see which keywords are still offered. The final test makes
// single SDK calls fail one by one.
BOTH_EDITIONS_SUITE(ImageProcessing, ColorCameraTest);

TEST_P(ImageProcessing, EveryPresetIsSentAsItsModeWithZeroedTables) {
    const Values presets{"identity", "negative", "glow1", "glow2",    "astro1",     "rainbow1",
                         "map1",     "cold_hot", "sepic", "only_red", "only_green", "only_blue"};
    Values offered{"disable", "enable"};
    EXPECT_EQ(Get("lut"), "disable");
    // Each preset has its own bit, from 0x100 upwards in list order, and the low two bits are set
    // with it: "identity" is 0x103, "negative" 0x203, and "only_red", ten places in, 0x20003.
    // Reordering the presets breaks this sum.
    int bit = 0x100;
    for (const Value& preset : presets) {
        ExpectRoundTrips({{"lut", {preset}}});
        EXPECT_EQ(Property("lut_mode"), bit + 3) << preset;
        offered.push_back(preset);
        bit <<= 1;
    }
    // A preset sends no curve of its own: the data is three channels of 64 doubles, all zero.
    EXPECT_EQ(sdk().Last("vx_SetCameraLUT").data, sim::Bytes(3 * 64 * sizeof(double)));
    EXPECT_EQ(Get("lut_values"), Expected(offered));
    // Case does not matter for this parameter, "TRUE" and "false" stand in for "enable" and
    // "disable", and the reading is the lower-case keyword.
    ExpectRoundTrips(
        {{"lut", {"TRUE"}, {"enable"}}, {"lut", {"Glow1"}, {"glow1"}}, {"lut", {"false"}, {"disable"}}});
}

TEST_P(ImageProcessing, GrayConversionRidesOnATableAndTakesItAlongWhenDisabled) {
    Given("lut", {"only_red"});
    EXPECT_EQ(Grab()[1].At(0, 0), 0);

    ExpectRoundTrips({{"convert_to_gray", {"True"}, {"enable"}}});
    // "only_red" alone is 0x20003; gray conversion adds 0x4 and leaves the preset bits in place,
    // so the preset name can still be read.
    EXPECT_EQ(Property("lut_mode"), 0x20007);
    EXPECT_EQ(Get("lut"), "only_red");
    EXPECT_EQ(Get("convert_to_gray_values"), Ok("enable", "disable"));
    const Frame gray = Grab();
    EXPECT_TRUE(gray[0].Pixels() == gray[1].Pixels());
    EXPECT_EQ(Set("convert_to_gray", {"on"}), ACQ_ERR_WRONG_VALUE);

    // Switching gray off drops the table as well. Gray conversion then has nothing to ride on,
    // which is why enabling it again fails with the printed message.
    ExpectRoundTrips({{"convert_to_gray", {"disable"}}});
    EXPECT_EQ(Get("lut"), "disable");
    EXPECT_EQ(Set("convert_to_gray", {"enable"}), ACQ_ERR_SDK_CALL);
    EXPECT_TRUE(Printed("Error in FGSetParam: no lookup table defined or set."));

    // A host-supplied table needs 256 levels per channel here; this one maps each level to itself.
    corvax::Lut identity;
    for (int level = 0; level < 256; ++level) {
        for (auto* table : {&identity.red, &identity.green, &identity.blue}) table->push_back(level);
    }
    ASSERT_EQ(camera().SetLut(identity), ACQ_OK);
    EXPECT_EQ(Get("lut"), "enable");
    ExpectRoundTrips({{"convert_to_gray", {"enable"}}});
    // The host's own table counts as 0x1 and gray as 0x4. No preset bit is set, so the name reads
    // as plain "enable".
    EXPECT_EQ(Property("lut_mode"), 0x5);
    EXPECT_EQ(Get("lut"), "enable");
}

TEST_P(ImageProcessing, AllowingRawLeavesOnOnlyATableThatIsInUse) {
    // Returns the first argument of each vx_SetCameraLUT call made during one round trip. The
    // history is cleared first so that calls from earlier settings do not count.
    const auto modesSentFor = [&](const char* state) {
        ForgetHistory();
        ExpectRoundTrips({{"allow_raw_with_lut", {state}}});
        std::vector<double> modes;
        for (const sim::Call& call : sdk().Received("vx_SetCameraLUT")) modes.push_back(call.arguments[0]);
        return modes;
    };
    // With no table in use, a table is switched on (1) and straight off again (0) around the
    // change.
    EXPECT_EQ(modesSentFor("enable"), (std::vector<double>{1, 0}));
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 40}).As(), 1);
    EXPECT_EQ(modesSentFor("disable"), (std::vector<double>{1, 0, 0}));
    // Now a table is in use: enabling raw sends only the 1, with no 0 after it, and the preset
    // still reads "negative" once raw is disabled again.
    Given("lut", {"negative"});
    EXPECT_EQ(modesSentFor("enable"), (std::vector<double>{1}));
    EXPECT_EQ(modesSentFor("disable"), (std::vector<double>{1, 0}));
    EXPECT_EQ(Get("lut"), "negative");
}

TEST_P(ImageProcessing, TheBoardDecidesWhatTheTableCanDo) {
    OpenMono();
    ExpectRoundTrips({{"lut", {"negative"}}});
    // A mono camera accepts a table but not gray conversion, and the failed reading still hands
    // back the text "none".
    EXPECT_EQ(Set("convert_to_gray", {"enable"}), ACQ_ERR_REFUSED);
    EXPECT_EQ(Get("convert_to_gray"), Fails(ACQ_ERR_NOT_SUPPORTED, "none"));
    EXPECT_EQ(Get("convert_to_gray_values"), Fails(ACQ_ERR_UNSPECIFIED));

    // The camera is reopened after the board type changes, and the table that worked a moment ago
    // is now unsupported.
    SetProperty("board_type", 0x63);
    OpenMono();
    // Order of checks: for "lut" a wrong type is reported before the missing support, but for
    // "allow_raw_with_lut" the missing support comes first. An unknown keyword such as "other" is
    // also unsupported here, not a wrong value.
    ExpectRefusals({
        {"lut", {1}, ACQ_ERR_WRONG_TYPE},
        {"lut", {"other"}, ACQ_ERR_NOT_SUPPORTED},
        {"allow_raw_with_lut", {1}, ACQ_ERR_NOT_SUPPORTED},
    });
    ExpectReadings({
        {"lut", Fails(ACQ_ERR_NOT_SUPPORTED, "none")},
        {"lut_values", Fails(ACQ_ERR_NOT_SUPPORTED, "disable")},
        {"allow_raw_with_lut", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"allow_raw_with_lut_values", Fails(ACQ_ERR_NOT_SUPPORTED)},
    });
}

TEST_P(ImageProcessing, EffectsAndEdgeEnhancementReachThePicture) {
    const Frame plain = Grab();
    ExpectRoundTrips({{"image_effect", {"sepia"}},
                      {"image_effect", {"monochrome"}},
                      {"image_effect", {"Negative"}, {"negative"}}});
    // The code sent is the keyword's place in the value list, counted from 0: "negative" is 3.
    EXPECT_EQ(sdk().Last({"vx_DeviceFeature", 65}).As(), 3);
    EXPECT_EQ(Grab()[0].At(0, 0), 255 - plain[0].At(0, 0));

    // The effect must be off before the last comparison, so that the difference from the plain
    // frame comes from edge enhancement alone.
    ExpectRoundTrips({{"image_effect", {"disable"}},
                      {"edge_enhancement", {"strong"}},
                      {"edge_enhancement", {"WEAK"}, {"weak"}}});
    // Here the code is not the list index: "weak" comes second in the list but is stored as 2.
    EXPECT_EQ(Property("edge_enhancement"), 2);
    EXPECT_FALSE(Grab()[0].Pixels() == plain[0].Pixels());
    EXPECT_EQ(Get("image_effect_values"), Ok("disable", "sepia", "monochrome", "negative"));
    EXPECT_EQ(Get("edge_enhancement_values"), Ok("disable", "weak", "strong"));
}

TEST_P(ImageProcessing, HotPixelsAreCorrectedWithEitherSdk) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older);
        if (older) UseOlderSdk();
        OpenColor();
        ExpectRoundTrips(
            {{"bad_pixel_correction", {"disable"}}, {"bad_pixel_correction", {"true"}, {"enable"}}});
        EXPECT_EQ(Property("hot_pixel_mode"), 2);
        // Both SDKs end in the same camera state, but only the older one gets there through this
        // call.
        EXPECT_EQ(sdk().Count({"vx_SetBadPixelCorrection", 2}), older ? 1 : 0);
        EXPECT_EQ(Get("bad_pixel_correction_values"), Ok("disable", "enable"));

        // Without any known hot pixels only "disable" is offered.
        SetProperty("hot_pixel_count", 0);
        EXPECT_EQ(Get("bad_pixel_correction_values"), "disable");
        // Mode 1 reads as "enable" too, although setting "enable" stores 2; mode 3 has no keyword.
        SetProperty("hot_pixel_mode", 1);
        EXPECT_EQ(Get("bad_pixel_correction"), "enable");
        SetProperty("hot_pixel_mode", 3);
        EXPECT_EQ(Get("bad_pixel_correction"), ACQ_ERR_NOT_SUPPORTED);
    }
    // This has to follow the loop: the older SDK is still active from its last round, and only
    // there is the failing function called.
    ExpectSdkFailures({{"bad_pixel_correction",
                        {"enable"},
                        "vx_SetBadPixelCorrection",
                        155,
                        ACQ_ERR_NOT_SUPPORTED,
                        LastError::NotRecorded}});
}

TEST_P(ImageProcessing, RefusalsAndUnknownCodes) {
    // The table preset is spelled "sepic" and the effect "sepia"; each parameter refuses the
    // other's spelling.
    ExpectRefusals({
        {"lut", {"sepia"}, ACQ_ERR_WRONG_VALUE},
        {"allow_raw_with_lut", {"Enable"}, ACQ_ERR_WRONG_VALUE},
        {"allow_raw_with_lut", {"enable", "enable"}, ACQ_ERR_NOT_SUPPORTED},
        {"image_effect", {"sepia", "sepia"}, ACQ_ERR_NOT_SUPPORTED},
        {"image_effect", {1}, ACQ_ERR_WRONG_TYPE},
        {"image_effect", {"sepic"}, ACQ_ERR_WRONG_VALUE},
        {"edge_enhancement", {"enable"}, ACQ_ERR_WRONG_VALUE},
        {"bad_pixel_correction", {"on"}, ACQ_ERR_WRONG_VALUE},
    });
    // Codes that no keyword covers, 2 for the raw switch and 7 for the effect, must come back as
    // errors and not as some nearby keyword.
    sdk().Answer({"vx_DeviceFeature", 39}, 2);
    SetProperty("image_effect", 7);
    EXPECT_EQ(Get("allow_raw_with_lut"), ACQ_ERR_WRONG_VALUE);
    EXPECT_EQ(Get("image_effect"), Fails(ACQ_ERR_WRONG_TYPE));
}

TEST_P(ImageProcessing, SdkFailures) {
    using enum LastError;
    const auto feature = [](int command) { return sim::Calls("vx_DeviceFeature", command); };
    // A table has to be in use beforehand, so that the last check can show that none of the failed
    // calls replaced or dropped it.
    Given("lut", {"map1"});
    // Result 155 becomes "not supported" for raw permission and effects, but an SDK error for the
    // table. The effect "other" fails at command 66, so the camera is asked before the keyword is
    // judged. A failed reading of edge enhancement still succeeds, with "disable".
    ExpectSdkFailures({
        {"lut", {"glow1"}, "vx_SetCameraLUT", 155, ACQ_ERR_SDK_CALL, Recorded},
        {"convert_to_gray", {"disable"}, "vx_SetCameraLUT", -1, ACQ_ERR_SDK_CALL, Recorded},
        {"allow_raw_with_lut", {"enable"}, feature(40), 155, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"allow_raw_with_lut", {"enable"}, feature(40), 125, ACQ_ERR_SDK_CALL, NotRecorded},
        {"allow_raw_with_lut", feature(39), -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"image_effect", {"other"}, feature(66), 155, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"image_effect", {"sepia"}, feature(65), 125, ACQ_ERR_WRONG_TYPE, NotRecorded},
        {"image_effect", feature(66), -1, Fails(ACQ_ERR_SDK_CALL), NotRecorded},
        {"image_effect_values", feature(66), 125, Fails(ACQ_ERR_WRONG_TYPE), NotRecorded},
        {"edge_enhancement", {"weak"}, "vx_SetEdgeEnhancement", 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"edge_enhancement", {"weak"}, "vx_SetEdgeEnhancement", 125, ACQ_ERR_SDK_CALL, Recorded},
        {"edge_enhancement", "vx_SetEdgeEnhancement", -1, Ok("disable"), NotRecorded},
        {"bad_pixel_correction", {"enable"}, "vx_HotPixel", -1, ACQ_ERR_SDK_CALL, Recorded},
        {"bad_pixel_correction", "vx_HotPixel", -1, ACQ_ERR_UNSPECIFIED, Recorded},
    });
    EXPECT_EQ(Get("lut"), "map1");
}

}  // namespace acq::test
