// Memory that a plug-in has to give back or hand over: allocations, default values and folder texts.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

#include "standins/host/library/internal.h"

namespace corvax {
namespace {

/// The sanitizers end the process over an absurd size, where a host would just refuse it.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;

// The form of a block decides which call may take it back: HXFree for Unchecked, HXFreeMemCheck
// for Checked and HGetEnvFree for FolderText. ServeRelease answers any other pairing as misuse and
// keeps the block.
enum class Kind { Unchecked, Checked, FolderText };

struct Allocation {
    std::unique_ptr<std::byte[]> memory;
    Kind kind;
    acq::ProcId owner;
    // Place in the order of allocation, by which ReleaseAllocationsOf tells newer blocks of an
    // owner from older ones.
    std::uint64_t number;
    // Set when a valid release was answered with a planned failure. The block stays in the map, so
    // it can be released again, but CountMemory no longer holds it against the plug-in.
    bool releaseRefused = false;
};

Relaxed<std::uint64_t> nextAllocation;
// Guards the allocations and the installation folder. It is not recursive, so no function may call
// Allocate while holding it.
std::mutex memoryMutex;
std::map<const void*, Allocation> allocations;
std::optional<std::string> installationFolder = kDefaultInstallationFolder;

void* Allocate(Kind kind, acq::ProcId owner, std::size_t size) {
    auto memory = NewBlock(size);
    if (!memory) return nullptr;
    // New bytes start out indeterminate, so the fill gives a read before the first write the same
    // content on every run.
    void* address = std::memset(memory.get(), kUnwrittenByte, size);

    const std::lock_guard lock(memoryMutex);
    // The number is the counter's value before the step: at 5, this block gets 5 and the counter
    // goes to 6. NextAllocation therefore names the number that the next block will get.
    allocations.emplace(address, Allocation{std::move(memory), kind, owner, (nextAllocation += 1) - 1});
    return address;
}

HostCode ServeAllocation(Service service, Kind kind, acq::ProcId owner, std::size_t size, void** memory) {
    // A failure from Enter returns before the arguments are looked at and leaves the caller's
    // pointer untouched, whereas a lack of memory sets it to null.
    RETURN_IF_FAILED(Enter(service));
    if (!memory) return Misuse(service, "no place for the address");
    *memory = Allocate(kind, owner, size);
    return *memory ? acq::ACQ_OK : acq::ACQ_ERR_OUT_OF_MEMORY;
}

// The address and its form are checked before the planned answer counts, so a wrong release is
// reported even when a failure was planned. A null address is misuse too, because Allocate never
// records one.
HostCode ServeRelease(Service service, Kind kind, const void* memory, HostCode planned) {
    const std::lock_guard lock(memoryMutex);
    const auto found = allocations.find(memory);
    if (found == allocations.end()) return Misuse(service, "not the host's memory, or released before");
    if (found->second.kind != kind) return Misuse(service, "allocated in another form");
    if (planned == acq::ACQ_OK) {
        allocations.erase(found);
    } else {
        found->second.releaseRefused = true;
    }
    return planned;
}

acq::Hcpar Integer(int value) { return {.par = {.i = value}, .type = acq::PAR_INTEGER}; }
acq::Hcpar Text(const char* value) { return {.par = {.s = value}, .type = acq::PAR_STRING}; }

}  // namespace

// Returns null both for a size over the limit and for a failed allocation, and never throws. A
// block of exactly 1 << 30 bytes is still tried. The content is not initialized, so callers fill
// it where that matters.
std::unique_ptr<std::byte[]> NewBlock(std::size_t size) {
    return std::unique_ptr<std::byte[]>(size <= kLargestBlock ? new (std::nothrow) std::byte[size] : nullptr);
}

std::uint64_t NextAllocation() { return nextAllocation; }

// Frees what the owner got from number `first` onwards and returns how many blocks that was. With
// blocks 3, 5 and 8 and a `first` of 5, blocks 5 and 8 go and the answer is 2. Blocks whose
// release was refused count as well.
int ReleaseAllocationsOf(acq::ProcId owner, std::uint64_t first) {
    const std::lock_guard lock(memoryMutex);
    return static_cast<int>(std::erase_if(allocations, [&](const auto& entry) {
        return entry.second.owner == owner && entry.second.number >= first;
    }));
}

// Frees a block whatever its form, and ignores an address that is not recorded.
void ReleaseAnswer(const void* memory) {
    const std::lock_guard lock(memoryMutex);
    allocations.erase(memory);
}

void SetMemoryTracing(bool on) { acq::HTraceMemory = on; }

void SetInstallationFolder(std::optional<std::string> folder) {
    const std::lock_guard lock(memoryMutex);
    installationFolder = std::move(folder);
}

// Adds to the counts instead of setting them, so the caller has to start from zeros.
void CountMemory(Holdings& holdings) {
    const std::lock_guard lock(memoryMutex);
    for (const auto& [address, allocation] : allocations) {
        if (allocation.releaseRefused) continue;
        ++(allocation.kind == Kind::FolderText ? holdings.folderTexts : holdings.allocations);
    }
}

// The counter runs on, so numbers that were noted before a reset still lie below those of later
// blocks.
void ResetMemory() {
    const std::lock_guard lock(memoryMutex);
    allocations.clear();
}

}  // namespace corvax

