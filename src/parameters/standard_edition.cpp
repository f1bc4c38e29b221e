// What the standard edition has built in, and the sequencer edition offers as extension parameters.
#include "acquisition/aoi_position.h"
#include "acquisition/capture_status.h"
#include "acquisition/focus.h"
#include "host/edition.h"
#include "parameters/families.h"
#include "sdk/test_images.h"

namespace acq {
namespace {

// "disable" and "off" are two spellings of the same choice. The table maps four words to three
// images, so it could not tell which of the two had been set.
constexpr auto kPlainTestImages = KeywordsFor<TestImage>(
    {{"disable", VX_TEST_NONE}, {"off", VX_TEST_NONE}, {"white", VX_TEST_WHITE}, {"black", VX_TEST_BLACK}});

// The keyword is matched without regard to case, and an unknown one returns before the camera is
// called.
HostCode SetPlainTestImage(Camera camera, Arguments values) {
    const auto image = values.Keyword(0, kPlainTestImages, Case::Any);
    if (!image) return image.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetSensorTestImage(camera.handle, *image, 0)));
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "test_image",
     .set = SetPlainTestImage, .presence = Presence::Unlisted},
    {.name = "focus", .description = "Set the focus of the Zefa",
     .set = SetFocus, .get = GetFocus, .range = RangeFocus},
    {.name = "aoi_absolute_pos_used",
     .get = GetAoiAbsolutePosUsed, .presence = Presence::Unlisted},
    {.name = "capture_status", .description = "Returns the number of errors as tuple",
     .get = GetCaptureStatus},
    {.name = "capture_status_do_reset", .description = "Resets the capture status information",
     .set = SetCaptureStatusDoReset},
};
// clang-format on

}  // namespace

// The sequencer edition gets an empty family here, so its extension parameters do not meet
// built-in ones of the same name. The choice is a compile-time constant.
constinit const Family kStandardEditionParameters = edition::kSequencer ? Family() : kParameters;

}  // namespace acq
