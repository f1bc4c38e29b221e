// Typed access to the SDK's command-style functions. The command's enumeration picks the function and the
// value's type gives the size, so neither can be got wrong at the call.
#pragma once

#include <span>
#include <type_traits>

#include "sdk/binding.h"
#include "sdk/fallbacks.h"

namespace acq {

/// What a query answered. After a failure the value is still the one that it was preset to.
template <class T>
struct [[nodiscard]] Reply {
    Status status = RESULT_SUCCESS;
    T value{};

    explicit operator bool() const { return status == RESULT_SUCCESS; }
    const T& operator*() const { return value; }
    const T* operator->() const { return &value; }

    /// The SDK or the camera does not offer the query.
    bool missing() const { return status == RESULT_NOT_SUPPORTED; }
};

/// For each axis, VX_AOI_ABSOLUTE while the AOI keeps its place in an image of the full size, else 0.
struct AbsolutePosition {
    Reply<int> x;
    Reply<int> y;
};

template <auto Function>
struct SentBy {
    static constexpr auto send = Function;
};

// clang-format off
SentBy<AOIWithLegacyFallback> RouteOf(Aoi);
SentBy<vx_Blacklevel>         RouteOf(BlackLevel);
SentBy<vx_CaptureStatus>      RouteOf(CaptureStatus);
SentBy<vx_ColorTemperature>   RouteOf(ColorTemperature);
SentBy<vx_DeviceFeature>      RouteOf(DeviceFeature);
SentBy<vx_Exposure>           RouteOf(Exposure);
SentBy<vx_FaceDetection>      RouteOf(FaceDetection);
SentBy<vx_Focus>              RouteOf(Focus);
SentBy<vx_HotPixel>           RouteOf(HotPixel);
SentBy<vx_ImageBuffer>        RouteOf(ImageBuffer);
SentBy<vx_ImageFormat>        RouteOf(ImageFormat);
SentBy<vx_IO>                 RouteOf(Io);
SentBy<vx_PixelClock>         RouteOf(PixelClock);
SentBy<vx_Transfer>           RouteOf(Transfer);
SentBy<vx_Trigger>            RouteOf(Trigger);
SentBy<vx_TriggerDebounce>    RouteOf(TriggerDebounce);
SentBy<vx_Zoom>               RouteOf(Zoom);
SentBy<vx_Configuration>      RouteOf(Configuration);
SEQUENCER_ONLY(SentBy<vx_PersistentMemory> RouteOf(PersistentMemory);)
SEQUENCER_ONLY(SentBy<vx_Sequencer>        RouteOf(Sequencer);)
// clang-format on

/// An initialised camera, as far as the SDK is concerned.
class Device {
public:
    explicit Device(CameraHandle camera) : handle(camera) {}

    /// `preset` is what the SDK finds in the record: zeros, or the part of it that says what to read.
    template <class T = int, class Command>
    Reply<T> Read(Command command, std::type_identity_t<T> preset = {}) const {
        Reply<T> reply{.value = preset};
        reply.status = Send(command, &reply.value, kSizeOf<T>);
        return reply;
    }

    template <class Command, class T>
    Status Write(Command command, T value) const {
        static_assert(sizeof(T) % sizeof(int) == 0, "the SDK takes whole 32-bit words");
        return Send(command, &value, kSizeOf<T>);
    }

    /// A command without data.
    template <class Command>
    Status Execute(Command command) const {
        return Send(command, nullptr, 0);
    }

    /// A command that reads or writes a list.
    template <class Command, class T, std::size_t Extent>
    Status Exchange(Command command, std::span<T, Extent> list) const {
        return Send(command, list.data(), static_cast<int>(list.size_bytes()));
    }

    template <class Command>
    Status Send(Command command, void* data, [[maybe_unused]] int size) const {
        constexpr auto send = decltype(RouteOf(command))::send;
        if constexpr (std::is_invocable_v<decltype(send), CameraHandle, Command, void*, int>) {
            return send(handle, command, data, size);
        } else if constexpr (std::is_invocable_v<decltype(send), CameraHandle, Command, void*>) {
            return send(handle, command, data);  // Always one word.
        } else {
            return send(command, data);  // One word, for the SDK as a whole.
        }
    }

    /// For the older functions that fill one value or record: Ask(vx_GetSensorInfo).
    template <class T>
    Reply<T> Ask(Status (*query)(CameraHandle, T*)) const {
        Reply<T> reply;
        reply.status = query(handle, &reply.value);
        return reply;
    }

    /// Whether the query succeeds and answers a word with one of the bits of `mask`.
    template <class Command>
    bool Has(Command query, int mask) const {
        const auto word = Read(query);
        return word && (*word & mask) != 0;
    }

    bool Has(DeviceCapability capability) const { return Has(DeviceFeature::GetCapabilities, capability); }

    /// An SDK without vx_AOI is asked through its older call, which answers the flag itself; only an SDK
    /// that lacks that call too fails the query.
    AbsolutePosition ReadAbsolutePosition() const {
        return {Read(Aoi::GetAbsoluteX), Read(Aoi::GetAbsoluteY)};
    }

    CameraHandle handle;
};

}  // namespace acq
