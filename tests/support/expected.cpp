// Comparing replies with what a test expects, and printing both.
#include "tests/support/expected.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace corvax {

Expected::Expected(HostCode code) : code_(code) {}
Expected::Expected(std::initializer_list<Value> values) : values_(values) {}
Expected::Expected(Values values) : values_(std::move(values)) {}
Expected::Expected(HostCode code, Values values) : code_(code), values_(std::move(values)) {}

Expected Expected::Within(double tolerance) const {
    Expected loose = *this;
    loose.tolerance_ = tolerance;
    return loose;
}

bool Expected::IsMetBy(const Value& actual, const Value& wanted) const {
    constexpr double kRounding = 1e-9;
    if (actual == wanted) return true;
    if (!actual.IsReal() || !wanted.IsReal() || std::isinf(wanted.Real())) return false;
    return std::abs(actual.Real() - wanted.Real()) <= tolerance_ + kRounding * std::abs(wanted.Real());
}

bool Expected::IsMetBy(const Reply& reply) const {
    if (reply.code != code_) return false;
    if (!values_) return true;
    return reply.count == std::ssize(*values_) &&
           std::equal(reply.values.begin(), reply.values.end(), values_->begin(), values_->end(),
                      [this](const Value& actual, const Value& wanted) { return IsMetBy(actual, wanted); });
}

std::string Expected::Text() const {
    std::string text = Describe(code_);
    if (values_) text += " {" + Describe(*values_) + "}";
    if (tolerance_ > 0) text += " within " + Describe(Value(tolerance_));
    return text;
}

bool operator==(const Reply& reply, const Expected& expected) { return expected.IsMetBy(reply); }
bool operator==(const Reply& reply, const Value& value) { return Ok(value).IsMetBy(reply); }
bool operator==(const Reply& reply, HostCode code) { return reply.code == code; }

std::ostream& operator<<(std::ostream& stream, const Expected& expected) { return stream << expected.Text(); }

}  // namespace corvax

void acq::PrintTo(HostCode code, std::ostream* stream) { *stream << corvax::Describe(code); }
