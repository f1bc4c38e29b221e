// Which automatic controls the camera has, and the base of the features that are such controls.
#pragma once

#include "camera/feature.h"
#include "sdk/auto_control.h"

namespace sim {

class AutoInfo : public Feature {
public:
    explicit AutoInfo(Camera& owner);

    AutoInfoRecord record{};
};

/// Adds the declarations for vx_SetAutoParameter, whose values are all doubles.
class AutoControl : public Feature {
protected:
    explicit AutoControl(Camera& owner) : Feature(owner), info(camera.Get<AutoInfo>().record) {}

    /// Applies to the calls declared after it. Takes AutoCapability bits, of which one is enough.
    void OfferedWith(int bits) {
        OfferedWhile([this, bits] { return info.capabilities & bits; });
    }

    template <class T>
    void ReadsOne(AutoParameter query, const T& member) {
        On(entry::vx_SetAutoParameter, query, [&member](AutoParameter, double* first, double*) {
            if (first) *first = member;
            return SuccessIf(first != nullptr);
        });
    }

    void ReadsTwo(AutoParameter query, const double& one, const double& other) {
        On(entry::vx_SetAutoParameter, query, [&one, &other](AutoParameter, double* first, double* second) {
            if (!first || !second) return RESULT_INVALID_PARAMETER;
            *first = one;
            *second = other;
            return RESULT_SUCCESS;
        });
    }

    template <class T, class Allowed>
    void WritesOne(AutoParameter command, T& member, Allowed allowed) {
        On(entry::vx_SetAutoParameter, command,
           [&member, allowed](AutoParameter, const double* first, double*) -> Status {
               return first ? Assign(member, *first, allowed) : RESULT_INVALID_PARAMETER;
           });
    }

    template <class Allowed>
    void WritesTwo(AutoParameter command, double& one, double& other, Allowed allowed) {
        On(entry::vx_SetAutoParameter, command,
           [&one, &other, allowed](AutoParameter, const double* first, const double* second) {
               if (!first || !second || !allowed(*first, *second)) return RESULT_INVALID_PARAMETER;
               one = *first;
               other = *second;
               return RESULT_SUCCESS;
           });
    }

    /// A saved number with its two commands.
    template <class T, class Allowed>
    void Adjustable(const std::string& name, T& member, AutoParameter set, AutoParameter get,
                    Allowed allowed) {
        Saved(name, member);
        WritesOne(set, member, allowed);
        ReadsOne(get, member);
    }

    /// The switch of a control. A camera that lacks the control still reports it, as off.
    void Switch(const std::string& name, bool& on, AutoParameter set, AutoParameter get, int capability) {
        Saved(name, on);
        OfferedWhile(true);
        ReadsOne(get, on);
        OfferedWith(capability);
        WritesOne(set, on, IsOnOrOff);
    }

    static bool IsOnOrOff(double state) { return state == VX_AUTO_ON || state == VX_AUTO_OFF; }

    static constexpr Range<double> kSpeeds{0, VX_MAXIMUM_AUTO_SPEED, 1};

    const AutoInfoRecord& info;
};

}  // namespace sim
