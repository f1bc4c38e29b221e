// The host's questions about the interface as a whole.
#include "parameters/information.h"

#include <mutex>
#include <set>

#include "acquisition/errors.h"
#include "acquisition/selection.h"
#include "acquisition/slots.h"
#include "host/edition.h"
#include "host/messages.h"
#include "host/traced.h"
#include "host/values.h"
#include "parameters/driver_location.h"
#include "parameters/name_lists.h"
#include "sdk/binding.h"

namespace acq {
namespace {

/// Texts that are made for an answer, and that the host may keep until unload. Each distinct one is held
/// once, and neither changes nor moves.
class TextPool {
public:
    const char* Keep(const std::string& text) {
        const std::lock_guard lock(mutex_);
        return texts_.insert(text).first->c_str();
    }

private:
    std::mutex mutex_;
    std::set<std::string> texts_;
};

// Neither loading nor unloading uses these, so it does not matter when in their course they come and go.
TextPool connectedCameraTexts;
TextPool homePathText;
TextPool genericValueText;
TextPool installLocationText;

/// Where the values of an answer go. It starts out with none.
struct Tuple {
    template <class T>
    Result<T*> Allocate(std::size_t size) const {
        void* memory = nullptr;
        RETURN_IF_FAILED(Traced("HAlloc (proc_id, size, &memory)",
                                [&] { return HostAllocate(proc_id, size * sizeof(T), &memory); }));
        return static_cast<T*>(memory);
    }

    template <class List>
    HostCode Give(const List& list) const {
        const auto array = Allocate<Hcpar>(std::size(list));
        if (!array) return array.error();
        std::transform(std::begin(list), std::end(list), *array, [](auto entry) { return ValueOf(entry); });
        *values = *array;
        *count = static_cast<int>(std::size(list));
        return ACQ_OK;
    }

    ProcId proc_id;
    Hcpar** values;
    int* count;
};

constexpr std::array kRevisions{edition::kRevision};
constexpr std::array kBitsPerChannel{5, 8, 10, 12, 16};
constexpr std::array kColorSpaces{"default", "raw", "gray", "rgb", "rgby"};
constexpr std::array kTriggerSettings{"false", "true"};
constexpr std::array kResolutions{1, 2, 3, 4, 5, 6, 8, 16};

template <const auto& List>
HostCode GiveFixed(Tuple tuple) {
    return tuple.Give(List);
}

template <NameList NameLists::*List>
HostCode GiveNames(Tuple tuple) {
    return tuple.Give(CurrentNameLists().*List);
}

HostCode GiveDefaults(Tuple tuple) {
    return Traced("HFgGetDefaults (proc_id, fgClass, values, numValues)",
                  [&] { return HFgGetDefaults(tuple.proc_id, fgClass, tuple.values, tuple.count); });
}

/// Unlike every other answer's, these strings are the host's to release.
HostCode GiveCameraIds(Tuple tuple) {
    constexpr int kIdCount = VX_MAX_CAMERA_ID + 1;
    constexpr std::size_t kTextSize = 10;
    *tuple.count = kIdCount;
    const auto array = tuple.Allocate<Hcpar>(kIdCount);
    if (!array) return array.error();
    for (int id = 0; id < kIdCount; ++id) {
        const auto text = tuple.Allocate<char>(kTextSize);
        if (!text) return text.error();
        StoreText({*text, kTextSize}, std::to_string(id));
        (*array)[id] = ValueOf(*text);
    }
    *tuple.values = *array;
    return ACQ_OK;
}

HostCode GiveGenericValues(Tuple tuple) {
    const std::array texts{homePathText.Keep(platform::EnvironmentVariable("homepath")),
                           genericValueText.Keep(Formatted("%s=<num>", "num_buffers")),
                           installLocationText.Keep(FindDriverLocation())};
    *tuple.count = static_cast<int>(texts.size());
    return tuple.Give(texts);
}

// The connected cameras

/// Printed whether or not the user has asked for messages.
void WarnOfSharedIds(std::span<const CameraListEntry> cameras) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        for (const CameraListEntry& earlier : cameras.first(i)) {
            if (earlier.cameraId != cameras[i].cameraId) continue;
            // clang-format off
            IOPrintErrorMessage("WARNING: Ambiguous camera IDs detected!\nPlease try to resolve this ambiguity by providing individual IDs through the Vexo camera manager.");
            // clang-format on
        }
    }
}

