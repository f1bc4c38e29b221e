// Every name that the plug-in lists, worked as a host's dialog of parameters works it: each is described,
// read and set back, and set to every value it offers and to the ends and the default of its range. After
// every set that succeeds the camera still sends what the host was told.
#include <map>
#include <set>

#include "tests/endurance/rig.h"

namespace acq::test {
namespace {

using Names = std::set<std::string>;

enum class Check {
    Description,  ///< answers one text
    Refusal,      ///< a read-only name refuses a set, a write-only name a get
    SetBack,      ///< what a get answers, a set takes
    Unchanged,    ///< and setting it back changes no other name
    Value,        ///< every value of the list is taken by the set
    ReadBack,     ///< and read back by the get
    Range,        ///< the ends and the default of the range are taken, and the default lies between the ends
};

/// The names that do not fit a check on at least one of the cameras, each for a reason of its own.
const std::set<std::pair<std::string, Check>> kMisfits = {
    // No description was ever given to them.
    {"extended_register", Check::Description},
    {"num_buffers", Check::Description},
    {"port", Check::Description},
    {"synclevel", Check::Description},

    // Write-only names whose get still answers what they would move.
    {"add_user_mem", Check::Refusal},
    {"image_part_origin", Check::Refusal},

    // The state that the get reports cannot be asked for: no table is loaded, no GPIO is an output, no edge
    // was chosen, no axes is what zeros say, and the image-memory compatibility mode is off.
    {"convert_to_gray", Check::SetBack},
    {"digital_io_port", Check::SetBack},
    {"timestamp_edge", Check::SetBack},
    {"multi_roi_axes", Check::SetBack},
    {"memory_mode", Check::SetBack},
    // The camera keeps its scan line when the test shrinks its sensor, and counts lines from 0.
    {"linescan_row", Check::SetBack},
    {"linescan_row", Check::Range},
    // The colour camera has no persistent memory, whose configuration is read without asking it.
    {"persistent_memory_config_offset", Check::SetBack},
    {"persistent_memory_config_size", Check::SetBack},
    {"persistent_memory_config_type", Check::SetBack},

    // Setting them back makes a digital output of the flash, puts the knee points to use, and makes the
    // camera's own rectangle the user's.
    {"digital_output", Check::Unchanged},
    {"hdr_kneepoints", Check::Unchanged},
    {"multi_roi_axes", Check::Unchanged},

    // Lists offered without asking whether the camera or the SDK has the function, or whether it may be
    // used now; "none" stands for no direction to choose.
    {"convert_to_gray", Check::Value},
    {"digital_io_direction", Check::Value},
    {"image_memory_compatibility_mode", Check::Value},
    {"led", Check::Value},
    {"memory_mode", Check::Value},
    {"multi_roi_row_mode", Check::Value},
    {"persistent_memory_config_type", Check::Value},
    {"sequencer_configuration_enabled", Check::Value},
    {"sequencer_do_reset", Check::Value},
    {"sequencer_feature_enabled", Check::Value},
    {"sequencer_feature_selected", Check::Value},
    {"sequencer_mode_enabled", Check::Value},
    {"sequencer_set_do_save", Check::Value},
    {"sequencer_set_selected", Check::Range},
    {"sequencer_set_start", Check::Range},

    // No get, or a get that answers another word: the factors and the trigger are read from the instance
    // record, a blink is an action, the global start shutter is reported last, a switched-off flash carries
    // one port, "user" switches the automatic off, and a camera without boost may still disable it.
    {"external_trigger", Check::ReadBack},
    {"horizontal_resolution", Check::ReadBack},
    {"vertical_resolution", Check::ReadBack},
    {"led", Check::ReadBack},
    {"shutter_mode", Check::ReadBack},
    {"strobe_io_port", Check::ReadBack},
    {"white_balance", Check::ReadBack},
    {"gain_boost", Check::ReadBack},

    // A default of 0 stands for no limit or for none, below the lowest number that can be set; the longest
    // burst is offered whatever the camera takes.
    {"api_timeout", Check::Range},
    {"auto_brightness_max_exp", Check::Range},
    {"trigger_delay", Check::Range},
    {"burst_size", Check::Range},
};

/// They change with every image, or with every failed call.
const Names kMoving = {"last_error", "frame_number", "timestamp_int", "timestamp_str"};

/// Their values name files in the working folder, which they would write or fail to find.
bool NamesFiles(const std::string& name) {
    return name == "do_save_parameters" || name == "do_load_parameters";
}

double Number(const Value& value) {
    return value.IsInteger() ? static_cast<double>(value.Integer()) : value.Real();
}

class ListedNamesTest : public RigTest {
protected:
    void WorkEveryName(int deviceId) {
        ShrinkSensor(deviceId);
        DeliverOnDemand(deviceId);
        sdk().Record(false);
        ListNames(deviceId);
        for (const std::string& name : all_) {
            SCOPED_TRACE(name);
            name_ = name;
            ASSERT_EQ(TryOpen(OnDevice(deviceId)), ACQ_OK);
            Given("grab_timeout", {kShortestGrabTimeout});
            if (legacy_.contains(name)) Given("compatibility_mode", {"enable"});
            ExpectDescription();
            const Reply reply = Get(name);
            ExpectRefusals(reply);
            if (reply.ok() && !readOnly_.contains(name) && !writeOnly_.contains(name)) {
                SetBack(reply, deviceId);
            }
            SetEveryValue(deviceId);
            SetRange(deviceId);
            ASSERT_EQ(camera().Close(), ACQ_OK);
            ForgetHistory();
        }
    }

private:
    void ListNames(int deviceId) {
        Instance instance(plugin());
        ASSERT_EQ(instance.Open(OnDevice(deviceId)), ACQ_OK);
        const auto ask = [this](Query query) {
            const std::vector<std::string> names = plugin().Ask(query).Texts();
            return Names(names.begin(), names.end());
        };
        readOnly_ = ask(Query::ReadOnlyParameters);
        writeOnly_ = ask(Query::WriteOnlyParameters);
        all_ = ask(Query::Parameters);
        for (const Names& more : {readOnly_, writeOnly_, ask(Query::HiddenParameters)}) {
            all_.merge(Names(more));
        }
        // The older names are listed, and answer, only while the compatibility mode is on.
        ASSERT_EQ(instance.Set("compatibility_mode", {"enable"}), ACQ_OK);
        for (const std::string& name : ask(Query::Parameters)) {
            if (!all_.contains(name)) legacy_.insert(name);
        }
        all_.merge(Names(legacy_));
    }

