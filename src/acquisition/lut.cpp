// Fits the camera's segments to the host's table and expands them again. No step rounds on a straight table,
// so that it comes back as it went in.
#include "acquisition/lut.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "acquisition/errors.h"
#include "acquisition/grab_lock.h"
#include "acquisition/instance.h"
#include "host/numbers.h"
#include "sdk/binding.h"
#include "sdk/constants.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

/// Each has two points: its value where it starts and where the next one starts, as fractions of the full
/// range.
constexpr int kSegments = kLutPointCount / 2;

constexpr int kMinBits = 5;  ///< One entry per segment.
constexpr int kMaxBits = 16;

bool HasLut(const AcqInstance& fginst) {
    return HasUserLut(fginst.plugin_slot->board->boardInfo) && fginst.bits_per_channel >= kMinBits &&
           fginst.bits_per_channel <= kMaxBits;
}

int EntryCount(const AcqInstance& fginst) { return 1 << fginst.bits_per_channel; }

struct Segment {
    double start;
    double end;
};

/// The least-squares line through the entries; a flat one through a single entry. Counting in half steps from
/// the middle keeps the sums whole and, whatever the entries, exact.
Segment FitSegment(std::span<const int> entries) {
    const auto length = static_cast<std::int64_t>(entries.size());
    std::int64_t sum = 0;
    std::int64_t moment = 0;
    std::int64_t spread = 0;
    std::int64_t halfSteps = 1 - length;
    for (const int entry : entries) {
        sum += entry;
        moment += halfSteps * entry;
        spread += halfSteps * halfSteps;
        halfSteps += 2;
    }
    const auto n = static_cast<double>(length);
    const double slope = spread == 0 ? 0 : 2 * static_cast<double>(moment) / static_cast<double>(spread);
    const double start = static_cast<double>(sum) / n - slope * (n - 1) / 2;
    return {start, start + slope * n};
}

LutPoints Fit(const int* table, int count) {
    const auto length = static_cast<std::size_t>(count / kSegments);
    LutPoints points;
    for (std::size_t k = 0; k < kSegments; ++k) {
        const Segment segment = FitSegment({table + k * length, length});
        points[2 * k] = segment.start / count;
        points[2 * k + 1] = segment.end / count;
    }
    return points;
}

void Expand(const LutPoints& points, int* table, int count) {
    const int length = count / kSegments;
    for (std::size_t k = 0; k < kSegments; ++k) {
        const Segment segment{points[2 * k], points[2 * k + 1]};
        for (int j = 0; j < length; ++j) {
            *table++ =
                TruncatedOrNearest((j * (segment.end - segment.start) / length + segment.start) * count);
        }
    }
}

}  // namespace

HostCode FGSetLut(ProcId, AcqInstance& fginst, const int* red, const int* green, const int* blue, int num) {
    if (!red || !green || !blue) return ACQ_ERR_WRONG_TYPE;
    const auto lock = LockInstance(*fginst.plugin_slot);
    if (!HasLut(fginst)) return ACQ_ERR_REFUSED;
    if (num != EntryCount(fginst)) return ACQ_ERR_WRONG_VALUE;

    InstanceInfo& currInst = *fginst.plugin_slot;
    const Status status =
        vx_SetCameraLUT(currInst.board->camera, VX_LUT_ON | VX_LUT_SET_POINTS, Fit(red, num).data(),
                        Fit(green, num).data(), Fit(blue, num).data());
    if (SetLastCameraError(currInst, status) != RESULT_SUCCESS) return ACQ_ERR_SDK_CALL;
    currInst.cameraLutSet = VX_LUT_ON;
    return ACQ_OK;
}

HostCode FGGetLut(ProcId, AcqInstance& fginst, int* red, int* green, int* blue, int* num) {
    if (num) *num = 0;
    if (!red || !green || !blue || !num) return ACQ_ERR_WRONG_TYPE;
    const auto lock = LockInstance(*fginst.plugin_slot);
    if (!HasLut(fginst)) return ACQ_ERR_REFUSED;

    const InstanceInfo& currInst = *fginst.plugin_slot;
    LutPoints redPoints{};
    LutPoints greenPoints{};
    LutPoints bluePoints{};
    const Status status =
        vx_GetCameraLUT(currInst.board->camera, redPoints.data(), greenPoints.data(), bluePoints.data());
    if (SetLastCameraError(currInst, status) != RESULT_SUCCESS) return ACQ_ERR_REFUSED;

    const int count = EntryCount(fginst);
    Expand(redPoints, red, count);
    Expand(greenPoints, green, count);
    Expand(bluePoints, blue, count);
    *num = count;
    return ACQ_OK;
}

}  // namespace acq
