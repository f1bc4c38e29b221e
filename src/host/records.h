// The host's records. One declaration yields both the 32-bit and the 64-bit layout; layout.cpp pins them.
// Members called host_* are the host's own business.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/codes.h"

namespace acq {

struct AcqClass;
struct AcqInstance;
struct InstanceInfo;

/// The host operator on whose behalf a callback runs.
using ProcId = void*;
using HostMutex = void*;
using HostInteger = std::intptr_t;
using Hkey = std::intptr_t;

inline constexpr int kMaxInstances = 256;
inline constexpr int kMaxValues = 1024;  ///< Capacity of the array that a get fills.
inline constexpr std::size_t kHostTextSize = 1024;

enum ParType : int { PAR_INTEGER = 1, PAR_REAL = 2, PAR_STRING = 4 };

/// One parameter value.
struct alignas(8) Hcpar {
    union {
        HostInteger i;
        double f;
        const char* s;
    } par;
    ParType type;
};

enum ImageType : int { IMAGE_BYTE = 1, IMAGE_UINT2 = 1024 };

struct WidePixels {
    std::uint16_t* data;
    std::uint8_t bits;  ///< How many of the 16 are significant.
};

/// One channel of a grabbed image.
struct AcqImage {
    int host_kind;
    union {
        std::uint8_t* b;
        WidePixels u;
    } pixel;
    HostInteger host_words[2];
    std::uint8_t host_bytes[10];
    std::uint16_t millisecond;
    std::uint8_t second;
    std::uint8_t minute;
    std::uint8_t hour;
    std::uint8_t day;
    std::uint16_t day_of_year;
    std::uint8_t month;
    std::uint16_t year;
};

/// What an application asks for when it opens a camera. The open writes back what it got.
struct OpenParameters {
    int horizontal_resolution;
    int vertical_resolution;
    int image_width;
    int image_height;
    int start_row;
    int start_column;
    int field;
    int bits_per_channel;
    char color_space[kHostTextSize];
    int generic_default;
    std::uint8_t external_trigger;
    char camera_type[kHostTextSize];
    char device[kHostTextSize];
    int port;
    int input_line;
};

struct InstanceHead {
    AcqClass* fgclass;
};

/// The host's record of one instance.
struct AcqInstance : InstanceHead, OpenParameters {
    Hcpar* generic;
    int generic_count;
    void* host_first;
    int max_width;
    int max_height;
    int channel_count;
    std::uint8_t async_flag;
    void* host_second;
    InstanceInfo* plugin_slot;
    std::uint8_t copy_flag;
    void* copy_arg;
};

/// A host function bound to a camera event. It runs on a watcher thread and its result is ignored.
using AcqCallback = int (*)(void* handle, HostInteger zero, void* context);

/// The host's record of the interface, which FGInit fills.
struct AcqClass {
    char name[kHostTextSize];
    void* host_first;
    int class_version;
    int host_second;
    std::uint8_t header_byte;
    int header_int;
    int instance_limit;
    AcqInstance* instance[kMaxInstances];

    AcqInstance** (*open_request)(ProcId, AcqInstance*);
    HostCode (*open)(ProcId, AcqInstance*);
    HostCode (*close)(ProcId, AcqInstance*);
    HostCode (*grab)(ProcId, AcqInstance*, AcqImage* image, int* num_image);
    HostCode (*grab_start)(ProcId, AcqInstance*, double max_delay);
    HostCode (*grab_async)(ProcId, AcqInstance*, double max_delay, AcqImage* image, int* num_image);
    void* host_callbacks[2];
    HostCode (*info)(ProcId, int query, const char** text, Hcpar** values, int* count);
    HostCode (*set_param)(ProcId, AcqInstance*, const char* name, const Hcpar* values, int count);
    HostCode (*get_param)(ProcId, AcqInstance*, const char* name, Hcpar* values, int* count);
    HostCode (*set_lut)(ProcId, AcqInstance*, const int* red, const int* green, const int* blue, int num);
    HostCode (*get_lut)(ProcId, AcqInstance*, int* red, int* green, int* blue, int* num);
    HostCode (*set_callback)(ProcId, AcqInstance*, const char* type, AcqCallback callback, void* context);
    HostCode (*get_callback)(ProcId, AcqInstance*, const char* type, AcqCallback* callback, void** context);

    OpenParameters defaults;
};

}  // namespace acq
