// Prints docs/parameters.md, from what the built plug-ins list and answer.
#include <algorithm>
#include <iostream>
#include <set>

#include "standins/host/client/instance.h"
#include "tests/support/loaded_sdk.h"

namespace acq::test {
namespace {

using corvax::Edition;
using corvax::Query;
using Names = std::set<std::string>;

// Prints the parameter table by asking the plug-ins themselves, so that it shows what they do and
// not what is claimed. A Survey per edition opens three cameras, collects the names the plug-in
// lists and probes each one with gets and sets. The names of both editions are merged into one
// sorted set, and each becomes a row under this heading.
constexpr const char* kHead = R"(# Parameters

Generated from the built plug-ins by `cmake --build --preset linux64 --target docs`; `./test` checks that it is
current.

The edition columns give the operations: **s**et, **g**et, and the queries `NAME_range` (**r**) and `NAME_values`
(**v**). `NAME_description` answers the text. A camera that lacks a feature answers 5321 all the same.
*hidden* asks user interfaces not to show the name, *legacy* needs `compatibility_mode`, and *unlisted* works
but is in no list. `gpio_configuration` takes the suffix `_1` or `_2`, `face_detection_get_face` an index.

| Name | Tolvane | Brisolt | Description |
|---|---|---|---|
)";

/// An edition with three cameras open, which between them have every feature.
class Survey {
public:
    explicit Survey(Edition edition) : sdk_(edition), plugin_(edition) {
        // Changed before the loop opens the cameras, so that they are opened with this board in
        // place.
        sdk().Set(sdk().Plug(sim::Model::Mono), "board_type", VX_BOARD_USB2_A);
        for (corvax::Instance& camera : cameras_) {
            if (camera.Open() != ACQ_OK) throw std::runtime_error("cannot open a camera");
        }
        // Has to be read before compatibility mode is enabled, which adds the legacy names. Cell
        // tells a legacy name by its being only in the later list.
        listed_ = List(Query::Parameters);
        hidden_ = List(Query::HiddenParameters);
        if (cameras_[0].Set("compatibility_mode", {"enable"}) != ACQ_OK) {
            throw std::runtime_error("no legacy names");
        }
        withLegacy_ = List(Query::Parameters);
    }

    void AddNames(Names& names) const {
        names.insert(withLegacy_.begin(), withLegacy_.end());
        names.insert(hidden_.begin(), hidden_.end());
    }

    // The first matching label wins: a hidden name stays "hidden" even if it is listed as well. A
    // name that answers to none of the four operations gets a dash and no label.
    std::string Cell(const std::string& name) {
        std::string cell;
        if (CanSet(name)) cell += "s";
        if (CanGet(name)) cell += "g";
        if (CanGet(name + "_range")) cell += "r";
        if (CanGet(name + "_values")) cell += "v";
        if (cell.empty()) return "–";
        cell = "`" + cell + "`";
        if (hidden_.contains(name)) return cell + " hidden";
        if (listed_.contains(name)) return cell;
        return cell + (withLegacy_.contains(name) ? " legacy" : " unlisted");
    }

    std::string Description(const std::string& name) {
        const corvax::Reply reply = cameras_[0].Get(name + "_description");
        return reply.ok() ? reply.Text() : "";
    }

private:
    sim::Control& sdk() { return sdk_.control(); }

    Names List(Query query) const {
        const auto names = plugin_.Ask(query).Texts();
        return {names.begin(), names.end()};
    }

    /// A handler gives itself away by any answer but "not supported", or by asking the camera something.
    /// Every name with "mim" in it does the latter, and the mono camera has that feature anyway.
    template <class Request>
    bool IsHandled(const std::string& name, Request request) {
        return std::any_of(std::begin(cameras_), std::end(cameras_), [&](corvax::Instance& camera) {
            // Cleared for each camera, so that the count below covers this one request. Calls that
            // only ask about the arbitrary area are subtracted, as they do not show that the name
            // is known.
            sdk().ClearLog();
            if (request(camera) != ACQ_ERR_NOT_SUPPORTED) return true;
            return !name.starts_with("mim") &&
                   sdk().Count() > sdk().Count({"vx_ImageFormat", ImageFormat::GetArbitraryAoiSupported});
        });
    }

    bool CanGet(const std::string& name) {
        return IsHandled(name, [&](corvax::Instance& camera) { return camera.Get(name).code; });
    }

    /// Null strings change nothing. Some parameters answer "not supported" to every count but their own.
    bool CanSet(const std::string& name) {
        // Trying several counts finds parameters that take, say, four values only if 16 or another
        // count here gets a telling answer from them.
        constexpr std::size_t kCounts[] = {1, 2, 3, 16};
        return std::any_of(std::begin(kCounts), std::end(kCounts), [&](std::size_t count) {
            const corvax::Values values(count, nullptr);
            return IsHandled(name, [&](corvax::Instance& camera) { return camera.Set(name, values); });
        });
    }

    LoadedSdk sdk_;
    corvax::Plugin plugin_;
    // Declared after the SDK and the plug-in because members are built in this order and destroyed
    // in reverse, so the cameras go first.
    corvax::Instance cameras_[3]{corvax::Instance(plugin_), corvax::Instance(plugin_),
                                 corvax::Instance(plugin_)};
    Names listed_;
    Names hidden_;
    Names withLegacy_;
};

void PrintReference() {
    Survey tolvane(Edition::Tolvane);
    Survey brisolt(Edition::Brisolt);
    // The set sorts the rows and drops names that both editions share.
    Names names{"color_correction_matrix"};  // The one name that neither edition lists anywhere.
    tolvane.AddNames(names);
    brisolt.AddNames(names);

    std::cout << kHead;
    for (const std::string& name : names) {
        std::cout << "| `" << name << "` | " << tolvane.Cell(name) << " | " << brisolt.Cell(name) << " | "
                  << tolvane.Description(name) << " |\n";
    }
}

}  // namespace
}  // namespace acq::test

int main() { acq::test::PrintReference(); }
