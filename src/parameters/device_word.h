// The common shape of parameters that are one word of the camera's device features.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// The failure of a query: one that the camera does not offer leaves no value at all.
inline HostCode QueryFailure(Status status, Answer& answer) {
    return status == RESULT_NOT_SUPPORTED ? answer.Empty(ACQ_ERR_NOT_SUPPORTED) : ACQ_ERR_UNSPECIFIED;
}

/// Minimum, maximum, increment and default. A camera that names no default has the default 0.
inline HostCode GiveDeviceRange(Camera camera, Answer& answer, DeviceFeature rangeQuery,
                                DeviceFeature defaultQuery) {
    answer.PresetZeros(PAR_INTEGER, 4);
    const auto range = camera.Read<Range<int>>(rangeQuery);
    if (!range) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(range->minimum, range->maximum, range->increment, *camera.Read(defaultQuery));
}

/// A word that the host knows by keywords, spelt in their exact case.
template <class Code, std::size_t N>
struct KeywordSetting {
    Keywords<Code, N> keywords;
    DeviceFeature get;
    DeviceFeature set;

    Reply<Code> Read(Camera camera) const { return camera.Read<Code>(get); }
};

template <class Code, std::size_t N>
KeywordSetting(Keywords<Code, N>, DeviceFeature, DeviceFeature) -> KeywordSetting<Code, N>;

template <const auto& Setting>
HostCode SetKeywordSetting(Camera camera, Arguments values) {
    const auto code = values.Single(ACQ_ERR_NOT_SUPPORTED).Keyword(0, Setting.keywords, Case::Exact);
    if (!code) return code.error();
    return UnsupportedOr(ACQ_ERR_SDK_CALL, camera.Write(Setting.set, *code));
}

template <const auto& Setting>
HostCode GetKeywordSetting(Camera camera, Answer& answer) {
    const auto code = Setting.Read(camera);
    return code ? answer.GiveKeyword(Setting.keywords, *code, ACQ_ERR_WRONG_VALUE)
                : QueryFailure(code.status, answer);
}

/// All the keywords, provided that the camera has the setting.
template <const auto& Setting>
HostCode ListKeywordSetting(Camera camera, Answer& answer) {
    const auto code = Setting.Read(camera);
    return code ? answer.GiveAll(Setting.keywords) : QueryFailure(code.status, answer);
}

}  // namespace acq
