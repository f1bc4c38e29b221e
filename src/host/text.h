// Names, keywords and the fixed-width text fields of the host's and the SDK's records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace acq {

enum class Case { Exact, Any };

/// ASCII only: what a name means must not depend on the host's locale.
constexpr char LowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

constexpr bool EqualsAnyCase(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char a, char b) { return LowerCase(a) == LowerCase(b); });
}

constexpr bool Equals(std::string_view left, std::string_view right, Case rule) {
    return rule == Case::Exact ? left == right : EqualsAnyCase(left, right);
}

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// A field's text, which has no terminator when it fills the field.
constexpr std::string_view TextOf(std::span<const char> field) {
    return {field.begin(), std::find(field.begin(), field.end(), '\0')};
}

/// Writes as much of `text` as fits, and a terminator. The rest of the field stays as it is.
constexpr const char* StoreText(std::span<char> field, std::string_view text) {
    field[text.copy(field.data(), field.size() - 1)] = '\0';
    return field.data();
}

}  // namespace acq