    bool Fits(Check check) const { return !kMisfits.contains({name_, check}); }

    void ExpectDescription() {
        const Reply description = Get(name_ + "_description");
        if (!Fits(Check::Description)) return;
        EXPECT_TRUE(description.ok() && description.values.size() == 1 && description.values[0].IsText())
            << description;
    }

    void ExpectRefusals(const Reply& reply) {
        if (!Fits(Check::Refusal)) return;
        if (writeOnly_.contains(name_)) {
            EXPECT_NE(reply.code, ACQ_OK) << reply;
        }
        if (readOnly_.contains(name_)) {
            EXPECT_NE(Set(name_, reply.ok() ? reply.values : Values{1}), ACQ_OK);
        }
    }

    std::map<std::string, std::string> Readings() {
        std::map<std::string, std::string> readings;
        for (const std::string& name : all_) {
            if (!writeOnly_.contains(name) && !kMoving.contains(name)) {
                readings[name] = corvax::Describe(Get(name));
            }
        }
        return readings;
    }

    void SetBack(const Reply& reply, int deviceId) {
        const auto before = Readings();
        const HostCode code = Set(name_, reply.values);
        if (!Fits(Check::SetBack)) return;
        ASSERT_EQ(code, ACQ_OK) << "for " << corvax::Describe(reply.values);
        if (Fits(Check::Unchanged)) {
            for (const auto& [name, reading] : Readings()) {
                EXPECT_EQ(reading, before.at(name)) << "setting back changes " << name;
            }
        }
        ExpectImages("set back", deviceId);
    }

    void SetEveryValue(int deviceId) {
        const Reply list = Get(name_ + "_values");
        if (!list.ok() || readOnly_.contains(name_) || NamesFiles(name_)) return;
        for (const Value& value : list.values) {
            const std::string what = "value " + corvax::Describe(value);
            const HostCode code = Set(name_, {value});
            if (code != ACQ_OK) {
                EXPECT_FALSE(Fits(Check::Value)) << what << " answers " << corvax::Describe(code);
                continue;
            }
            if (!writeOnly_.contains(name_) && Fits(Check::ReadBack)) {
                const Reply back = Get(name_);
                EXPECT_TRUE(back.ok() && !back.values.empty() && back.values[0] == value)
                    << what << ": " << back;
            }
            ExpectImages(what, deviceId);
        }
    }

    /// Minimum, maximum, step and, where there is one, the default.
    void SetRange(int deviceId) {
        const Reply range = Get(name_ + "_range");
        if (!range.ok() || readOnly_.contains(name_) || !Fits(Check::Range)) return;
        ASSERT_GE(range.values.size(), 3u) << range;
        const auto& ends = range.values;
        if (Number(ends[0]) == 0 && Number(ends[1]) == 0) return;  // None to offer.
        std::vector<Value> wanted = {ends[0], ends[1]};
        if (ends.size() > 3 && !ends[3].IsText()) {
            EXPECT_LE(Number(ends[0]), Number(ends[3])) << range;
            EXPECT_LE(Number(ends[3]), Number(ends[1])) << range;
            wanted.push_back(ends[3]);
        }
        for (const Value& value : wanted) {
            const std::string what = "range value " + corvax::Describe(value);
            const HostCode code = Set(name_, {value});
            EXPECT_EQ(code, ACQ_OK) << what << " of " << range;
            if (code == ACQ_OK) ExpectImages(what, deviceId);
        }
    }

    /// Both ways of grabbing deliver the same picture, in images of the size that the record tells.
    void ExpectImages(const std::string& what, int deviceId) {
        const Frame frame = Grab();
        ASSERT_TRUE(IsTrue(frame, deviceId)) << "after " << what;
        EXPECT_EQ(frame[0].width(), camera().record().image_width) << "after " << what;
        EXPECT_EQ(frame[0].height(), camera().record().image_height) << "after " << what;
        EXPECT_EQ(frame.count, camera().record().channel_count) << "after " << what;
        const Frame later = camera().GrabAsync();
        ASSERT_TRUE(IsTrue(later, deviceId)) << "after " << what;
        for (int channel = 0; channel < frame.count; ++channel) {
            EXPECT_TRUE(later[channel].Pixels() == frame[channel].Pixels())
                << "channel " << channel << " after " << what;
        }
    }

    Names all_;
    Names legacy_;
    Names readOnly_;
    Names writeOnly_;
    std::string name_;
};

BOTH_EDITIONS_SUITE(ListedNames, ListedNamesTest);

TEST_P(ListedNames, WorkOnTheMonoCamera) { WorkEveryName(kMonoCamera); }
TEST_P(ListedNames, WorkOnTheColorCamera) { WorkEveryName(kColorCamera); }

TEST_P(ListedNames, WorkWithTheOlderSdk) {
    UseOlderSdk();
    WorkEveryName(kMonoCamera);
    WorkEveryName(kColorCamera);
}

}  // namespace
}  // namespace acq::test
