// The SDK's numbers and record for resetting the clock that stamps the images.
#pragma once

namespace acq {

enum TimestampMode : int { VX_TIMESTAMP_RUN = 0, VX_TIMESTAMP_RESET = 1 };

enum TimestampPin : int {
    VX_TIMESTAMP_PIN_NONE = 0,
    VX_TIMESTAMP_PIN_TRIGGER = 1,
    VX_TIMESTAMP_PIN_GPIO1 = 2,
    VX_TIMESTAMP_PIN_GPIO2 = 3,
};

enum TimestampEdge : int {
    VX_TIMESTAMP_EDGE_ANY = -1,
    VX_TIMESTAMP_EDGE_FALLING = 0,
    VX_TIMESTAMP_EDGE_RISING = 1,
};

struct TimestampConfiguration {
    int mode;
    int pin;
    int edge;
};
static_assert(sizeof(TimestampConfiguration) == 12);

}  // namespace acq
