// From a name to its handler, and the rules that hold for every parameter.
#include <limits>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Most tests go through Set and Get of the fixture. The two raw calls are for arguments those
// helpers do not pass, such as a null instance, a null name or a count of -1. Where the two
// editions differ, IsTolvane() picks the expectation.
class DispatchTest : public MonoCameraTest {
protected:
    /// How often the host's tracer hears of SetInstParam during one set.
    int TracesOfSetInstParam(const std::string& name, const Values& values, HostCode expected = ACQ_OK) {
        // Tracing is on before the history is dropped, so the traces counted below belong to this
        // one set. Without the dropping, a refused set would still show the trace of the
        // successful one before it. Tracing stays on afterwards.
        corvax::SetTracing(true);
        ForgetHistory();
        EXPECT_EQ(Set(name, values), expected) << name;
        int traces = 0;
        // The comparison yields 0 or 1, so the sum is the number of traces with exactly this text.
        for (const auto& trace : corvax::Traces()) traces += trace.text == "SetInstParam(fginst)";
        return traces;
    }

    // Calls the set entry of the plug-in's own record as the host would, with nothing checked or
    // converted on the way.
    HostCode RawSet(AcqInstance* instance, const char* name, const Hcpar* values, int count) {
        return plugin().record().set_param(corvax::Operator().id(), instance, name, values, count);
    }

    // The counterpart for reading: the caller supplies the room for the values, and `count` comes
    // back through the pointer.
    HostCode RawGet(AcqInstance* instance, const char* name, Hcpar* values, int* count) {
        return plugin().record().get_param(corvax::Operator().id(), instance, name, values, count);
    }
};

BOTH_EDITIONS_SUITE(Dispatch, DispatchTest);

TEST_P(Dispatch, NamesMatchInAnyCaseWithOneException) {
    // The third entry is what a reading gives when it differs from what was set.
    // SHOW_INTERNAL_ERRORS can thus be set in capitals, but not read.
    ExpectRoundTrips({
        {"GRAB_Timeout", {700}},
        {"SHOW_INTERNAL_ERRORS", {"false"}, ACQ_ERR_NOT_SUPPORTED},
    });
    // The exception covers the reading and the description, while `_values` answers in capitals
    // too. Suffixes themselves are matched by case, and a missing last letter or a trailing blank
    // makes another name.
    ExpectReadings({
        {"SHOW_INTERNAL_ERRORS_values", {"true", "false"}},
        {"SHOW_INTERNAL_ERRORS_description", ACQ_ERR_NOT_SUPPORTED},
        {"show_internal_errors_description", {"Enable or disable display of internal errors"}},
        {"DO_ABORT_GRAB_description", {"Aborts a pending grab"}},
        {"grab_timeout_RANGE", ACQ_ERR_NOT_SUPPORTED},
        {"grab_timeou", ACQ_ERR_NOT_SUPPORTED},
        {"grab_timeout ", ACQ_ERR_NOT_SUPPORTED},
    });
}

TEST_P(Dispatch, SuffixesCountByRankAndNotByPlace) {
    // The order is minimum, maximum, step and default. The readings below fit a search for
    // `_range` first, then `_values`, then `_description`, with the name ending where the suffix
    // begins and the rest ignored. So volatile_values_description gives the values of volatile,
    // while volatile_description_values looks for an unknown "volatile_description".
    const Expected range{100, 214748360, 10, 5000};
    ExpectReadings({
        {"grab_timeout_range_values", range},
        {"grab_timeout_ranged", range},
        {"grab_timeout_range_range", range},
        {"volatile_values_description", {"disable", "enable"}},
        {"volatile_values_range", ACQ_ERR_NOT_SUPPORTED},
        {"volatile_description_values", ACQ_ERR_NOT_SUPPORTED},
    });
    // Suffixes belong to reading, so a set with one is an unknown name, even though 700 is a good
    // timeout.
    EXPECT_EQ(Set("grab_timeout_range", {700}), ACQ_ERR_NOT_SUPPORTED);

    // The name is the caller's memory. Cutting the suffix off in place would leave "grab_timeout"
    // here, which the last comparison would notice.
    char name[] = "grab_timeout_range";
    std::vector<Hcpar> values(kMaxValues);
    int count = 0;
    EXPECT_EQ(RawGet(&camera().record(), name, values.data(), &count), ACQ_OK);
    EXPECT_STREQ(name, "grab_timeout_range");
}

