// The host's books as a whole: drawing them up, and starting afresh.
#include "standins/host/library/internal.h"

namespace corvax {

Holdings Outstanding() {
    Holdings holdings;
    CountMemory(holdings);
    CountMutexes(holdings);
    CountOperatorMemory(holdings);
    return holdings;
}

std::vector<std::string> Complaints() {
    std::vector<std::string> complaints = Misuses();
    const auto note = [&](int count, const char* what) {
        if (count != 0) complaints.push_back(std::string(what) + " not released: " + std::to_string(count));
    };
    const Holdings holdings = Outstanding();
    note(holdings.allocations, "allocations");
    note(holdings.mutexes, "mutexes");
    note(holdings.folderTexts, "folder texts");
    note(holdings.images, "images");
    note(holdings.temporaries, "temporary blocks");
    return complaints;
}

void Reset() {
    ClearFailures();
    ClearRecords();
    ResetJournal();
    ResetMemory();
    ResetMutexes();
    SetTracing(false);
    SetImagePoisoning(false);
    SetMemoryTracing(false);
    SetLowErrors(false);
    SetNewImageSwitch(1);
    SetInstallationFolder(kDefaultInstallationFolder);
}

}  // namespace corvax
