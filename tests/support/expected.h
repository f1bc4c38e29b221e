// What a test expects of a get or a query:
//
//     EXPECT_EQ(Get("grab_timeout"), 5000);                               success with this one value
//     EXPECT_EQ(Get("sensor_size"), Ok(1280, 1024));                      success with these values
//     EXPECT_EQ(Get("exposure"), Ok(10.0).Within(0.1));
//     EXPECT_EQ(Get("unknown"), ACQ_ERR_NOT_SUPPORTED);                   this code, whatever the values
//     EXPECT_EQ(Get("unknown"), Fails(ACQ_ERR_NOT_SUPPORTED));            this code, and a count of 0
//     EXPECT_EQ(Get("volatile_values"), Fails(ACQ_ERR_NOT_SUPPORTED, "disable"));
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <optional>

#include "standins/host/client/value.h"

namespace corvax {

class Expected {
public:
    Expected(HostCode code);
    Expected(std::initializer_list<Value> values);
    Expected(Values values);
    Expected(HostCode code, Values values);

    /// How far reals may be off. Otherwise they may differ by rounding only.
    Expected Within(double tolerance) const;

    bool IsMetBy(const Reply& reply) const;
    std::string Text() const;

private:
    bool IsMetBy(const Value& actual, const Value& wanted) const;

    HostCode code_ = acq::ACQ_OK;
    std::optional<Values> values_;
    double tolerance_ = 0;
};

template <class... T>
Expected Ok(const T&... values) {
    return Values{Value(values)...};
}

template <class... T>
Expected Fails(HostCode code, const T&... values) {
    return Expected(code, Values{Value(values)...});
}

bool operator==(const Reply& reply, const Expected& expected);
bool operator==(const Reply& reply, const Value& value);
bool operator==(const Reply& reply, HostCode code);

std::ostream& operator<<(std::ostream& stream, const Expected& expected);

}  // namespace corvax

namespace acq {

void PrintTo(HostCode code, std::ostream* stream);

}  // namespace acq
