// The digital input, the GPIOs and their pulse-width modulation.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

using enum LastError;

// Selects calls of vx_IO by command number, for counting them, reading what they carried, or
// forcing an answer or a failure on one command while the others go on working.
sim::Calls IoCommand(int command) { return {"vx_IO", command}; }

// Runs one set of expectations against two SDK generations. A check has to set up the properties
// it needs itself, because it is run again after the camera has been reopened.
class DigitalIoTest : public MonoCameraTest {
protected:
    /// Runs `check` with the IO commands, and again with the older calls only.
    void InBothSdks(const std::function<void()>& check) {
        check();
        // Marks each failure reported from here to the end of the function, as the second run
        // fails at the same source lines as the first.
        SCOPED_TRACE("older SDK");
        UseOlderSdk();
        OpenMono();
        check();
    }
};

BOTH_EDITIONS_SUITE(DigitalIo, DigitalIoTest);

TEST_P(DigitalIo, ReportsTheInputAndWhatTheGpiosCanDo) {
    // Captured by reference and changed at the end of the check, so the first run expects 0x8003
    // and the second 0: the older calls report no PWM outputs.
    int pwmOutputs = 0x8003;
    InBothSdks([&] {
        SetProperty("trigger_input", 1);
        // Bit 0x1 lets a GPIO be an input and bit 0x2 an output. Giving each GPIO only one of them
        // yields different masks, 1 for inputs and 2 for outputs, so mixing the two up would show.
        SetProperty("gpio_capabilities.0", 0x1);
        SetProperty("gpio_capabilities.1", 0x2);
        ExpectReadings({{"digital_input", {1}}, {"digital_io_capabilities", {3, 1, 2, 3, pwmOutputs}}});
        pwmOutputs = 0;
    });
}

TEST_P(DigitalIo, OnlyOutputsAreWrittenAndRead) {
    InBothSdks([&] {
        // No GPIO has been made an output yet, so there is nothing to write to.
        EXPECT_EQ(Set("digital_io_port", {1}), ACQ_ERR_REFUSED);
        EXPECT_TRUE(Printed("Error in FGSetParam: No output port available."));
        EXPECT_EQ(Get("digital_io_port_values"), Fails(ACQ_ERR_NOT_SUPPORTED, 0));

        // Both input lines are raised so that they would show if the port reading included inputs.
        // With direction 2 only the second GPIO is an output: writing 3 stores 2, and 2 is read
        // back.
        SetProperty("gpio_input_levels", 3);
        ExpectRoundTrips({{"digital_io_direction", {2}}, {"digital_io_port", {3}, {2}}});
        EXPECT_EQ(Property("gpio_direction"), 2);
        EXPECT_EQ(Property("gpio_output_levels"), 2);
        // The levels offered are the combinations of the current outputs. For the mask 2 these are
        // 0 and 2; with both GPIOs as outputs, below, they are 0 to 3.
        EXPECT_EQ(Get("digital_io_port_values"), Ok(0, 2));

        ExpectRoundTrips({{"digital_io_direction", {3}}, {"digital_io_port", {1}}});
        ExpectReadings(
            {{"digital_io_port_values", {0, 1, 2, 3}}, {"digital_io_direction_values", {0, 1, 2, 3}}});
    });
}

TEST_P(DigitalIo, ACameraWithoutGpiosRefuses) {
    // With the IO commands the list of levels asks only which GPIOs are outputs now.
    Expected levels = Fails(ACQ_ERR_NOT_SUPPORTED, 0);
    InBothSdks([&] {
        SetProperty("gpio_capabilities.0", 0);
        SetProperty("gpio_capabilities.1", 0);
        // Even 0, which would make no GPIO an output, is refused on a camera that has none.
        EXPECT_EQ(Set("digital_io_direction", {0}), ACQ_ERR_REFUSED);
        EXPECT_TRUE(Printed("Error in FGSetParam: No io port available."));
        ExpectReadings({
            {"digital_io_direction", ACQ_ERR_REFUSED},
            {"digital_io_port", ACQ_ERR_REFUSED},
            {"digital_io_direction_values", Fails(ACQ_ERR_REFUSED)},
            {"digital_io_port_values", levels},
            {"gpio_configuration_1", ACQ_ERR_NOT_SUPPORTED},
        });
        // Changes the expectation for the second run only. The older calls refuse the list of
        // levels for want of any GPIO, not for want of an output.
        levels = Fails(ACQ_ERR_REFUSED);
    });
}

