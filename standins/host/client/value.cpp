// Values on their way to and from a plug-in, and in print.
#include "standins/host/client/value.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>

namespace corvax {
namespace {

template <class T>
bool IsUnwritten(const T& field) {
    const auto bytes = std::as_bytes(std::span(&field, 1));
    return std::all_of(bytes.begin(), bytes.end(),
                       [](std::byte byte) { return byte == std::byte{kUnwrittenByte}; });
}

std::optional<Value> Read(const acq::Hcpar& record) {
    if (IsUnwritten(record.type)) return std::nullopt;
    const auto& par = record.par;
    if (record.type == acq::PAR_INTEGER && !IsUnwritten(par.i)) return par.i;
    if (record.type == acq::PAR_REAL && !IsUnwritten(par.f)) return par.f;
    if (record.type == acq::PAR_STRING && !IsUnwritten(par.s) && par.s) return par.s;
    return std::nullopt;
}

const Value& Require(const Reply& reply, std::size_t index, bool (Value::*isOfType)() const) {
    if (reply.ok() && index < reply.values.size() && (reply.values[index].*isOfType)()) {
        return reply.values[index];
    }
    throw std::runtime_error("value " + std::to_string(index) + " is missing or of another type in " +
                             Describe(reply));
}

std::string DescribeReal(double real) {
    char digits[32];
    const std::string text(digits, std::to_chars(digits, std::end(digits), real).ptr);
    return text.find_first_not_of("-0123456789") == std::string::npos ? text + ".0" : text;
}

}  // namespace

Value::Value(const char* text) : value_(nullptr) {
    if (text) value_.emplace<std::string>(text);
}

Value::Value(std::string text) : value_(std::move(text)) {}

std::int64_t Value::Integer() const { return std::get<std::int64_t>(value_); }
double Value::Real() const { return std::get<double>(value_); }
const std::string& Value::Text() const { return std::get<std::string>(value_); }

bool Value::operator==(const Value& other) const { return value_ == other.value_; }

acq::Hcpar Value::ToHcpar() const {
    if (IsInteger()) {
        return {.par = {.i = static_cast<acq::HostInteger>(Integer())}, .type = acq::PAR_INTEGER};
    }
    if (IsReal()) return {.par = {.f = Real()}, .type = acq::PAR_REAL};
    return {.par = {.s = IsText() ? Text().c_str() : nullptr}, .type = acq::PAR_STRING};
}

std::vector<acq::Hcpar> ToHcpars(const Values& values) {
    std::vector<acq::Hcpar> records(values.size());
    std::transform(values.begin(), values.end(), records.begin(),
                   [](const Value& value) { return value.ToHcpar(); });
    return records;
}

Reply Reply::From(HostCode code, const acq::Hcpar* records, int count) {
    Reply reply{.code = code, .count = count};
    for (int index = 0; records && index < std::min(count, acq::kMaxValues); ++index) {
        auto value = Read(records[index]);
        if (!value) break;
        reply.values.push_back(std::move(*value));
    }
    if (reply.ok() && std::ssize(reply.values) != count) reply.code = kIncompleteAnswer;
    return reply;
}

int Reply::Integer(std::size_t index) const {
    return static_cast<int>(Require(*this, index, &Value::IsInteger).Integer());
}

double Reply::Real(std::size_t index) const { return Require(*this, index, &Value::IsReal).Real(); }
std::string Reply::Text(std::size_t index) const { return Require(*this, index, &Value::IsText).Text(); }

std::vector<std::string> Reply::Texts() const {
    if (!ok()) throw std::runtime_error("no texts in " + Describe(*this));
    std::vector<std::string> texts(values.size());
    for (std::size_t index = 0; index < texts.size(); ++index) texts[index] = Text(index);
    return texts;
}

std::string Describe(const Value& value) {
    if (value.IsInteger()) return std::to_string(value.Integer());
    if (value.IsReal()) return DescribeReal(value.Real());
    return value.IsText() ? '"' + value.Text() + '"' : "null";
}

std::string Describe(const Values& values) {
    std::string text;
    for (const Value& value : values) text.append(text.empty() ? "" : ", ").append(Describe(value));
    return text;
}

std::string Describe(const Reply& reply) {
    std::string text = Describe(reply.code) + " {" + Describe(reply.values) + "}";
    if (reply.count == kUnwrittenCount) return text + " without a count";
    if (reply.count != std::ssize(reply.values)) return text + " with count " + std::to_string(reply.count);
    return text;
}

std::ostream& operator<<(std::ostream& stream, const Value& value) { return stream << Describe(value); }
std::ostream& operator<<(std::ostream& stream, const Reply& reply) { return stream << Describe(reply); }

}  // namespace corvax
