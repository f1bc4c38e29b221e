// The camera's sequencer. All of its state is the camera's: every get asks.
#include "sdk/sequencer.h"

#include "features/CIOVexo_Features.h"
#include "features/conventions.h"

namespace acq {
namespace {

HostCode GiveTrueOrFalse(Camera camera, Sequencer query, Answer& answer) {
    const auto state = camera.Read(query);
    return state ? answer.Give(TrueOrFalse(*state != kOff)) : TranslateSdkError(state.status);
}

HostCode SendFileName(Camera camera, Sequencer command, Arguments values) {
    const auto name = Sole(values).Text(0);
    if (!name) return name.error();
    auto wide = Widened(*name);
    if (!wide) return ACQ_ERR_WRONG_VALUE;
    return TranslateSdkError(camera.Send(command, wide->data(), 0));  // The terminator gives the length.
}

HostCode WriteSetNumber(Camera camera, Sequencer command, Arguments values) {
    const auto set = Sole(values).Integer(0).Within(0, VX_LAST_SEQUENCER_SET);
    return set ? TranslateSdkError(camera.Write(command, *set)) : set.error();
}

HostCode GiveGains(Camera camera, Answer& answer) {
    const auto gains = camera.Read<SequencerGains>(Sequencer::GetFeatureValue);
    return gains ? answer.GiveAll(*gains) : TranslateSdkError(gains.status);
}

}  // namespace

// The sequencer as a whole

HostCode GetSequencerModeEnabled(Camera camera, Answer& answer) {
    return GiveTrueOrFalse(camera, Sequencer::GetModeEnabled, answer);
}

HostCode SetSequencerModeEnabled(Camera camera, Arguments values) {
    return WriteKeyword(camera, Sequencer::SetModeEnabled, values, kTrueFalse);
}

HostCode GetSequencerConfigurationEnabled(Camera camera, Answer& answer) {
    return GiveTrueOrFalse(camera, Sequencer::GetConfigurationEnabled, answer);
}

HostCode SetSequencerConfigurationEnabled(Camera camera, Arguments values) {
    return WriteKeyword(camera, Sequencer::SetConfigurationEnabled, values, kTrueFalse);
}

HostCode GetSequencerModeSupported(Camera camera, Answer& answer) {
    return GiveTrueOrFalse(camera, Sequencer::GetSupported, answer);
}

HostCode ValuesTrueFalse(Camera, Answer& answer) { return answer.GiveAll(kTrueFalse); }

HostCode SetSequencerDoReset(Camera camera, Arguments) {
    return TranslateSdkError(camera.Execute(Sequencer::Reset));
}

HostCode SetSequencerConfigurationLoad(Camera camera, Arguments values) {
    return SendFileName(camera, Sequencer::LoadConfiguration, values);
}

HostCode SetSequencerConfigurationSave(Camera camera, Arguments values) {
    return SendFileName(camera, Sequencer::SaveConfiguration, values);
}

// Its sets, and the paths between them

HostCode SetSequencerSetDoSave(Camera camera, Arguments) {
    return TranslateSdkError(camera.Execute(Sequencer::SaveSet));
}

HostCode GetSequencerSetStart(Camera camera, Answer& answer) {
    return GiveNumber(camera, Sequencer::GetStart, answer);
}

HostCode SetSequencerSetStart(Camera camera, Arguments values) {
    return WriteSetNumber(camera, Sequencer::SetStart, values);
}

HostCode GetSequencerSetSelected(Camera camera, Answer& answer) {
    return GiveNumber(camera, Sequencer::GetSelectedSet, answer);
}

HostCode SetSequencerSetSelected(Camera camera, Arguments values) {
    return WriteSetNumber(camera, Sequencer::SelectSet, values);
}

HostCode RangeSequencerSet(Camera, Answer& answer) { return answer.Give(0, VX_LAST_SEQUENCER_SET, 1, 0); }

/// Index, next set, trigger source, and a text that is reserved like the record's last word.
HostCode GetSequencerSetPath(Camera camera, Answer& answer) {
    const auto path = camera.Read<SequencerPath>(Sequencer::GetPath);
    if (!path) return TranslateSdkError(path.status);
    return answer.Give(path->index, path->nextSet, FindNameByKey(path->triggerSource, triggerSourceNames, ""),
                       "");
}

HostCode SetSequencerSetPath(Camera camera, Arguments values) {
    if (!values.HasArray()) return ACQ_ERR_WRONG_TYPE;
    if (values.size() != 4) return ACQ_ERR_WRONG_VALUE;
    if (!values.Is(0, PAR_INTEGER) || !values.Is(1, PAR_INTEGER) || !values.Is(2, PAR_STRING) ||
        !values.Is(3, PAR_STRING)) {
        return ACQ_ERR_WRONG_TYPE;
    }
    const auto index = values.Integer(0).Within(0, VX_LAST_SEQUENCER_PATH);
    const auto nextSet = values.Integer(1).Within(0, VX_LAST_SEQUENCER_SET);
    const int source = FindKeyByName(*values.Text(2), triggerSourceNames);
    if (!index || !nextSet || source == kNoKey) return ACQ_ERR_WRONG_VALUE;
    const SequencerPath path{.index = *index, .nextSet = *nextSet, .triggerSource = source};
    return TranslateSdkError(camera.Write(Sequencer::SetPath, path));
}

// The settings that a set holds

HostCode GetSequencerFeatureSelected(Camera camera, Answer& answer) {
    const auto feature = camera.Read<std::int64_t>(Sequencer::GetSelectedFeature);
    return feature ? answer.Give(FindSequencerFeatureName(*feature, "")) : TranslateSdkError(feature.status);
}

HostCode SetSequencerFeatureSelected(Camera camera, Arguments values) {
    const auto name = Sole(values).Text(0);
    if (!name) return name.error();
    const std::int64_t feature = FindSequencerFeatureKey(*name);
    if (feature == kNoKey) return ACQ_ERR_WRONG_VALUE;
    return TranslateSdkError(camera.Write(Sequencer::SelectFeature, feature));
}

HostCode ValuesSequencerFeatureSelected(Camera, Answer& answer) {
    return answer.GiveAll(sequencerFeatureNames);
}

HostCode GetSequencerFeatureEnabled(Camera camera, Answer& answer) {
    return GiveTrueOrFalse(camera, Sequencer::GetFeatureEnabled, answer);
}

HostCode SetSequencerFeatureEnabled(Camera camera, Arguments values) {
    return WriteKeyword(camera, Sequencer::SetFeatureEnabled, values, kTrueFalse);
}

HostCode GetSequencerFeatureSupported(Camera camera, Answer& answer) {
    return GiveSupported(sequencerFeatureNames, camera.Read<std::int64_t>(Sequencer::GetSupportedFeatures),
                         answer);
}

HostCode GetSequencerFeatureValue(Camera camera, Answer& answer) {
    const auto feature = camera.Read(Sequencer::GetSelectedFeature);  // The SDK also answers in 32 bits.
    if (!feature) return TranslateSdkError(feature.status);
    switch (*feature) {
        case VX_SEQUENCER_EXPOSURE: return GiveNumber<double>(camera, Sequencer::GetFeatureValue, answer);
        case VX_SEQUENCER_GAIN: return GiveGains(camera, answer);
        case VX_SEQUENCER_AOI_OFFSET_X:
        case VX_SEQUENCER_AOI_OFFSET_Y: return GiveNumber(camera, Sequencer::GetFeatureValue, answer);
        default: return ACQ_ERR_REFUSED;
    }
}

}  // namespace acq