TEST_P(DigitalIo, WhatAnSdkWithoutTheCallAnswersIsNoMask) {
    sdk().Fail("vx_SetExternalTrigger", RESULT_NOT_SUPPORTED);
    EXPECT_EQ(Get("digital_input"), ACQ_ERR_NOT_SUPPORTED);

    // An older SDK that lacks the older calls as well.
    UseOlderSdk();
    OpenMono();
    sdk().Fail("vx_SetFlashStrobe", RESULT_NOT_SUPPORTED);
    // The unsupported result is 155, or 0x9b, whose two lowest bits are set. Used as a mask it
    // would announce a strobe on both GPIOs, so 0 is expected instead.
    ExpectReadings({{"digital_io_capabilities", {3, 3, 3, 0, 0}},
                    {"strobe_io_port", {0}},
                    {"strobe_io_port_values", {0}}});
    // Lifts the previous failure, so that each block has exactly one missing call and the zeros in
    // the capabilities can be traced to it.
    sdk().ClearOverrides();
    sdk().Fail("vx_SetIOMask", RESULT_NOT_SUPPORTED);
    // Inputs and outputs both come from vx_SetIOMask, hence two zeros. The GPIOs themselves are
    // still known, so setting a direction is a wrong value here, and a refusal only in the next
    // block, where vx_SetIO is missing.
    ExpectReadings({{"digital_io_capabilities", {3, 0, 0, 3, 0}},
                    {"digital_io_direction", {0}},
                    {"digital_io_direction_values", {"none"}},
                    {"digital_io_port_values", Fails(ACQ_ERR_NOT_SUPPORTED, 0)}});
    EXPECT_EQ(Set("digital_io_direction", {1}), ACQ_ERR_WRONG_VALUE);
    sdk().ClearOverrides();
    sdk().Fail("vx_SetIO", RESULT_NOT_SUPPORTED);
    ExpectReadings({{"digital_io_capabilities", {0, 3, 3, 3, 0}}, {"digital_io_direction", ACQ_ERR_REFUSED}});
    EXPECT_EQ(Set("digital_io_direction", {1}), ACQ_ERR_REFUSED);
}

TEST_P(DigitalIo, TheListOfDirectionsStaysWithinTheHostsArray) {
    // No direction has been set yet, and the list then consists of the word "none" instead of a
    // number.
    EXPECT_EQ(Get("digital_io_direction_values"), "none");
    // The largest mask accepted. It yields the values 0 to 1023, so the entry at index 1023 is the
    // last one and equals its index.
    sdk().Answer(IoCommand(4), 1023);
    EXPECT_EQ(Get("digital_io_direction_values").Integer(1023), 1023);
    // One above the limit, and the largest positive integer. Both must fail before the array is
    // filled. 1024 has a single bit set, so the limit applies to the size of the mask and not to
    // the number of its bits.
    for (const int mask : {1024, 0x7fffffff}) {
        sdk().Answer(IoCommand(4), mask);
        EXPECT_EQ(Get("digital_io_direction_values"), Fails(ACQ_ERR_UNSPECIFIED));
    }
    // A negative mask is no error for the list, which succeeds and stays empty.
    sdk().Answer(IoCommand(4), -1);
    EXPECT_EQ(Get("digital_io_direction_values"), Ok());
}

