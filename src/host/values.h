// Reading the values of a set and writing the answer of a get. The rules on bad input live here, once,
// so that a handler holds only what is particular to it.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "host/keywords.h"
#include "host/records.h"
#include "host/text.h"

namespace acq {

/// True when the array is there and its value `index` carries the tag.
inline bool IsParType(const Hcpar* values, int index, ParType type) {
    return values && values[index].type == type;
}

/// True when the string `index` is exactly `text`. The caller has checked the tag.
inline bool IsParString(const Hcpar* values, int index, std::string_view text) {
    return text == values[index].par.s;
}

constexpr bool IsParamName(std::string_view name, std::string_view text) { return EqualsAnyCase(name, text); }

/// Announces `size` values of one type. Writing the values is left to the caller.
void SetParTypes(Hcpar* values, ParType type, int* count, int size);

/// The arguments that make one of the SDK's older setting calls answer a question and set nothing.
struct QueryCodes {
    int first;
    int last;
};

/// A value, or the host code that says why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(value) {}
    Result(HostCode error) : error_(error) {}

    explicit operator bool() const { return error_ == ACQ_OK; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    HostCode error() const { return error_; }

    Result Within(T minimum, T maximum) const { return Unless(value_ < minimum || value_ > maximum); }
    Result AtLeast(T minimum) const { return Unless(value_ < minimum); }
    Result Except(QueryCodes codes) const { return Unless(value_ >= codes.first && value_ <= codes.last); }

private:
    Result Unless(bool wrong) const { return *this && wrong ? Result(ACQ_ERR_WRONG_VALUE) : *this; }

    T value_{};
    HostCode error_ = ACQ_OK;
};

/// The values of a set. A value that is missing or of another type reads as ACQ_ERR_WRONG_TYPE; a number
/// that is not finite, or an integer beyond 32 bits, as ACQ_ERR_WRONG_VALUE.
class Arguments {
public:
    Arguments(const Hcpar* values, int count) : values_(values), count_(count) {}

    /// The count as the host gave it, whether or not it also gave an array.
    int size() const { return count_; }
    bool HasArray() const { return values_ != nullptr; }

    /// For a parameter that takes exactly one value: with any other count, every read fails with `otherwise`.
    Arguments Single(HostCode otherwise = ACQ_ERR_WRONG_VALUE) const {
        return count_ == 1 ? *this : Arguments(nullptr, count_, otherwise);
    }

    /// Whether the value is there and carries the tag. A null string is not there.
    bool Is(int index, ParType type) const;
    bool IsText(int index, std::string_view text) const {
        return Is(index, PAR_STRING) && IsParString(values_, index, text);
    }
    bool AllAre(ParType type) const;

    /// For the one parameter that answers a null string with a code of its own.
    bool IsNullText(int index) const { return IsTagged(index, PAR_STRING) && !values_[index].par.s; }

    Result<int> Integer(int index) const;
    Result<double> Real(int index) const;
    Result<double> Number(int index) const;  ///< A real, or an integer taken as one.
    Result<const char*> Text(int index) const;

    /// The code of a keyword; any other text is answered with `unknown`.
    template <class Code, std::size_t N>
    Result<Code> Keyword(int index, const Keywords<Code, N>& keywords, Case rule,
                         HostCode unknown = ACQ_ERR_WRONG_VALUE) const {
        const auto text = Text(index);
        if (!text) return text.error();
        if (const auto code = keywords.CodeOf(*text, rule)) return *code;
        return unknown;
    }

    /// N integers from `first` on. A wrong type among them is reported before a wrong value.
    template <std::size_t N>
    Result<std::array<int, N>> Integers(int first = 0) const {
        return Several<int, N>(first, &Arguments::Integer);
    }

    template <std::size_t N>
    Result<std::array<double, N>> Reals(int first = 0) const {
        return Several<double, N>(first, &Arguments::Real);
    }

private:
    Arguments(const Hcpar* values, int count, HostCode unreadable)
        : values_(values), count_(count), unreadable_(unreadable) {}

