// The time stamp of the last image, and the signal that resets the camera's clock.
#include "sdk/timestamp.h"

#include <cstdio>

#include "parameters/families.h"

namespace acq {
namespace {

// Resetting

bool SupportsTimestampFeature(Camera camera) { return camera.Has(VX_CAN_TIMESTAMP); }

constexpr auto kEdges =
    KeywordsFor<int>({{"falling", VX_TIMESTAMP_EDGE_FALLING}, {"rising", VX_TIMESTAMP_EDGE_RISING}});

constexpr auto kPins = KeywordsFor<int>({{"gpio1", VX_TIMESTAMP_PIN_GPIO1},
                                         {"gpio2", VX_TIMESTAMP_PIN_GPIO2},
                                         {"none", VX_TIMESTAMP_PIN_NONE},
                                         {"trigger", VX_TIMESTAMP_PIN_TRIGGER}});

/// With the pin and the edge that were last set here, whatever the camera holds.
HostCode ResetTimestamp(Camera camera, Arguments values) {
    if (!SupportsTimestampFeature(camera)) return ACQ_ERR_NOT_SUPPORTED;
    if (values.size() != 1) return ACQ_ERR_WRONG_VALUE;
    // The write replaces mode, pin and edge together, so the copies kept by the instance have to
    // go along with the reset mode.
    const TimestampConfiguration reset{.mode = VX_TIMESTAMP_RESET,
                                       .pin = camera.currInst.timestampPin,
                                       .edge = camera.currInst.timestampEdge};
    return ConvertSdkError(camera.Write(DeviceFeature::SetTimestampConfiguration, reset));
}

/// Changes one word of the camera's configuration, and the instance's copy of it.
template <const auto& Choices, int TimestampConfiguration::*Word, int InstanceInfo::*Copy>
HostCode Configure(Camera camera, Arguments values) {
    if (!SupportsTimestampFeature(camera)) return ACQ_ERR_NOT_SUPPORTED;
    // Rejects a wrong argument before the configuration is read; the word itself is looked up
    // further down, once the camera has answered.
    RETURN_IF_FAILED(values.Single().Text(0).error());
    // The camera takes the configuration as a whole, so it is read first and written back with one
    // word changed; the mode and the other word return as they were read.
    auto configuration = camera.Read<TimestampConfiguration>(DeviceFeature::GetTimestampConfiguration);
    if (!configuration) return ConvertSdkError(configuration.status);
    const auto choice = values.Keyword(0, Choices, Case::Exact);
    if (!choice) return choice.error();

    configuration.value.*Word = *choice;
    RETURN_IF_FAILED(ConvertSdkError(camera.Write(DeviceFeature::SetTimestampConfiguration, *configuration)));
    // The copy follows the camera: a failed write has returned by now, so GetEdge, GetPin and
    // ResetTimestamp go on with the previous value.
    camera.currInst.*Copy = *choice;
    return ACQ_OK;
}

HostCode GetEdge(Camera camera, Answer& answer) {
    // "ignore" stands in for a stored edge that is neither falling nor rising; it is not in
    // kEdges, so Configure does not take it.
    return answer.Give(kEdges.TextOf(camera.currInst.timestampEdge, "ignore"));
}

HostCode GetPin(Camera camera, Answer& answer) {
    return answer.GiveKeyword(kPins, camera.currInst.timestampPin, ACQ_ERR_NOT_SUPPORTED);
}

// Puts the capability test ahead of a query. The setters are not wrapped, because ResetTimestamp
// and Configure begin with the same test.
template <GetHandler Query>
constexpr GetHandler IfSupported = Provided<SupportsTimestampFeature, Query>;

// Reading. A host's integer may be too narrow for a stamp, so it gets 16 bits at a time, the highest first.

std::array<unsigned, 4> WordsOf(std::uint64_t stamp) {
    // The product is formed before the shift, and the cast keeps the low 16 bits. For
    // 0x0001000200030004 and place 2, the shift by 32 leaves 0x00010002, and the cast 0x0002.
    const auto word = [stamp](int place) -> unsigned {
        return static_cast<std::uint16_t>(stamp >> 16 * place);
    };
    return {word(3), word(2), word(1), word(0)};
}

HostCode GetStampWords(Camera camera, Answer& answer) {
    const std::uint64_t stamp = camera.currInst.deviceTimestamp;
    // A zero stamp yields a single 0 and not four, so a host has to expect one value or four.
    return stamp == 0 ? answer.Give(0) : answer.GiveAll(WordsOf(stamp));
}

HostCode GetStampText(Camera camera, Answer& answer) {
    const std::uint64_t stamp = camera.currInst.deviceTimestamp;
    if (stamp == 0) return answer.Give("0");
    const auto words = WordsOf(stamp);
    auto& text = camera.currInst.texts.timestampText;
    // No word exceeds 0xFFFF, so each takes exactly four digits and the text needs 19 bytes with
    // its terminator. A stamp of 0x12345 becomes 0x0000000000012345.
    std::snprintf(text, sizeof text, "0x%04X%04X%04X%04X", words[0], words[1], words[2], words[3]);
    return answer.Give(text);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "timestamp_do_reset", .description = "Resets the image time stamp for the given configuration",
     .set = ResetTimestamp, .values = IfSupported<ValuesAction>},
    {.name = "timestamp_edge", .description = "Specifies the image time stamp edge configuration",
     .set = Configure<kEdges, &TimestampConfiguration::edge, &InstanceInfo::timestampEdge>,
     .get = IfSupported<GetEdge>, .values = IfSupported<Listed<kEdges>>},
    {.name = "timestamp_pin", .description = "Specifies the image time stamp pin configuration",
     .set = Configure<kPins, &TimestampConfiguration::pin, &InstanceInfo::timestampPin>,
     .get = IfSupported<GetPin>, .values = IfSupported<Listed<kPins>>},
    {.name = "timestamp_int",
     .description = "Get timestamp of the last grabbed image as a tuple of 16bit decimal values",
     .get = GetStampWords},
    {.name = "timestamp_str",
     .description = "Get timestamp of the last grabbed image as a string containing the hexadecimal representation",
     .get = GetStampText},
};
// clang-format on

}  // namespace

constinit const Family kTimestampParameters = kParameters;

}  // namespace acq
