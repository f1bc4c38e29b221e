// Every name that the plug-in lists is read in every way, and set to what no host should send.
#include <limits>
#include <set>

#include "tests/endurance/rig.h"

namespace acq::test {
namespace {

// Reads and sets the listed parameters with values that no sensible host sends, on both cameras
// and both SDK ages. TryEveryName gathers the names, then gives each a fresh open, reads it, sets
// it without values and to hostile tuples, reads it again, grabs and closes. A set is free to
// refuse or accept; what must hold is that answers are complete, that a grab fails or delivers a
// true image, and that the close succeeds. Among the values, 2^32 + 1 would pass for 1 if it were
// cut to 32 bits.
const Values kHostileValues = {
    nullptr,
    "",
    std::string(5000, 'x'),
    -1,
    VX_GET_CURRENT,
    double{VX_GET_CURRENT},
    std::numeric_limits<int>::min(),
    std::numeric_limits<int>::max(),
    (std::int64_t{1} << 32) + 1,
    std::numeric_limits<std::int64_t>::min(),
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
};

/// Each hostile value alone and repeated, and in each of the first places of a tuple that is sound otherwise.
std::vector<Values> HostileTuples(const Values& sound) {
    constexpr std::size_t kPlaces = 8;
    std::vector<Values> tuples;
    for (const Value& value : kHostileValues) {
        for (const int count : {1, 2, 3, 4}) tuples.emplace_back(count, value);
        // A sound tuple of one value is skipped, since replacing its only place repeats the count
        // of 1 above. With four sound values, each hostile value yields 4 + 4 = 8 tuples.
        for (std::size_t place = 0; sound.size() > 1 && place < std::min(sound.size(), kPlaces); ++place) {
            tuples.emplace_back(sound)[place] = value;
        }
    }
    // Harmless values, but as many as kMaxValues, so that here the length is the strain.
    for (const Value& value : Values{1, 1.0, nullptr}) tuples.emplace_back(kMaxValues, value);
    return tuples;
}

class BadInputTest : public RigTest {
protected:
    void TryEveryName(int deviceId) {
        ShrinkSensor(deviceId);
        DeliverOnDemand(deviceId);
        sdk().Record(false);
        for (const std::string& name : ListedNames(deviceId)) {
            SCOPED_TRACE(name);
            // A new open for each name keeps what one name was set to out of the next name's
            // trial.
            ASSERT_EQ(TryOpen(OnDevice(deviceId)), ACQ_OK);
            Given("grab_timeout", {kShortestGrabTimeout});
            ReadInEveryWay(name);
            SetWithoutValues(name);
            SetToHostileTuples(name);
            ReadInEveryWay(name);
            EXPECT_TRUE(IsFailureOrTrue(Grab(), deviceId));
            EXPECT_EQ(camera().Close(), ACQ_OK);
            ForgetHistory();
        }
    }

private:
    std::set<std::string> ListedNames(int deviceId) {
        Instance instance(plugin());
        EXPECT_EQ(instance.Open(OnDevice(deviceId)), ACQ_OK);
        std::set<std::string> names;
        // Some older names are listed only in compatibility mode, so the lists are asked for in
        // both modes; the set drops the duplicates.
        for (const char* mode : {"enable", "disable"}) {
            EXPECT_EQ(instance.Set("compatibility_mode", {mode}), ACQ_OK);
            for (const Query list : {Query::Parameters, Query::ReadOnlyParameters, Query::WriteOnlyParameters,
                                     Query::HiddenParameters}) {
                for (const std::string& name : plugin().Ask(list).Texts()) names.insert(name);
            }
        }
        // Without a floor, an empty list would let the whole test pass with nothing tried.
        EXPECT_GT(names.size(), 50u);
        return names;
    }

    void ReadInEveryWay(const std::string& name) {
        for (const char* suffix : {"", "_range", "_values", "_description"}) {
            EXPECT_NE(Get(name + suffix).code, corvax::kIncompleteAnswer) << suffix;
        }
    }

    void SetWithoutValues(const std::string& name) {
        const std::vector<Hcpar> block(1);
        const Hcpar* const nothing = block.data() + 1;  // The address sanitizer sees any read of it.
        // Null and one-past-the-end pointers with counts of 0, 1 and -1. The result is ignored
        // below, because only reading through them would be wrong.
        const std::pair<const Hcpar*, int> tuples[] = {
            {nullptr, 0}, {nullptr, 1}, {nothing, 0}, {nothing, -1}};
        for (const auto& [values, count] : tuples) {
            corvax::Operator call;
            (void)plugin().record().set_param(call.id(), &camera().record(), name.c_str(), values, count);
        }
    }

    void SetToHostileTuples(const std::string& name) {
        // The sound tuple is read once, before the first hostile set, so accepted values do not
        // creep into later tuples.
        for (const Values& tuple : HostileTuples(Get(name).values)) {
            if (Set(name, tuple) != ACQ_OK) continue;
            // Checked right after an accepted set, so the message can name the tuple to blame, cut
            // to 100 characters because one value alone has 5000.
            EXPECT_NE(Get(name).code, corvax::kIncompleteAnswer)
                << "after " << Describe(tuple).substr(0, 100);
        }
    }
};

BOTH_EDITIONS_SUITE(BadInput, BadInputTest);

TEST_P(BadInput, DoesNoHarmToTheMonoCamera) { TryEveryName(kMonoCamera); }
TEST_P(BadInput, DoesNoHarmToTheColorCamera) { TryEveryName(kColorCamera); }

TEST_P(BadInput, DoesNoHarmWithTheOlderSdk) {
    UseOlderSdk();
    TryEveryName(kMonoCamera);
    TryEveryName(kColorCamera);
}

}  // namespace
}  // namespace acq::test
