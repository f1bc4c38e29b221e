// How the extension parameters check their values and answer, unless one of them has a reason not to.
#pragma once

#include "acquisition/camera.h"
#include "features/name_tables.h"

namespace acq {

/// The values of a parameter that takes exactly one. A missing array is reported before a wrong count.
inline Arguments Sole(Arguments values) { return values.HasArray() ? values.Single() : values; }

/// Sends the code of the one keyword.
template <class Command, class Table>
HostCode WriteKeyword(Camera camera, Command command, Arguments values, const Table& keywords) {
    const auto code = Sole(values).Keyword(0, keywords, Case::Exact);
    return code ? TranslateSdkError(camera.Write(command, *code)) : code.error();
}

/// Answers the one number that a query reads.
template <class Number = int, class Command>
HostCode GiveNumber(Camera camera, Command query, Answer& answer) {
    const auto number = camera.Read<Number>(query);
    return number ? answer.Give(*number) : TranslateSdkError(number.status);
}

/// Whether a mask has all the bits of a code. It always has those of the code 0.
constexpr bool IsAmong(std::int64_t code, std::int64_t mask) { return (mask & code) == code; }

/// Answers the names of those codes that the camera has reported in a mask.
template <class Table, class Mask>
HostCode GiveSupported(const Table& names, Reply<Mask> mask, Answer& answer) {
    if (!mask) return TranslateSdkError(mask.status);
    for (const auto& [name, code] : names) {
        if (IsAmong(code, *mask)) answer.Add(name);
    }
    return ACQ_OK;
}

}  // namespace acq
