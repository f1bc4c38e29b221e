// What the parameters of the camera's automatic controls have in common.
#pragma once

#include <span>

#include "acquisition/camera.h"
#include "sdk/auto_control.h"

namespace acq {

// vx_SetAutoParameter, with one double or with two.

struct AutoPair {
    double first = 0;
    double second = 0;
};

Reply<double> ReadAuto(Device device, AutoParameter query);
Status WriteAuto(Device device, AutoParameter command, double value);
Reply<AutoPair> ReadAutoPair(Device device, AutoParameter query);
Status WriteAutoPair(Device device, AutoParameter command, AutoPair values);

/// The two commands of one switch or number.
struct AutoSetting {
    AutoParameter set;
    AutoParameter get;
};

/// Whether the camera reports one of the AutoCapability bits of `mask`.
bool HasAutoInfoFlag(Device device, int mask);

/// A control that a camera may have.
struct AutoControl {
    AutoCapability capability;
    AutoSetting commands;
};

inline constexpr AutoControl kAutoGainAndExposure{
    VX_AUTO_GAIN_AND_EXPOSURE,
    {AutoParameter::SetAutoGainAndExposure, AutoParameter::GetAutoGainAndExposure}};

/// The switch of the first of `controls` that the camera has; RESULT_FAILURE when it has none of them.
Reply<AutoSetting> SelectAutoSwitch(Device device, std::span<const AutoControl> controls);

/// Ahead of a manual exposure or gain. The separate controls are left as they are.
HostCode SwitchCombinedControlOff(Camera camera);

/// Refuses, and says `complaint`, while the frame rate is automatic.
HostCode RequireManualFrameRate(Camera camera, const char* complaint);

/// Turns a switch on behalf of one of the keywords "auto", "manual" and "off".
HostCode SwitchAuto(Camera camera, AutoParameter command, double state);

inline constexpr auto kAutoOrManual =
    KeywordsFor<double>({{"auto", VX_AUTO_ON}, {"manual", VX_AUTO_OFF}, {"off", VX_AUTO_OFF}});

/// Answers a number that the SDK keeps as a double without its fraction.
HostCode GiveTruncated(Answer& answer, double number);

// The part of the image that a control measures: first and last row and column, or 1 for all of it.

HostCode SetMeasuringArea(Camera camera, Arguments values, Aoi command);

/// `missing` is the answer of an SDK that has no AOI calls.
HostCode GetMeasuringArea(Camera camera, Answer& answer, Aoi query, HostCode missing);

}  // namespace acq
