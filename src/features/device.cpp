// The camera's pixel clocks, its renumeration, and the name of the interface that it was opened through.
#include "features/CIOVexo_Features.h"
#include "features/conventions.h"
#include "sdk/configuration.h"

namespace acq {
namespace {

constexpr auto kRenumerations =
    KeywordsFor<Renumeration>({{"by_camera", VX_RENUMERATE_BY_CAMERA}, {"by_host", VX_RENUMERATE_BY_HOST}});

}  // namespace

HostCode GetPixelClockList(Camera camera, Answer& answer) {
    const auto count = camera.Read(PixelClock::GetCount);
    if (!count) return TranslateSdkError(count.status);
    if (!Fits(*count)) return ACQ_ERR_UNSPECIFIED;

    std::array<int, kMaxValues> room{};
    const auto clocks = std::span(room).first(*count);
    RETURN_IF_FAILED(TranslateSdkError(camera.Exchange(PixelClock::GetList, clocks)));
    return answer.GiveAll(clocks);
}

HostCode SetRenumerate(Camera camera, Arguments values) {
    const auto mode = Sole(values).Keyword(0, kRenumerations, Case::Exact);
    return mode ? TranslateSdkError(vx_Renumerate(camera.handle, *mode)) : mode.error();
}

HostCode ValuesRenumerate(Camera, Answer& answer) { return answer.GiveAll(kRenumerations); }

HostCode GetInterfaceName(Camera camera, Answer& answer) { return answer.Give(camera.fginst.fgclass->name); }

}  // namespace acq
