// Running tables of cases. Every row runs, and a failure names its row.
#include "tests/support/fixture.h"

namespace acq::test {
namespace {

/// No SDK answers this, so in "last_error" it shows that nothing has been recorded since.
constexpr Status kEarlierError = 4242;

template <class Row>
void Compare(const Table<Row>& table, const Row& row, const std::string& step, const Reply& reply,
             const Expected& expected) {
    if (reply == expected) return;
    ADD_FAILURE_AT(table.file, table.line) << "Row " << &row - table.rows.data() + 1 << ": " << step
                                           << "\n  answered: " << reply << "\n  expected: " << expected;
}

Reply Outcome(HostCode code) { return {.code = code, .count = 0}; }

std::string Getting(const std::string& name) { return "get \"" + name + '"'; }

std::string Setting(const std::string& name, const Values& values) {
    return "set \"" + name + "\" to {" + Describe(values) + "}";
}

}  // namespace

RoundTrip::RoundTrip(std::string parameter, const Values& set) : RoundTrip(std::move(parameter), set, set) {}

RoundTrip::RoundTrip(std::string parameter, Values set, Expected expected)
    : name(std::move(parameter)), values(std::move(set)), readBack(std::move(expected)) {}

SdkFailure::SdkFailure(std::string parameter, sim::Calls failing, Status injected, Expected result,
                       LastError error)
    : name(std::move(parameter)),
      calls(std::move(failing)),
      status(injected),
      expected(std::move(result)),
      lastError(error) {}

SdkFailure::SdkFailure(std::string parameter, Values set, sim::Calls failing, Status injected,
                       HostCode result, LastError error)
    : SdkFailure(std::move(parameter), std::move(failing), injected, result, error) {
    values = std::move(set);
}

void PluginTest::ExpectRefusals(const Table<Refusal>& table) {
    for (const Refusal& row : table.rows) {
        Compare(table, row, Setting(row.name, row.values), Outcome(Set(row.name, row.values)), row.code);
    }
}

void PluginTest::ExpectRoundTrips(const Table<RoundTrip>& table) {
    for (const RoundTrip& row : table.rows) {
        const std::string step = Setting(row.name, row.values);
        const HostCode code = Set(row.name, row.values);
        Compare(table, row, step, Outcome(code), ACQ_OK);
        if (code == ACQ_OK) Compare(table, row, step + ", then get it", Get(row.name), row.readBack);
    }
}

void PluginTest::ExpectReadings(const Table<Reading>& table) {
    for (const Reading& row : table.rows) Compare(table, row, Getting(row.name), Get(row.name), row.expected);
}

void PluginTest::ExpectSdkFailures(const Table<SdkFailure>& table) {
    for (const SdkFailure& row : table.rows) {
        const bool checksLastError = row.lastError != LastError::Unchecked;
        if (checksLastError) PlantLastError(kEarlierError);

        const auto reached = std::make_shared<bool>(false);
        sdk().Add({.calls = row.calls, .result = row.status, .times = 1, .before = [=] { *reached = true; }});
        const Reply reply = row.values ? Outcome(Set(row.name, *row.values)) : Get(row.name);

        const std::string step = (row.values ? Setting(row.name, *row.values) : Getting(row.name)) +
                                 " while " + row.calls.function + " answers " + std::to_string(row.status);
        if (!*reached) {
            ADD_FAILURE_AT(table.file, table.line) << step << ": that call was never made; got " << reply;
            sdk().ClearOverrides();
            continue;
        }
        Compare(table, row, step, reply, row.expected);
        if (!checksLastError) continue;
        const Status wanted = row.lastError == LastError::Recorded ? row.status : kEarlierError;
        Compare(table, row, step + ", then " + Getting("last_error"), Get("last_error"), Ok(wanted));
    }
}

}  // namespace acq::test
