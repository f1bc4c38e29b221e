// Camera features that are only switched on and off, and that a capability bit announces.
#pragma once

#include "acquisition/camera.h"

namespace acq {

struct FeatureSwitch {
    DeviceCapability capability;
    DeviceFeature get;
    DeviceFeature set;
};

template <const FeatureSwitch& Switch>
HostCode SetFeatureEnable(Camera camera, Arguments values) {
    if (!camera.Has(Switch.capability)) return ACQ_ERR_NOT_SUPPORTED;
    const auto state = values.Single().Keyword(0, kEnableDisable, Case::Exact);
    if (!state) return state.error();
    return ConvertSdkError(camera.Write(Switch.set, *state));
}

inline Reply<int> ReadFeatureSwitch(Camera camera, const FeatureSwitch& feature) {
    if (!camera.Has(feature.capability)) return {.status = RESULT_NOT_SUPPORTED};
    return camera.Read(feature.get);
}

template <const FeatureSwitch& Switch>
HostCode GetFeatureEnable(Camera camera, Answer& answer) {
    const auto state = ReadFeatureSwitch(camera, Switch);
    return state ? answer.Give(EnableOrDisable(*state == kOn)) : ConvertSdkError(state.status);
}

template <const FeatureSwitch& Switch>
HostCode GetFeatureEnableValues(Camera camera, Answer& answer) {
    const auto state = ReadFeatureSwitch(camera, Switch);
    return state ? answer.GiveAll(kEnableDisable) : answer.Empty(ConvertSdkError(state.status));
}

}  // namespace acq