TEST_P(DigitalIo, TheOlderCallsAreCheckedBeforehand) {
    SetProperty("gpio_capabilities.1", 0x1);
    EXPECT_EQ(Set("digital_io_direction", {3}), ACQ_ERR_SDK_CALL);  // The command leaves that to the camera.
    // The value did reach the camera although the second GPIO can only be an input, so the failure
    // came from there.
    EXPECT_EQ(sdk().Last(IoCommand(5)).As(), 3);

    UseOlderSdk();
    OpenMono();
    SetProperty("gpio_capabilities.1", 0x1);
    EXPECT_EQ(Get("digital_io_direction_values"), Ok(0, 1));
    // Only bit 1 can be an output now, and 3 also asks for bit 2. The combination is turned down
    // with a message of its own instead of a failed SDK call.
    EXPECT_EQ(Set("digital_io_direction", {3}), ACQ_ERR_WRONG_VALUE);
    EXPECT_TRUE(Printed("Error in FGSetParam: This combination cannot be set."));
    Given("digital_io_direction", {1});
    ExpectSdkFailures({
        {"digital_io_direction", {1}, {"vx_SetIOMask", 1}, 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"digital_io_port", {1}, {"vx_SetIO", 1}, 155, ACQ_ERR_NO_SDK_FUNCTION, NotRecorded},
        {"digital_io_port", {1}, {"vx_SetIO", 1}, 3, ACQ_ERR_SDK_CALL, Recorded},
    });

    // With every bit allowed, a query code would get through and set nothing.
    sdk().Fail({"vx_SetIOMask", 0x8002}, -1);
    sdk().Fail({"vx_SetIOMask", 0x8000}, -1);
    // An answer of -1 has all bits set, so these values pass as combinations of allowed bits. They
    // must be refused nevertheless, for the two calls would take them as queries.
    ExpectRefusals({
        {"digital_io_direction", {0x8001}, ACQ_ERR_WRONG_VALUE},
        {"digital_io_port", {0x8000}, ACQ_ERR_WRONG_VALUE},
    });
}

TEST_P(DigitalIo, ReportsWhatTheSdkRefuses) {
    Given("digital_io_direction", {1});
    // A failure of command 1 is ignored when a direction is set, but makes reading the direction
    // or the port fail. The lists hide it: the levels come back empty and the capabilities as
    // zeros, except for the PWM outputs, which do not depend on this command.
    ExpectSdkFailures({
        {"digital_io_direction", {1}, IoCommand(1), 3, ACQ_OK, NotRecorded},
        {"digital_io_direction", {1}, IoCommand(5), 125, ACQ_ERR_SDK_CALL, Recorded},
        {"digital_io_port", {1}, IoCommand(7), 3, ACQ_ERR_SDK_CALL, Recorded},
        {"digital_io_direction", IoCommand(1), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"digital_io_port", IoCommand(1), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"digital_io_port_values", IoCommand(1), 3, Ok(), NotRecorded},
        {"digital_io_capabilities", IoCommand(1), 3, Ok(0, 0, 0, 0, 0x8003), NotRecorded},
        {"gpio_configuration_1", {"gpio_input"}, IoCommand(29), 195, ACQ_ERR_NOT_SUPPORTED, NotRecorded},
        {"gpio_configuration_1", {"gpio_input"}, IoCommand(30), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"gpio_configuration_1_values", IoCommand(29), 3, Fails(ACQ_ERR_UNSPECIFIED), NotRecorded},
    });
}