TEST_P(Dispatch, UnknownNamesAreNotSupported) {
    // The empty name and one of 5000 characters must take the same path as an ordinary unknown
    // one, also with a suffix appended.
    for (const std::string& name : {std::string("unknown"), std::string(), std::string(5000, 'x')}) {
        EXPECT_EQ(Set(name, {1}), ACQ_ERR_NOT_SUPPORTED);
        for (const char* suffix : {"", "_range", "_values"}) {
            EXPECT_EQ(Get(name + suffix), Fails(ACQ_ERR_NOT_SUPPORTED)) << suffix;
        }
        // A failed description still counts one value, unlike the other readings, so code and
        // count are compared apart.
        const Reply description = Get(name + "_description");
        EXPECT_EQ(description, ACQ_ERR_NOT_SUPPORTED);
        EXPECT_EQ(description.count, 1);
    }
    EXPECT_TRUE(corvax::Messages().empty());
}

TEST_P(Dispatch, NullArgumentsAreRefusedBeforeAnyValueIsRead) {
    AcqInstance* const instance = &camera().record();
    std::vector<Hcpar> values(kMaxValues);
    // An arbitrary start value that shows whether a refused call wrote to the count.
    int count = 77;
    EXPECT_EQ(RawGet(nullptr, "grab_timeout", values.data(), &count), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(RawGet(instance, nullptr, values.data(), &count), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(RawGet(instance, "grab_timeout", nullptr, &count), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(RawGet(instance, "grab_timeout", values.data(), nullptr), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(count, 77);
    // The refusal comes before the first SDK call, and the messages below show that each of the
    // four calls was reported once.
    EXPECT_EQ(sdk().Count(), 0);
    EXPECT_EQ(corvax::Messages(),
              std::vector<std::string>(4, "Error in FGGetParam: Parameter type invalid!"));

    ForgetHistory();
    // do_abort_grab needs no values, as the next test shows, so the null instance is the one
    // reason for this refusal. It is found before the camera is asked anything, while the null
    // name below is found one SDK call later.
    EXPECT_EQ(RawSet(nullptr, "do_abort_grab", nullptr, 0), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(sdk().Count(), 0);
    EXPECT_EQ(RawSet(instance, nullptr, nullptr, 0), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(corvax::Messages(),
              std::vector<std::string>(2, "Error in FGSetParam: Parameter type invalid!"));
    // A set asks the camera about its AOI before it looks at the name.
    EXPECT_EQ(sdk().Count(), 1);
    EXPECT_EQ(sdk().Count({"vx_ImageFormat", ImageFormat::GetArbitraryAoiSupported}), 1);
}

TEST_P(Dispatch, OnlyValuesThatAreThereAndInBoundsAreRead) {
    AcqInstance* const instance = &camera().record();
    const Hcpar good = Value(700).ToHcpar();
    // A null array with a count of one, and a real array with a count of zero or less, both amount
    // to no value.
    EXPECT_EQ(RawSet(instance, "grab_timeout", nullptr, 1), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(RawSet(instance, "grab_timeout", &good, 0), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(RawSet(instance, "grab_timeout", &good, -1), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(RawSet(instance, "do_abort_grab", nullptr, 0), ACQ_OK);  // It reads no value.
    // A missing string is a matter of type, but NaN and infinity have the right type and fail by
    // value. NaN is neither below a minimum nor above a maximum, so a plain comparison with the
    // two limits would let it through.
    ExpectRefusals({
        {"volatile", {nullptr}, ACQ_ERR_WRONG_TYPE},
        {"api_timeout", {nullptr}, ACQ_ERR_WRONG_TYPE},
        {"exposure", {std::numeric_limits<double>::quiet_NaN()}, ACQ_ERR_WRONG_VALUE},
        {"exposure", {std::numeric_limits<double>::infinity()}, ACQ_ERR_WRONG_VALUE},
    });
    if constexpr (sizeof(HostInteger) > sizeof(int)) {
        // Cut down to 32 bits this number is 700, a good timeout. It has to be compared with the
        // limits before it is narrowed.
        EXPECT_EQ(Set("grab_timeout", {(1LL << 32) + 700}), ACQ_ERR_WRONG_VALUE);
    }
    // Still the default, so none of the refused sets left anything behind.
    EXPECT_EQ(Get("grab_timeout"), 5000);
}

TEST_P(Dispatch, SetInstParamFollowsSuccessfulBuiltInSetsOnly) {
    EXPECT_EQ(TracesOfSetInstParam("grab_timeout", {700}), 1);
    // 1 lies below the minimum of 100, so the set fails and nothing is traced.
    EXPECT_EQ(TracesOfSetInstParam("grab_timeout", {1}, ACQ_ERR_WRONG_VALUE), 0);
    EXPECT_EQ(TracesOfSetInstParam("unknown", {1}, ACQ_ERR_NOT_SUPPORTED), 0);

    // An extension parameter in one edition, and built into the other.
    EXPECT_EQ(TracesOfSetInstParam("capture_status_do_reset", {1}), IsTolvane() ? 0 : 1);
    // Tolvane, where this is the extension parameter, matches its name by case. As a built-in
    // parameter it follows the general rule and accepts capitals.
    EXPECT_EQ(Set("CAPTURE_STATUS_DO_RESET", {1}), IsTolvane() ? ACQ_ERR_NOT_SUPPORTED : ACQ_OK);
}

TEST_P(Dispatch, TheHostMayExchangeSetInstParamsFailureButNotUndoIt) {
    sdk().Fail("vx_CaptureVideo", RESULT_FAILURE);
    for (const HostCode reply : {ACQ_OK, corvax::kServiceFailed}) {
        corvax::SetErrorReply(reply);
        // The host's error handler has the last word on the code: ACQ_OK lets the plug-in's own
        // code stand, and another reply takes its place.
        EXPECT_EQ(Set("continuous_grabbing", {"enable"}), reply == ACQ_OK ? ACQ_ERR_GRAB_FAILED : reply);
        EXPECT_EQ(corvax::ProcessedErrors().at(0).text, "SetInstParam(fginst)");
        EXPECT_EQ(Get("continuous_grabbing"), "disable");
        // The planted failure is still in force, but it concerns the capture alone and must not
        // spoil the next set.
        EXPECT_EQ(Set("grab_timeout", {700}), ACQ_OK);
    }
}

TEST_P(Dispatch, ARemovedCameraIsStillReadButNotSet) {
    sdk().Unplug(device());
    // An unknown name normally answers ACQ_ERR_NOT_SUPPORTED. Once the loss is noticed it answers
    // ACQ_ERR_DEVICE_LOST, so the loss is checked before the name is looked up. A null name is
    // refused earlier still.
    ASSERT_TRUE(WaitUntil([this] { return Set("unknown", {}) == ACQ_ERR_DEVICE_LOST; }));
    EXPECT_EQ(Set("grab_timeout", {700}), ACQ_ERR_DEVICE_LOST);
    EXPECT_EQ(RawSet(&camera().record(), nullptr, nullptr, 0), ACQ_ERR_WRONG_TYPE);
    EXPECT_EQ(Get("grab_timeout"), 5000);
}

TEST_P(Dispatch, MessagesArePrintedWhenHostOrUserAsks) {
    for (const bool host : {true, false}) {
        for (const bool user : {true, false}) {
            corvax::SetLowErrors(host);
            // This set comes before the history is dropped, so that the message counted below can
            // only stem from the refused timeout.
            Given("show_internal_errors", {user ? "true" : "false"});
            ForgetHistory();
            EXPECT_EQ(Set("grab_timeout", {1}), ACQ_ERR_WRONG_VALUE);
            // One message if either side asks, and not two if both do.
            EXPECT_EQ(corvax::Messages().size(), host || user ? 1U : 0U) << host << user;
        }
    }
}

}  // namespace
}  // namespace acq::test
