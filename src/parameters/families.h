// The families of built-in parameters. Each is one file, which ends in its table.
#pragma once

#include <array>

#include "parameters/parameter.h"

namespace acq {

extern const Family kPluginSettingsParameters;
extern const Family kLegacyParameters;
extern const Family kAcquisitionControlParameters;
extern const Family kGeometryParameters;
extern const Family kMultiRoiParameters;
extern const Family kSequenceRoiParameters;
extern const Family kRoiMergeParameters;
extern const Family kImageFormatParameters;
extern const Family kTransferParameters;
extern const Family kExposureParameters;
extern const Family kGainParameters;
extern const Family kAutoBrightnessParameters;
extern const Family kSensorResponseParameters;
extern const Family kBlackLevelParameters;
extern const Family kTriggerParameters;
extern const Family kDigitalIoParameters;
extern const Family kPwmParameters;
extern const Family kStrobeParameters;
extern const Family kMimParameters;
extern const Family kTimestampParameters;
extern const Family kWhiteBalanceParameters;
extern const Family kColorProcessingParameters;
extern const Family kImageProcessingParameters;
extern const Family kFaceDetectionParameters;
extern const Family kCameraFeatureParameters;
extern const Family kDeviceInformationParameters;
extern const Family kStandardEditionParameters;

inline constexpr std::array kFamilies{
    &kPluginSettingsParameters,
    &kLegacyParameters,
    &kAcquisitionControlParameters,
    &kGeometryParameters,
    &kMultiRoiParameters,
    &kSequenceRoiParameters,
    &kRoiMergeParameters,
    &kImageFormatParameters,
    &kTransferParameters,
    &kExposureParameters,
    &kGainParameters,
    &kAutoBrightnessParameters,
    &kSensorResponseParameters,
    &kBlackLevelParameters,
    &kTriggerParameters,
    &kDigitalIoParameters,
    &kPwmParameters,
    &kStrobeParameters,
    &kMimParameters,
    &kTimestampParameters,
    &kWhiteBalanceParameters,
    &kColorProcessingParameters,
    &kImageProcessingParameters,
    &kFaceDetectionParameters,
    &kCameraFeatureParameters,
    &kDeviceInformationParameters,
    &kStandardEditionParameters,
};

extern const NameForm kFaceForm;
extern const NameForm kMimForm;
extern const NameForm kGpioForm;
extern const NameForm kZoomForm;

/// In the order in which they are tried, after the exact names.
inline constexpr std::array kNameForms{&kFaceForm, &kMimForm, &kGpioForm, &kZoomForm};

}  // namespace acq
