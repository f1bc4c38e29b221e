// Messages for the user.
#include "host/messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "host/services.h"

namespace acq {

std::string Formatted(const char* format, ...) {
    va_list values;
    va_start(values, format);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);

    std::string text(std::max(length, 0), '\0');
    va_start(values, format);
    std::vsnprintf(text.data(), text.size() + 1, format, values);
    va_end(values);
    return text;
}

void PrintError(const char* format, ...) {
    if (!showInternalErrors && HDoLowError == 0) return;

    char errorText[kMaxMessageLength + 1];
    va_list values;
    va_start(values, format);
    std::vsnprintf(errorText, sizeof errorText, format, values);
    va_end(values);
    IOPrintErrorMessage(errorText);
}

void DebugTrace(const char*, ...) {}

}  // namespace acq
