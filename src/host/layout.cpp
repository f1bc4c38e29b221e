// The offsets and sizes that the host relies on, for 32-bit and for 64-bit builds.
#include <cstddef>

#include "host/records.h"

// AcqInstance inherits its open parameters; every compiler we build with lays bases out in order.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace acq {

constexpr bool kNarrow = sizeof(void*) == 4;

#define PIN(Record, member, narrow, wide) \
    static_assert(offsetof(Record, member) == (kNarrow ? (narrow) : (wide)))

PIN(AcqClass, name, 0, 0);
PIN(AcqClass, class_version, 0x404, 0x408);
PIN(AcqClass, header_byte, 0x40c, 0x410);
PIN(AcqClass, header_int, 0x410, 0x414);
PIN(AcqClass, instance_limit, 0x414, 0x418);
PIN(AcqClass, instance, 0x418, 0x420);
PIN(AcqClass, open_request, 0x818, 0xc20);
PIN(AcqClass, open, 0x81c, 0xc28);
PIN(AcqClass, close, 0x820, 0xc30);
PIN(AcqClass, grab, 0x824, 0xc38);
PIN(AcqClass, grab_start, 0x828, 0xc40);
PIN(AcqClass, grab_async, 0x82c, 0xc48);
PIN(AcqClass, host_callbacks, 0x830, 0xc50);
PIN(AcqClass, info, 0x838, 0xc60);
PIN(AcqClass, set_param, 0x83c, 0xc68);
PIN(AcqClass, get_param, 0x840, 0xc70);
PIN(AcqClass, set_lut, 0x844, 0xc78);
PIN(AcqClass, get_lut, 0x848, 0xc80);
PIN(AcqClass, set_callback, 0x84c, 0xc88);
PIN(AcqClass, get_callback, 0x850, 0xc90);
PIN(AcqClass, defaults, 0x854, 0xc98);
PIN(AcqClass, defaults.input_line, 0x1480, 0x18c4);

PIN(AcqInstance, fgclass, 0, 0);
PIN(AcqInstance, horizontal_resolution, 4, 8);
PIN(AcqInstance, vertical_resolution, 8, 12);
PIN(AcqInstance, image_width, 12, 16);
PIN(AcqInstance, image_height, 16, 20);
PIN(AcqInstance, start_row, 20, 24);
PIN(AcqInstance, start_column, 24, 28);
PIN(AcqInstance, field, 28, 32);
PIN(AcqInstance, bits_per_channel, 32, 36);
PIN(AcqInstance, color_space, 36, 40);
PIN(AcqInstance, generic_default, 1060, 1064);
PIN(AcqInstance, external_trigger, 1064, 1068);
PIN(AcqInstance, camera_type, 1065, 1069);
PIN(AcqInstance, device, 2089, 2093);
PIN(AcqInstance, port, 3116, 3120);
PIN(AcqInstance, input_line, 3120, 3124);
PIN(AcqInstance, generic, 3124, 3128);
PIN(AcqInstance, generic_count, 3128, 3136);
PIN(AcqInstance, max_width, 3136, 3152);
PIN(AcqInstance, max_height, 3140, 3156);
PIN(AcqInstance, channel_count, 3144, 3160);
PIN(AcqInstance, async_flag, 3148, 3164);
PIN(AcqInstance, plugin_slot, 3156, 3176);
PIN(AcqInstance, copy_flag, 3160, 3184);
PIN(AcqInstance, copy_arg, 3164, 3192);

PIN(AcqImage, pixel.b, 4, 8);
PIN(AcqImage, pixel.u.data, 4, 8);
PIN(AcqImage, pixel.u.bits, 8, 16);
PIN(AcqImage, millisecond, 30, 50);
PIN(AcqImage, second, 32, 52);
PIN(AcqImage, minute, 33, 53);
PIN(AcqImage, hour, 34, 54);
PIN(AcqImage, day, 35, 55);
PIN(AcqImage, day_of_year, 36, 56);
PIN(AcqImage, month, 38, 58);
PIN(AcqImage, year, 40, 60);
static_assert(sizeof(AcqImage) == (kNarrow ? 44 : 64));

static_assert(offsetof(Hcpar, par) == 0 && offsetof(Hcpar, type) == 8 && sizeof(Hcpar) == 16);

}  // namespace acq
