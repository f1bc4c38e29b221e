// Messages for the user.
#include "host/messages.h"

#include <cstdarg>
#include <cstdio>

#include "host/services.h"

namespace acq {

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