using namespace corvax;

unsigned char acq::HTraceMemory = 0;

HostCode acq::HXAlloc(ProcId proc_id, std::size_t size, void** memory) {
    return ServeAllocation(Service::HXAlloc, Kind::Unchecked, proc_id, size, memory);
}

HostCode acq::HXAllocMemCheck(ProcId proc_id, std::size_t size, const char* file, int, int mark,
                              void** memory) {
    if (!file || mark != kInterfaceMemory) return Misuse(Service::HXAllocMemCheck, "wrong file or mark");
    return ServeAllocation(Service::HXAllocMemCheck, Kind::Checked, proc_id, size, memory);
}

HostCode acq::HXFree(ProcId, void* memory) {
    // Enter runs while the argument is evaluated, before ServeRelease takes the lock.
    return ServeRelease(Service::HXFree, Kind::Unchecked, memory, Enter(Service::HXFree));
}

HostCode acq::HXFreeMemCheck(ProcId, void* memory, const char*, int) {
    return ServeRelease(Service::HXFreeMemCheck, Kind::Checked, memory, Enter(Service::HXFreeMemCheck));
}

HostCode acq::HFgGetDefaults(ProcId proc_id, AcqClass* fgclass, Hcpar** values, int* count) {
    RETURN_IF_FAILED(Enter(Service::HFgGetDefaults));
    if (!fgclass || !values || !count) return Misuse(Service::HFgGetDefaults, "null argument");

    const OpenParameters& open = fgclass->defaults;
    // The plug-in receives the values by position, so their order matters. The text entries hold
    // only pointers, and the characters stay where the class's defaults keep them.
    const Hcpar defaults[] = {
        Integer(open.horizontal_resolution),
        Integer(open.vertical_resolution),
        Integer(open.image_width),
        Integer(open.image_height),
        Integer(open.start_row),
        Integer(open.start_column),
        Integer(open.field),
        Integer(open.bits_per_channel),
        Text(open.color_space),
        Integer(open.generic_default),
        Integer(open.external_trigger),
        Text(open.camera_type),
        Text(open.device),
        Integer(open.port),
        Integer(open.input_line),
    };
    // The form follows the tracing switch at this moment, so the plug-in has to give the array
    // back with the call that matches it.
    void* memory = Allocate(HTraceMemory ? Kind::Checked : Kind::Unchecked, proc_id, sizeof defaults);
    if (!memory) return ACQ_ERR_OUT_OF_MEMORY;
    *values = static_cast<Hcpar*>(std::memcpy(memory, defaults, sizeof defaults));
    *count = static_cast<int>(std::size(defaults));
    return ACQ_OK;
}

char* acq::HGetCorvaxRoot() {
    if (Enter(Service::HGetCorvaxRoot) != ACQ_OK) return nullptr;
    std::unique_lock lock(memoryMutex);
    // A copy is taken so that the lock can go before Allocate asks for the same mutex. Holding on
    // to it would deadlock.
    const auto folder = installationFolder;
    lock.unlock();
    if (!folder) return nullptr;

    // One byte more for the terminating zero: a folder of 10 characters takes 11 bytes.
    const std::size_t size = folder->size() + 1;
    void* text = Allocate(Kind::FolderText, nullptr, size);
    return text ? static_cast<char*>(std::memcpy(text, folder->c_str(), size)) : nullptr;
}

void acq::HGetEnvFree(char* text) {
    // This call has no result through which a failure could be answered, so it is only counted,
    // and a valid text is really freed.
    Count(Service::HGetEnvFree);
    (void)ServeRelease(Service::HGetEnvFree, Kind::FolderText, text, ACQ_OK);
}
