// An open camera as one host call sees it, and the form of the functions that serve a parameter.
#pragma once

#include "acquisition/errors.h"
#include "acquisition/instance.h"
#include "host/values.h"
#include "sdk/device.h"

namespace acq {

/// A few references, passed by value.
class Camera : public Device {
public:
    Camera(ProcId caller, AcqInstance& instance)
        : Device(instance.plugin_slot->board->camera),
          proc_id(caller),
          fginst(instance),
          currInst(*instance.plugin_slot),
          board(*currInst.board) {}

    /// Keeps a failure as the camera's last error, and passes the status through.
    Status Recorded(Status status) const { return SetLastCameraError(currInst, status); }

    template <class T>
    Reply<T> Recorded(Reply<T> reply) const {
        Recorded(reply.status);
        return reply;
    }

    /// For calls with an older fallback: that the SDK has neither form is no error of the camera.
    Status RecordedUnlessMissing(Status status) const {
        return status == RESULT_NOT_SUPPORTED ? status : Recorded(status);
    }

    /// A camera that does not answer the question is taken to support them.
    void AskForArbitraryAoi() {
        constexpr int kUnanswered = 2;
        arbitraryAoiSupported = *Read(ImageFormat::GetArbitraryAoiSupported, kUnanswered) != 0;
    }

    /// Whether the AOI may have any size, rather than that of a fixed format. Asked at the start of an
    /// open, a set, a get and a range query.
    bool arbitraryAoiSupported = true;

    ProcId proc_id;
    AcqInstance& fginst;
    InstanceInfo& currInst;
    BoardInfo& board;
};

inline bool IsOpen(const AcqInstance* fginst) {
    return fginst && fginst->plugin_slot && fginst->plugin_slot->board;
}

using SetHandler = HostCode (*)(Camera camera, Arguments values);
using GetHandler = HostCode (*)(Camera camera, Answer& answer);

/// Puts a check of the camera ahead of a handler: .get = Provided<HasThermometer, GetTemperature>.
template <bool (*Holds)(Camera), SetHandler Set, HostCode Otherwise = ACQ_ERR_NOT_SUPPORTED>
HostCode Provided(Camera camera, Arguments values) {
    return Holds(camera) ? Set(camera, values) : Otherwise;
}

template <bool (*Holds)(Camera), GetHandler Get, HostCode Otherwise = ACQ_ERR_NOT_SUPPORTED>
HostCode Provided(Camera camera, Answer& answer) {
    return Holds(camera) ? Get(camera, answer) : Otherwise;
}

/// The value list of a parameter that is set for its effect, whatever the value.
inline HostCode ValuesAction(Camera, Answer& answer) { return answer.Give(-1); }

/// Answers a list that is known in advance: .values = Listed<kEnableDisable>.
template <const auto& List>
HostCode Listed(Camera, Answer& answer) {
    return answer.GiveAll(List);
}

/// Answers numbers that are known in advance: .range = Fixed<0, 100, 1, 50>.
template <int... Numbers>
HostCode Fixed(Camera, Answer& answer) {
    return answer.Give(Numbers...);
}

}  // namespace acq
