// Parameter values that own their text, and the answers made of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "standins/host/client/codes.h"

namespace corvax {

/// An integer, a real or a string. 1 and 1.0 are different values.
class Value {
public:
    /// An integer beyond 32 bits reaches the plug-in whole only where host integers are that wide.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> Value(T integer)
        : value_(static_cast<std::int64_t>(integer)) {}
    Value(double real) : value_(real) {}
    Value(const char* text);
    Value(std::string text);
    Value(std::nullptr_t) : value_(nullptr) {}  ///< Tagged as a string, but with a null pointer.
    Value(HostCode) = delete;

    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsReal() const { return std::holds_alternative<double>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }

    // These throw for a value of another type.
    std::int64_t Integer() const;
    double Real() const;
    const std::string& Text() const;

    /// Points into this value.
    acq::Hcpar ToHcpar() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::int64_t, double, std::string, std::nullptr_t> value_;
};

using Values = std::vector<Value>;

/// Exactly as many records as values, pointing into them.
std::vector<acq::Hcpar> ToHcpars(const Values& values);

/// The count of an answer that never wrote one.
inline constexpr int kUnwrittenCount = -12345;

/// What a get or a query left behind. Some failures leave values too.
struct Reply {
    HostCode code = acq::ACQ_OK;
    int count = kUnwrittenCount;
    Values values;  ///< Those of the first `count` that were written, up to the first gap.

    /// Copies from records that were filled with kUnwrittenByte before the call. A success that did not
    /// write all that it counts becomes kIncompleteAnswer.
    static Reply From(HostCode code, const acq::Hcpar* records, int count);

    bool ok() const { return code == acq::ACQ_OK; }

    // These throw, describing the reply, unless it is a success with such a value.
    int Integer(std::size_t index = 0) const;
    double Real(std::size_t index = 0) const;
    std::string Text(std::size_t index = 0) const;
    std::vector<std::string> Texts() const;
};

/// Strings in quotes, reals always with a point or an exponent, lists separated by commas.
std::string Describe(const Value& value);
std::string Describe(const Values& values);
std::string Describe(const Reply& reply);

std::ostream& operator<<(std::ostream& stream, const Value& value);
std::ostream& operator<<(std::ostream& stream, const Reply& reply);

}  // namespace corvax
