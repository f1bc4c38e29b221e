// What holds for every callback: tracing, messages, exceptions and instances that are not open.
#include <future>
#include <set>

#include "tests/support/fixture.h"

namespace acq::test {
namespace {

// Runs the plug-in against the simulated host and SDK and checks what its entry points have in
// common, in both editions. The tests provoke a condition, such as a failing SDK function, a
// thrown exception or a closed instance, and then compare the returned code with what the host
// recorded. Those records pile up across calls, so tests that count calls or messages clear them
// with ForgetHistory just before the part they measure. This helper reduces reports to their texts
// and checks on the way that each one names the source file and a line.
std::vector<std::string> TextsOf(const std::vector<corvax::Report>& reports) {
    std::vector<std::string> texts;
    for (const corvax::Report& report : reports) {
        EXPECT_EQ(report.file, "CIOVexo");
        EXPECT_GT(report.line, 0);
        texts.push_back(report.text);
    }
    return texts;
}

BOTH_EDITIONS_SUITE(Boundary, MonoCameraTest);

TEST_P(Boundary, TracesCallsOnlyOnRequest) {
    ASSERT_EQ(Grab().code, ACQ_OK);
    EXPECT_TRUE(corvax::Traces().empty());

    // The grab before this was made with tracing off and must have left no trace, so the list
    // below belongs to the asynchronous grab alone.
    corvax::SetTracing(true);
    ASSERT_EQ(camera().GrabAsync().code, ACQ_OK);
    // The order is part of the check: the plug-in reads the global variable into `save`, writes 0
    // and then writes the saved value back, so the host's setting survives the grab.
    std::vector<std::string> expected{
        "FGGrab (proc_id, fginst, image, num_image)",
        "HpThreadMutexLock(&currInst->cancel_mutex)",
        "HpThreadMutexUnlock(&currInst->cancel_mutex)",
        "HAccessGlVar(proc_id,64,1,&save,(double)0,(char *)0,(Hkey)0,0)",
        "HAccessGlVar(proc_id,64,0,0,(double)0,(char *)0,(Hkey)0,0)",
        "HAccessGlVar(proc_id,64,0,0,(double)save,(char *)0,(Hkey)0,0)",
        "CopyByteImage (fginst, currHByteBuffer, image[0].pixel.b, readBuffer)",
    };
    if (!IsTolvane()) {
        // The other edition makes no host mutex calls here, so those two entries are dropped.
        std::erase_if(expected, [](const std::string& text) { return text.starts_with("HpThread"); });
    }
    const auto traces = corvax::Traces();
    ASSERT_EQ(TextsOf(traces), expected);
    // Counted from the end, entry 0 is the copy, 1 restores the variable and 2 clears it. The
    // clearing call stands earlier in the source, so its line must be smaller.
    EXPECT_LT(traces.rbegin()[2].line, traces.rbegin()[1].line) << "each call passes its own line";
    EXPECT_TRUE(corvax::ProcessedErrors().empty());
}

TEST_P(Boundary, TheHostMayExchangeAFailuresCodeButNotExcuseIt) {
    sdk().Fail("vx_FreezeVideo", RESULT_FAILURE);
    // The host answers a reported error with another code, and the grab has to return that one.
    corvax::SetErrorReply(ACQ_ERR_REFUSED);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_REFUSED);
    const auto errors = corvax::ProcessedErrors();
    // One failure is reported twice, first where the result is checked and then for the grab as a
    // whole. The first report still carries the code from before the exchange.
    ASSERT_EQ(TextsOf(errors),
              (std::vector<std::string>{"hRet", "FGGrab (proc_id, fginst, image, num_image)"}));
    EXPECT_EQ(errors[0].code, ACQ_ERR_DEVICE_LOST);

