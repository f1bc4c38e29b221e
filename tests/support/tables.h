// The rows of table-driven tests. PluginTest runs them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "standins/camera/control.h"
#include "tests/support/expected.h"

namespace acq::test {

using corvax::Expected;
using corvax::Values;

/// {"grab_timeout", {99}, ACQ_ERR_WRONG_VALUE}
struct Refusal {
    std::string name;
    Values values;
    HostCode code;
};

/// {"volatile", {"enable"}} reads back what was set; {"volatile", {"true"}, {"enable"}} something else.
struct RoundTrip {
    RoundTrip(std::string parameter, const Values& set);
    RoundTrip(std::string parameter, Values set, Expected expected);

    std::string name;
    Values values;
    Expected readBack;
};

/// {"grab_timeout", {5000}} or {"unknown", ACQ_ERR_NOT_SUPPORTED}
struct Reading {
    std::string name;
    Expected expected;
};

/// Whether the SDK's status shows up in the parameter "last_error".
enum class LastError { Recorded, NotRecorded, Unchecked };

/// A get, or with values a set, during which the first of the given SDK calls answers `status`:
/// {"exposure", {5.0}, {"vx_Exposure", Exposure::Set}, RESULT_FAILURE, ACQ_ERR_SDK_CALL, LastError::Recorded}
struct SdkFailure {
    SdkFailure(std::string parameter, sim::Calls failing, Status injected, Expected result, LastError error);
    SdkFailure(std::string parameter, Values set, sim::Calls failing, Status injected, HostCode result,
               LastError error);

    std::string name;
    std::optional<Values> values;
    sim::Calls calls;
    Status status;
    Expected expected;
    LastError lastError;
};

/// Rows in braces, in an array or in a vector, and the place that a failing row is blamed on.
template <class Row>
struct Table {
    Table(std::vector<Row> list, const char* inFile = __builtin_FILE(), int atLine = __builtin_LINE())
        : rows(std::move(list)), file(inFile), line(atLine) {}

    Table(std::initializer_list<Row> list, const char* inFile = __builtin_FILE(),
          int atLine = __builtin_LINE())
        : rows(list), file(inFile), line(atLine) {}

    template <std::size_t N>
    Table(const Row (&list)[N], const char* inFile = __builtin_FILE(), int atLine = __builtin_LINE())
        : rows(list, list + N), file(inFile), line(atLine) {}

    std::vector<Row> rows;
    const char* file;
    int line;
};

}  // namespace acq::test
