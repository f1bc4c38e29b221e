// The arguments of a call, described so that the gate can check, record and overwrite them without knowing
// the entry point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace sim {

template <class T>
concept Numeric = std::is_arithmetic_v<T> || std::is_enum_v<T>;

struct Argument {
    std::optional<double> number;
    const char* text = nullptr;
    const wchar_t* wideText = nullptr;
    const void* input = nullptr;
    void* output = nullptr;  ///< Equals `input` where the SDK may write.
    std::size_t size = 0;
    bool valid = true;
};

/// A pointer with what is known about it. The entry point's handler gets the bare pointer.
template <class T>
struct Described {
    operator T*() const { return pointer; }

    T* pointer;
    Argument argument;
};

template <class T>
Described<T> Memory(T* pointer, std::int64_t size, bool valid) {
    Argument argument{.input = pointer, .valid = valid};
    if (pointer && valid) argument.size = static_cast<std::size_t>(size);
    if constexpr (!std::is_const_v<T>) argument.output = pointer;
    return {pointer, argument};
}

/// `size` bytes; null only when there are none.
template <class T>
Described<T> Block(T* pointer, int size) {
    return Memory(pointer, size, size == 0 || (pointer && size > 0));
}

/// One record, of which the caller has to know the size.
template <class T>
Described<T> Record(T* pointer, int size) {
    return Memory(pointer, size, pointer && size == sizeof(T));
}

/// `count` values, or null.
template <class T>
Described<T> Maybe(T* pointer, int count = 1) {
    return Memory(pointer, std::int64_t{count} * sizeof(T), count >= 0);
}

/// Never followed: an image buffer or a system handle. It is recorded as a number.
template <class T>
Described<T> Address(T* pointer) {
    return {pointer, {.number = static_cast<double>(reinterpret_cast<std::uintptr_t>(pointer))}};
}

template <Numeric T>
Argument Describe(T number) {
    return {.number = static_cast<double>(number)};
}

template <class T>
Argument Describe(const Described<T>& pointer) {
    return pointer.argument;
}

template <class T>
Argument Describe(T* pointer) {
    return Record(pointer, sizeof(T)).argument;
}

inline Argument Describe(const char* text) { return {.text = text, .valid = text != nullptr}; }
inline Argument Describe(const wchar_t* text) { return {.wideText = text, .valid = text != nullptr}; }

/// In the process's multibyte encoding; empty when that cannot express it.
std::string Narrowed(const wchar_t* text);

}  // namespace sim