    // An answer of ACQ_OK must not turn the failure into a success, so the original code comes
    // back.
    corvax::SetErrorReply(ACQ_OK);
    EXPECT_EQ(camera().GrabAsync().code, ACQ_ERR_DEVICE_LOST);
}

TEST_P(Boundary, UsesTheCheckedMemoryCallsWhileTheHostTracesMemory) {
    // The fixture's camera was opened before tracing was switched on. Closing it first and
    // clearing the counts leaves just one open and one close to measure.
    ASSERT_EQ(camera().Close(), ACQ_OK);
    ForgetHistory();
    corvax::SetMemoryTracing(true);
    EXPECT_EQ(OpenColor().Close(), ACQ_OK);
    EXPECT_EQ(corvax::CallCount(Service::HXAllocMemCheck), 1);
    EXPECT_EQ(corvax::CallCount(Service::HXFreeMemCheck), 1);
    // The sum covers both unchecked calls, so a block taken one way and released the other would
    // show up here.
    EXPECT_EQ(corvax::CallCount(Service::HXAlloc) + corvax::CallCount(Service::HXFree), 0);
}

TEST_P(Boundary, PrintsWhenEitherSwitchAsksAndAnswersTheSameAnyway) {
    sdk().Fail("vx_FreezeVideo", RESULT_FAILURE);
    // Of the four combinations only the one with both switches off prints nothing. With both on
    // there is still one message, not two.
    for (const bool byHost : {false, true}) {
        for (const bool byParameter : {false, true}) {
            corvax::SetLowErrors(byHost);
            Given("show_internal_errors", {byParameter ? "true" : "false"});
            ForgetHistory();
            EXPECT_EQ(Grab().code, ACQ_ERR_DEVICE_LOST);
            EXPECT_EQ(corvax::Messages().size(), byHost || byParameter ? 1U : 0U);
        }
    }
}

TEST_P(Boundary, CamerasOnSeveralThreadsKeepTheirMessagesAndErrorsApart) {
    constexpr int kRounds = 200;
    sdk().Fail("vx_WaitForNextImage", RESULT_CAPTURE_ERROR);
    const auto keepFailing = [&](Instance& instance, int error) {
        SetProperty("last_capture_error", error);
        sdk().HoldFrames(device());
        // The thread keeps a reference to the instance, so the test has to collect both futures
        // before the instances go away.
        return std::async(std::launch::async, [&instance] {
            for (int round = 0; round < kRounds; ++round) {
                EXPECT_EQ(instance.Grab().code, ACQ_ERR_GRAB_FAILED);
            }
        });
    };
    Instance& mono = camera();
    auto first = keepFailing(mono, 7);
    Instance& color = OpenColor();
    auto second = keepFailing(color, 123456);

    // While both threads keep failing, a third camera is opened, queried and closed, so that work
    // on the plug-in's common state overlaps with the grabs.
    Instance third(plugin());
    ASSERT_EQ(third.Open({.device = std::to_string(sdk().Plug(sim::Model::Mono))}), ACQ_OK);
    EXPECT_EQ(plugin().Ask(Query::Cameras).code, ACQ_OK);
    EXPECT_EQ(third.Close(), ACQ_OK);
    first.get();
    second.get();

    const auto messages = corvax::Messages();
    // A set drops repeats, so three texts remain: one for error 7, one for error 123456 and the
    // counters. A message mixed from two threads would be a fourth.
    EXPECT_EQ(std::set(messages.begin(), messages.end()).size(), 3U) << "the counters, and a line per camera";
    // Each of the 200 rounds must have left its own message, none lost and none with the other
    // camera's number.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Acquisition aborted due to capture error 7!"),
              kRounds);
    EXPECT_EQ(mono.Get("last_error"), 7);
    EXPECT_EQ(color.Get("last_error"), 123456);

    // The captures that the SDK was said to have lost are still armed.
    for (const int deviceId : {kMonoCamera, kColorCamera}) sdk().DeliverFrames(deviceId);
}