TEST_P(DigitalIo, AGpioTakesAFunctionAndOptionallyAState) {
    Given("gpio_configuration_2", {"gpio_output", 1});
    // With the state given there is no need to ask for the current configuration, so command 29 is
    // not sent.
    EXPECT_EQ(sdk().Count(IoCommand(29)), 0);
    // Compares the whole record: function 0x2, state 1, and the last 48 bytes, which must be zero
    // and not left unset.
    EXPECT_EQ(sdk().Last(IoCommand(30)).data, sim::BytesOf(2, 0, 0x2, 1, std::array<char, 48>{}));
    ExpectReadings({{"digital_io_direction", {2}}, {"digital_io_port", {2}}});

    // The state set above is kept unless exactly one integer follows the function. Leaving it out,
    // giving 0.0 or giving two values is accepted in each case, and the state stays 1.
    ExpectRoundTrips({
        {"gpio_configuration_2", {"gpio_output"}, {"gpio_output", 1}},
        {"gpio_configuration_2", {"gpio_output", 0.0}, {"gpio_output", 1}},
        {"gpio_configuration_2", {"gpio_output", 0, 0}, {"gpio_output", 1}},
        {"gpio_configuration_1", {"gpio_trigger"}, {"gpio_trigger", 0}},
    });
    EXPECT_EQ(Property("gpio_function.0"), 0x80);
    EXPECT_EQ(Get("gpio_configuration_2_values"), Ok("gpio_input", "gpio_output", "gpio_flash", "gpio_pwm",
                                                     "gpio_comport_tx", "gpio_mim", "gpio_trigger"));
    // 3 is none of the known functions, so the reading has no name to give and consists of the
    // state alone.
    SetProperty("gpio_function.0", 3);
    EXPECT_EQ(Get("gpio_configuration_1"), 0);
}