const char* DescribeCamera(const CameraListEntry& camera, const char* version) {
    const long id = camera.cameraId;
    const std::string model(TextOf(camera.model));
    const std::string serial(TextOf(camera.serialNumber));
    const Status error = HasErrorEntry(camera.cameraId) ? lastCameraError[id].load() : RESULT_SUCCESS;

    return connectedCameraTexts.Keep(
        error == RESULT_SUCCESS ? Formatted("device:%ld camera_type:%s sn:%s driver_version:%s", id,
                                            model.c_str(), serial.c_str(), version)
                                : Formatted("device:%ld camera_type:%s sn:%s driver_version:%s error:%d", id,
                                            model.c_str(), serial.c_str(), version, error));
}

HostCode GiveConnectedCameras(Tuple tuple) {
    const auto version = GetSdkVersionText();
    const CameraList list = GetCameraList().value_or(CameraList());
    WarnOfSharedIds(list.entries());

    std::vector<const char*> lines;
    for (const CameraListEntry& camera : list.entries()) {
        if (lines.size() == kCameraTableSize) break;
        lines.push_back(DescribeCamera(camera, version.data()));
    }
    return tuple.Give(lines);
}

struct Query {
    int number;
    const char* text;
    HostCode (*give)(Tuple) = nullptr;
};

// clang-format off
constexpr Query kQueries[] = {
    {0,  "Value list for port parameter."},
    {1,  "Value list for camera type parameter (sensor type of the used camera).",
         GiveNames<&NameLists::cameraTypeValues>},
    {2,  "Corvax interface for Tarnwick Vexo USB and Gigabit Ethernet camera families."},
    {3,  "Default values (as used for open_framegrabber).", GiveDefaults},
    {4,  "Additional parameters for this interface.", GiveNames<&NameLists::parameterNames>},
    {5,  "Info about connected Tarnwick Vexo cameras.", GiveConnectedCameras},
    {6,  "Current interface revision.", GiveFixed<kRevisions>},
    {8,  "Value list for field parameter."},
    {9,  "Value list for bits per channel parameter.", GiveFixed<kBitsPerChannel>},
    {10, "Value list for color space parameter.", GiveFixed<kColorSpaces>},
    {11, "Value list for external trigger parameter.", GiveFixed<kTriggerSettings>},
    {12, "ID of the desired camera (set by Vexo camera manager) or '0' for the first camera.", GiveCameraIds},
    {13, "Additional read-only parameters for this interface.", GiveNames<&NameLists::readOnlyParameterNames>},
    {14, "Additional write-only parameters for this interface.",
         GiveNames<&NameLists::writeOnlyParameterNames>},
    {19, "Value list for horizontal resolution parameter.", GiveFixed<kResolutions>},
    {20, "Value list for vertical resolution parameter.", GiveFixed<kResolutions>},
    {22, "Hidden parameters for this interface.", GiveNames<&NameLists::hiddenParameterNames>},
    {23, "Value list for generic parameter.", GiveGenericValues},
};
// clang-format on

Query FindQuery(int number) {
    for (const Query& query : kQueries) {
        if (query.number == number) return query;
    }
    return {number, "Unsupported query!"};
}

}  // namespace

HostCode FGInfo(ProcId proc_id, int query, const char** text, Hcpar** values, int* count) {
    if (!IsSdkAvailable()) return ACQ_ERR_SDK_MISSING;
    if (!text || !values || !count) return ACQ_ERR_WRONG_TYPE;

    const Query found = FindQuery(query);
    *text = found.text;
    *values = nullptr;
    *count = 0;
    return found.give ? found.give({proc_id, values, count}) : ACQ_OK;
}

}  // namespace acq