#if EXCEPTIONS_CROSS_MODULES
TEST_P(Boundary, AnExceptionBecomesACodeAndLeavesNothingHeld) {
    // The int is not derived from std::exception, so it shows that exceptions of an unforeseen
    // type are caught as well.
    const std::pair<std::function<void()>, HostCode> throwers[] = {
        {[] { throw std::bad_alloc(); }, ACQ_ERR_OUT_OF_MEMORY},
        {[] { throw 42; }, ACQ_ERR_UNSPECIFIED},
    };
    // Each entry pairs an SDK function that will throw with a plug-in call that reaches it.
    // vx_GetImageInfo occurs twice because the synchronous and the asynchronous grab both use it.
    const std::pair<const char*, std::function<HostCode()>> calls[] = {
        {"vx_GetImageMemPitch", [&] { return TryOpen({.device = "2"}); }},
        {"vx_FreezeVideo", [&] { return camera().GrabStart(); }},
        {"vx_GetImageInfo", [&] { return Grab().code; }},
        {"vx_GetImageInfo", [&] { return camera().GrabAsync().code; }},
        {"vx_SetTimeout", [&] { return Set("api_timeout", {0}); }},
        {"vx_GetTimeout", [&] { return Get("api_timeout").code; }},
        {"vx_GetDLLVersion", [&] { return plugin().Ask(Query::Cameras).code; }},
        {"vx_EnableEvent",
         [&] {
             return camera().SetCallback(
                 "frame_ready", [](void*, HostInteger, void*) { return 0; }, nullptr);
         }},
    };
    // Taken before the first exception. Every call below has to return to this state, including
    // the failed open of a second camera.
    const sim::Resources held = sdk().Held();
    for (const auto& [thrower, code] : throwers) {
        for (const auto& [function, call] : calls) {
            // The exception comes once and before the function does its work, so the override does
            // not spill over into the next entry.
            sdk().Add({.calls = function, .times = 1, .before = thrower});
            EXPECT_EQ(call(), code) << function;
            EXPECT_TRUE(sdk().Held() == held) << function;
        }
    }
    // The failed start must not leave the instance marked as grabbing, and an ordinary grab must
    // still work after all sixteen exceptions.
    EXPECT_EQ(camera().record().async_flag, 0);
    EXPECT_EQ(Grab().code, ACQ_OK);
}
#endif

TEST_P(Boundary, RefusesAnInstanceThatIsNotOpen) {
    const AcqClass& fgclass = plugin().record();
    ASSERT_EQ(camera().Close(), ACQ_OK);
    ForgetHistory();
    AcqImage image{};
    int table[256] = {};
    int count = 0;
    AcqCallback callback = nullptr;
    void* context = nullptr;
    // A record that was closed and a null pointer have to be refused alike by all eight functions.
    for (AcqInstance* fginst : {&camera().record(), static_cast<AcqInstance*>(nullptr)}) {
        for (const HostCode code : {
                 fgclass.close(nullptr, fginst),
                 fgclass.grab(nullptr, fginst, &image, &count),
                 fgclass.grab_start(nullptr, fginst, 0),
                 fgclass.grab_async(nullptr, fginst, 0, &image, &count),
                 fgclass.set_lut(nullptr, fginst, table, table, table, 256),
                 fgclass.get_lut(nullptr, fginst, table, table, table, &count),
                 fgclass.set_callback(nullptr, fginst, "frame_ready", nullptr, nullptr),
                 fgclass.get_callback(nullptr, fginst, "frame_ready", &callback, &context),
             }) {
            EXPECT_EQ(code, ACQ_ERR_WRONG_TYPE);
        }
    }
    EXPECT_EQ(fgclass.open(nullptr, nullptr), ACQ_ERR_WRONG_TYPE);
    // The refusals have to come before the plug-in turns to the SDK, so no call may have been
    // counted since ForgetHistory.
    EXPECT_EQ(sdk().Count(), 0);
}

}  // namespace
}  // namespace acq::test