TEST_P(DigitalIo, RefusesBadGpioNamesAndFunctions) {
    // The number at the end must be a GPIO that exists and is read as a whole: 11 may not be taken
    // for 1. Function and parameter names are both case-sensitive, but a wrong parameter name
    // counts as unsupported, not as a wrong value.
    ExpectRefusals({
        {"gpio_configuration_1", {"GPIO_OUTPUT"}, ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_1", {"lamp", 1}, ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_1", {2}, ACQ_ERR_WRONG_TYPE},
        {"gpio_configuration", {"gpio_input"}, ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_3", {"gpio_input"}, ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_11", {"gpio_input"}, ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_1_range", {"gpio_input"}, ACQ_ERR_NOT_SUPPORTED},
        {"GPIO_configuration_1", {"gpio_input"}, ACQ_ERR_NOT_SUPPORTED},
    });
    ExpectReadings({
        {"gpio_configuration_0", ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_values", ACQ_ERR_WRONG_VALUE},
        {"gpio_configuration_1_description", ACQ_ERR_NOT_SUPPORTED},
        {"gpio_configuration_description",
         {"Specifies configuration for indivdual gpios e.g. 'gpio_configuration_1'"}},
    });
    // All the refusals above happened before anything was sent to configure a GPIO.
    EXPECT_EQ(sdk().Count(IoCommand(30)), 0);
}

BOTH_EDITIONS_SUITE(Pwm, MonoCameraTest);

TEST_P(Pwm, OutputsAreSwitchedOnOneAfterTheOther) {
    // Three GPIOs in the low bits and the flash in 0x8000.
    SetProperty("pwm_outputs", 0x8007);
    // The names are read back in lower case and in a fixed order with the flash first, not in the
    // order given.
    ExpectRoundTrips({
        {"digital_io_pwm_mode", {"gpio1", "GPIO3", "flash"}, {"flash", "gpio1", "gpio3"}},
        {"digital_io_pwm_mode", {"disable"}},
    });
    std::vector<int> modes;
    for (const sim::Call& call : sdk().Received(IoCommand(28))) modes.push_back(call.As());
    // Each step adds one output to those already on: 1 for gpio1, then 1 + 4 = 5, then 0x8005 with
    // the flash. The final 0 is "disable".
    EXPECT_EQ(modes, (std::vector{1, 5, 0x8005, 0}));
    EXPECT_EQ(Get("digital_io_pwm_mode_values"), Ok("disable", "flash", "flash", "gpio1", "gpio2", "gpio3"));
}

TEST_P(Pwm, FrequencyAndDutyCycleLeaveEachOtherAlone) {
    ExpectRoundTrips({{"digital_io_pwm_frequency", {250.0}}, {"digital_io_pwm_duty_cycle", {0.125}}});
    // One command carries both numbers. Setting the duty cycle therefore has to send the current
    // frequency along, or the 250.0 set before would be lost.
    EXPECT_EQ(sdk().Last(IoCommand(26)).data, sim::BytesOf(250.0, 0.125));
    ExpectReadings({
        {"digital_io_pwm_frequency_range", {0.25, 10'000.0, 0.01, 0.32}},
        {"digital_io_pwm_duty_cycle_range", {0.0, 1.0, 0.005, 1.0}},
    });
}

TEST_P(Pwm, RefusesBadValuesWithoutSendingThem) {
    // "disable" cannot be combined with outputs, in either order, and is refused in capitals
    // although "GPIO3" is accepted. A number among the names is a wrong type even if the name
    // before it is unknown too.
    ExpectRefusals({
        {"digital_io_pwm_mode", {}, ACQ_ERR_WRONG_VALUE},
        {"digital_io_pwm_mode", {"lamp", 1}, ACQ_ERR_WRONG_TYPE},
        {"digital_io_pwm_mode", {"gpio1", "disable"}, ACQ_ERR_WRONG_VALUE},
        {"digital_io_pwm_mode", {"disable", "gpio1"}, ACQ_ERR_WRONG_VALUE},
        {"digital_io_pwm_mode", {"DISABLE"}, ACQ_ERR_WRONG_VALUE},
        {"digital_io_pwm_frequency", {100}, ACQ_ERR_WRONG_TYPE},
        {"digital_io_pwm_duty_cycle", {0.5, 0.5}, ACQ_ERR_WRONG_VALUE},
    });
    // Neither setting command may have been sent, so a list that starts with a valid name such as
    // "gpio1" must be checked to its end before the first output is switched on.
    EXPECT_EQ(sdk().Count(IoCommand(26)) + sdk().Count(IoCommand(28)), 0);
}

TEST_P(Pwm, ReportsWhatTheCameraRefusesOrLacks) {
    // Command 25 fetches the current pair before a new one is sent, so its failure prevents the
    // setting. For the list of modes, 155 means that no GPIO outputs are known; as a mask it would
    // contain gpio1 and gpio2.
    ExpectSdkFailures({
        {"digital_io_pwm_mode", {"gpio1"}, IoCommand(28), 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"digital_io_pwm_frequency", {2.0}, IoCommand(25), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
        {"digital_io_pwm_frequency", {2.0}, IoCommand(26), 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"digital_io_pwm_frequency_range", IoCommand(23), 125, ACQ_ERR_WRONG_VALUE, NotRecorded},
        {"digital_io_pwm_mode_values", IoCommand(21), 155, Ok("disable", "flash"), NotRecorded},
        {"digital_io_pwm_mode_values", IoCommand(21), 3, ACQ_ERR_UNSPECIFIED, NotRecorded},
    });

    SetProperty("pwm_outputs", 0);
    // The empty list and the integer were a wrong value and a wrong type in the test before.
    // Without PWM outputs both are unsupported, as that is checked first.
    ExpectRefusals({
        {"digital_io_pwm_mode", {}, ACQ_ERR_NOT_SUPPORTED},
        {"digital_io_pwm_frequency", {1}, ACQ_ERR_NOT_SUPPORTED},
    });
    ExpectReadings({
        {"digital_io_pwm_mode_values", Fails(ACQ_ERR_NOT_SUPPORTED)},
        {"digital_io_pwm_duty_cycle_range", Fails(ACQ_ERR_NOT_SUPPORTED)},
    });
}

}  // namespace
}  // namespace acq::test
