// The error and tracing services, and the journal of what plug-ins told the host or did to it.
#include <mutex>

#include "standins/host/library/internal.h"

namespace corvax {
namespace {

struct Journal {
    std::vector<std::string> messages;
    std::vector<Report> traces;
    std::vector<Report> errors;
    std::vector<std::string> misuses;
    std::optional<HostCode> errorReply;
};

Relaxed<bool> tracing;
std::mutex journalMutex;
Journal journal;

template <class Page>
Page CopyOf(const Page& page) {
    const std::lock_guard lock(journalMutex);
    return page;
}

template <class Entry>
void Append(std::vector<Entry>& page, Entry entry) {
    const std::lock_guard lock(journalMutex);
    page.push_back(std::move(entry));
}

std::string CheckedText(Service service, const char* text) {
    if (text) return text;
    (void)Misuse(service, "null text");
    return {};
}

}  // namespace

HostCode Misuse(Service service, std::string_view what) {
    Append(journal.misuses, std::string(NameOf(service)).append(": ").append(what));
    return kServiceMisused;
}

std::vector<std::string> Messages() { return CopyOf(journal.messages); }
std::vector<Report> Traces() { return CopyOf(journal.traces); }
std::vector<Report> ProcessedErrors() { return CopyOf(journal.errors); }
std::vector<std::string> Misuses() { return CopyOf(journal.misuses); }

void SetTracing(bool on) { tracing = on; }
void SetLowErrors(bool on) { acq::HDoLowError = on; }

void SetErrorReply(std::optional<HostCode> reply) {
    const std::lock_guard lock(journalMutex);
    journal.errorReply = reply;
}

void ClearRecords() {
    ClearCallCounts();
    ClearImageRecords();
    const std::lock_guard lock(journalMutex);
    journal.messages.clear();
    journal.traces.clear();
    journal.errors.clear();
}

void ResetJournal() {
    const std::lock_guard lock(journalMutex);
    journal = {};
}

}  // namespace corvax

using namespace corvax;

int acq::HDoLowError = 0;

HostCode acq::HProcessErr(const char* text, HostCode code, int line, const char* file) {
    constexpr Service kService = Service::HProcessErr;
    Count(kService);
    Append(journal.errors, {CheckedText(kService, text), line, CheckedText(kService, file), code});
    return CopyOf(journal.errorReply).value_or(code);
}

bool acq::IOGetSpyProcCallSwitch() {
    Count(Service::IOGetSpyProcCallSwitch);
    return tracing;
}

void acq::IOSpyProcCall(const char* text, int line, const char* file) {
    constexpr Service kService = Service::IOSpyProcCall;
    Count(kService);
    Append(journal.traces, {CheckedText(kService, text), line, CheckedText(kService, file)});
}

void acq::IOPrintErrorMessage(const char* text) {
    Count(Service::IOPrintErrorMessage);
    Append(journal.messages, CheckedText(Service::IOPrintErrorMessage, text));
}
