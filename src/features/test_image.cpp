// The pictures that the sensor can deliver in place of what it sees.
#include "features/CIOVexo_Features.h"
#include "features/conventions.h"

namespace acq {
namespace {

/// Some test images can be varied by a number, which then follows the name.
Result<int> VariationOf(Camera camera, int image, Arguments values) {
    if (values.size() == 1) return 0;
    int minimum = 0;
    int maximum = 0;
    RETURN_IF_FAILED(TranslateSdkError(vx_GetTestImageValueRange(camera.handle, image, &minimum, &maximum)));
    return values.Integer(1).Within(minimum, maximum);
}

}  // namespace

HostCode SetTestImage(Camera camera, Arguments values) {
    if (!values.HasArray()) return ACQ_ERR_WRONG_TYPE;
    if (values.size() != 1 && values.size() != 2) return ACQ_ERR_WRONG_VALUE;
    const auto name = values.Text(0);
    if (!name || (values.size() == 2 && !values.Is(1, PAR_INTEGER))) return ACQ_ERR_WRONG_TYPE;
    const int image = FindKeyByName(*name, testImageNames);
    if (image == kNoKey) return ACQ_ERR_WRONG_VALUE;

    const auto supported = camera.Ask(vx_GetSupportedTestImages);
    if (!supported) return TranslateSdkError(supported.status);
    if (!IsAmong(image, *supported)) return ACQ_ERR_WRONG_VALUE;
    const auto variation = VariationOf(camera, image, values);
    if (!variation) return variation.error();
    return TranslateSdkError(vx_SetSensorTestImage(camera.handle, image, *variation));
}

HostCode ValuesTestImage(Camera camera, Answer& answer) {
    return GiveSupported(testImageNames, camera.Ask(vx_GetSupportedTestImages), answer);
}

}  // namespace acq