    bool IsTagged(int index, ParType type) const { return index < count_ && IsParType(values_, index, type); }

    template <class T, std::size_t N>
    Result<std::array<T, N>> Several(int index, Result<T> (Arguments::*read)(int) const) const {
        std::array<T, N> numbers{};
        HostCode error = ACQ_OK;
        for (T& number : numbers) {
            const Result<T> value = (this->*read)(index++);
            if (value.error() == ACQ_ERR_WRONG_TYPE) return ACQ_ERR_WRONG_TYPE;
            if (!value) error = value.error();
            number = *value;
        }
        if (error != ACQ_OK) return error;
        return numbers;
    }

    const Hcpar* values_;
    int count_;
    HostCode unreadable_ = ACQ_ERR_WRONG_TYPE;
};

template <std::integral Integer>
constexpr Hcpar ValueOf(Integer integer) {
    return {.par = {.i = static_cast<HostInteger>(integer)}, .type = PAR_INTEGER};
}
constexpr Hcpar ValueOf(double real) { return {.par = {.f = real}, .type = PAR_REAL}; }
constexpr Hcpar ValueOf(const char* text) { return {.par = {.s = text}, .type = PAR_STRING}; }

/// The answer of a get or a query. A value's C++ type gives its tag, and the host's count follows every
/// change. Strings are not copied: they must outlive the call.
///
/// Some failures leave values for the host too, so whatever was written stays, whatever the result.
class Answer {
public:
    Answer(Hcpar* values, int* count) : values_(values), count_(count) {}
    Answer(const Answer&) = delete;

    int size() const { return size_; }

    /// Replaces the answer. Always ACQ_OK, so that a handler can end with it.
    template <class... Values>
    HostCode Give(Values... values) {
        Preset(values...);
        return ACQ_OK;
    }

    /// Replaces the answer ahead of a step that may fail; without values it empties it.
    template <class... Values>
    void Preset(Values... values) {
        *count_ = size_ = 0;
        Add(values...);
    }

    /// The count that the host sees if the handler fails before it has written anything.
    void Announce(int count) { *count_ = count; }

    /// Replaces the answer by `count` integer or real zeros.
    void PresetZeros(ParType type, int count);

    template <class... Values>
    void Add(Values... values) {
        (Append(ValueOf(values)), ...);
    }

    /// Appends a list of numbers, of texts or of keywords.
    template <class List>
    void AddAll(const List& list) {
        for (const auto& entry : list) {
            if constexpr (requires { entry.text; }) {
                Add(entry.text);
            } else {
                Add(entry);
            }
        }
    }

    /// Replaces the answer by a list.
    template <class List>
    HostCode GiveAll(const List& list) {
        Preset();
        AddAll(list);
        return ACQ_OK;
    }

    /// Appends the keywords whose code has a bit in `mask`.
    template <class Code, std::size_t N>
    void AddOffered(const Keywords<Code, N>& keywords, std::int64_t mask) {
        for (const auto& [text, code] : keywords) {
            if (mask & static_cast<std::int64_t>(code)) Add(text);
        }
    }

    /// Answers the keyword of a code that the camera reported, or fails with `unknown`.
    template <class Code, std::size_t N>
    HostCode GiveKeyword(const Keywords<Code, N>& keywords, std::type_identity_t<Code> code,
                         HostCode unknown = ACQ_ERR_UNSPECIFIED) {
        const char* text = keywords.TextOf(code);
        return text ? Give(text) : unknown;
    }

    /// Fails with a count of 0.
    HostCode Empty(HostCode code) {
        Preset();
        return code;
    }

    /// Closes the answer: a success counts exactly what was written, and all of it must have fitted.
    HostCode Finish(HostCode code);

private:
    void Append(Hcpar value);

    Hcpar* values_;
    int* count_;
    int size_ = 0;
    bool overflowed_ = false;
};

/// Whether a count that the SDK reports is one that a buffer of `capacity` entries can take.
constexpr bool Fits(std::int64_t count, std::int64_t capacity = kMaxValues) {
    return count >= 0 && count <= capacity;
}

}  // namespace acq
