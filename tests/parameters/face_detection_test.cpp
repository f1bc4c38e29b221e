// Face detection: its settings, and the faces as a list and one by one.
#include "tests/support/fixture.h"

namespace acq::test {

// Begins with the colour camera open. The number of faces it sees is planted through the property
// faces_in_scene.
BOTH_EDITIONS_SUITE(Faces, ColorCameraTest);

TEST_P(Faces, SettingsReachTheCameraAndReadBack) {
    // Detection is switched off first and on last, because the grab further down needs it running.
    ExpectRoundTrips({
        {"face_detection", {"disable"}},
        {"face_detection", {"enable"}},
        {"face_detection_search_angle_mode", {"enable"}},
        {"face_detection_search_angle_mode", {"disable"}},
        {"face_detection_search_angle", {-1}},
        {"face_detection_max_num_overlays", {1}},
        {"face_detection_line_width", {6}},
    });
    // Two switches with two positions each make four different commands, and each set above must
    // have sent its own exactly once.
    for (const int command : {1, 2, 5, 6}) {
        EXPECT_EQ(sdk().Count({"vx_FaceDetection", command}), 1) << command;
    }
    EXPECT_EQ(sdk().Last({"vx_FaceDetection", 3}).As(), -1);
    EXPECT_EQ(sdk().Last({"vx_FaceDetection", 15}).As(), 1);
    EXPECT_EQ(sdk().Last({"vx_FaceDetection", 17}).As(), 6);
    // The overlay is drawn into the grabbed image itself. The pixel lies in the centre column of
    // the first face, 160, and 55 rows above its centre row, 240.
    EXPECT_EQ(Grab()[2].At(160, 185), 255);
    // The search angle accepts -1, as set above, but does not list it among its values.
    ExpectReadings({
        {"face_detection_values", Ok("enable", "disable")},
        {"face_detection_search_angle_values", Ok(0, 90, 270)},
        {"face_detection_max_num_overlays_values", Ok(0, 1, 2, 3, 4, 5, 6, 7, 8)},
        {"face_detection_line_width_values", Ok(2, 4, 6, 8, 10, 12, 14, 16)},
    });
}

TEST_P(Faces, AreAnsweredRowFirst) {
    // With detection off the list is empty, which is a success and not a failure.
    EXPECT_EQ(Get("face_detection_get_face_list"), Ok());
    SetProperty("faces_in_scene", 2);
    Given("face_detection", {"enable"});
    // Each face takes six values, beginning with row and column, so two faces make twelve. The
    // index is the last character of the name alone: get_face_21 answers face 1. An index behind
    // the last face gives an empty answer, and these names do not match in capitals.
    ExpectReadings({
        {"face_detection_num_detected_faces", {2}},
        {"face_detection_get_face_list", Ok(240, 160, 112, 120, 0, 1, 240, 320, 112, 120, -5, 1)},
        {"face_detection_get_face_1", Ok(240, 320, 112, 120, -5, 1)},
        {"face_detection_get_face_21", Ok(240, 320, 112, 120, -5, 1)},
        {"face_detection_get_face_2", Ok()},
        {"FACE_DETECTION_GET_FACE_1", ACQ_ERR_NOT_SUPPORTED},
        {"face_detection_get_face_description",
         {"Returns a single, index specified face, e.g. face_detection_get_face_0."}},
    });
    // The request must state the size of one face, 72 bytes, and room for two of them. Its buffer
    // is a head of 32 bytes and 2 * 72 for the faces, 176 in all.
    sim::Bytes request = sim::BytesOf(72, 0, 2);
    request.resize(32 + 2 * 72);
    EXPECT_EQ(sdk().Last({"vx_FaceDetection", 10}).data, request);
}

TEST_P(Faces, OnlyTolvaneChecksTheIndexCharacter) {
    // Ten faces, so that 8 is refused for its character and not for want of a face.
    SetProperty("faces_in_scene", 10);
    Given("face_detection", {"enable"});
    const Expected refused = Fails(ACQ_ERR_WRONG_VALUE);
    // In this scene face n lies in column 160 * (n + 1) and is turned by -5 * n, so face 7 is at
    // 1280 with -35. Where the character is not checked, a name without an index gives face 0.
    ExpectReadings({
        {"face_detection_get_face_7", Ok(240, 1280, 112, 120, -35, 1)},
        {"face_detection_get_face_8", IsTolvane() ? refused : Ok(240, 1440, 112, 120, -40, 1)},
        {"face_detection_get_face", IsTolvane() ? refused : Ok(240, 160, 112, 120, 0, 1)},
    });
}

TEST_P(Faces, ACountThatDoesNotFitIsAFailure) {
    Given("face_detection", {"enable"});
    // 170 faces make 1020 values, which still fit. One more would make 1026, and the whole list
    // then fails instead of being cut short.
    SetProperty("faces_in_scene", 170);
    EXPECT_EQ(Get("face_detection_get_face_list").count, 1020);
    SetProperty("faces_in_scene", 171);
    EXPECT_EQ(Get("face_detection_get_face_list"), ACQ_ERR_UNSPECIFIED);
    // The count is judged before the index, so even face 0 is refused. At 72 bytes each,
    // 0x7fffffff faces would overflow an int.
    for (const int count : {-1, 0x7fffffff}) {
        SetProperty("faces_in_scene", count);
        EXPECT_EQ(Get("face_detection_get_face_0"), ACQ_ERR_UNSPECIFIED);
    }
}

TEST_P(Faces, RefusalsAndSdkFailures) {
    ExpectRefusals({
        {"face_detection", {"Enable"}, ACQ_ERR_WRONG_VALUE},
        {"face_detection", {1}, ACQ_ERR_WRONG_TYPE},
        {"face_detection", {"enable", "enable"}, ACQ_ERR_WRONG_VALUE},
        {"face_detection_search_angle", {-2}, ACQ_ERR_WRONG_VALUE},
        {"face_detection_line_width", {2.0}, ACQ_ERR_WRONG_TYPE},
        {"face_detection_line_width", {3}, ACQ_ERR_WRONG_VALUE},
    });
    // The angle of -2 was refused before the command that sets angles was sent.
    EXPECT_EQ(sdk().Count({"vx_FaceDetection", 3}), 0);

    using enum LastError;
    // Detection uses one SDK function for everything, so a failure is planted by its command
    // number.
    const auto command = [](int number) { return sim::Calls("vx_FaceDetection", number); };
    ExpectSdkFailures({
        {"face_detection", {"enable"}, command(2), -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"face_detection", command(19), 195, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"face_detection_search_angle", command(4), -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"face_detection_get_face_list", command(11), 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"face_detection_get_face_0", command(10), -1, ACQ_ERR_UNSPECIFIED, NotRecorded},
    });
    // A switch can only be on or off. An answer of 2 is neither, and must be reported instead of
    // being taken for on.
    sdk().Answer(command(7), 2);
    EXPECT_EQ(Get("face_detection_search_angle_mode"), ACQ_ERR_UNSPECIFIED);
}

TEST_P(Faces, ACameraWithoutThemRefusesFirstOfAll) {
    SetProperty("face_capabilities", 0x2);
    // "wide" would be the wrong type and "x" below no index, but the missing capability is found
    // before either is looked at.
    EXPECT_EQ(Set("face_detection_line_width", {"wide"}), ACQ_ERR_NOT_SUPPORTED);
    EXPECT_EQ(Get("face_detection_line_width_values"), Fails(ACQ_ERR_NOT_SUPPORTED));
    EXPECT_EQ(Get("face_detection_get_face_x"), ACQ_ERR_NOT_SUPPORTED);
}

}  // namespace acq::test
