// Host mutexes. A handle is an address in a fixed pool, so it can be checked without a shared lock.
#include <algorithm>
#include <array>
#include <mutex>
#include <thread>

#include "standins/host/library/internal.h"

namespace corvax {
namespace {

// Serves the host's mutex calls from a static array of slots, whose addresses are the handles.
// Init claims a free slot under poolMutex, and Lock and Unlock look the handle up by arithmetic
// alone, then compare the slot's holder with the calling thread before they touch the standard
// mutex. Destroy frees the slot for reuse, or marks it when a failure was planned.
constexpr std::size_t kPoolSize = 4 * acq::kMaxInstances;
constexpr std::size_t kCacheLine = 64;

enum class State { Free, Live, DestroyRefused };

// The alignment keeps threads that use different mutexes off each other's cache lines.
struct alignas(kCacheLine) Mutex {
    std::optional<std::mutex> lock;
    Relaxed<State> state;
    Relaxed<std::thread::id> holder;

    bool IsHeld() const { return !IsHeldBy({}); }
    bool IsHeldBy(std::thread::id thread) const { return static_cast<std::thread::id>(holder) == thread; }
};

std::mutex poolMutex;
std::array<Mutex, kPoolSize> pool;
std::size_t nextSlot = 0;  // Goes round, so that a stale handle is not soon a valid one again.

Mutex* Find(const acq::HostMutex* handle) {
    if (!handle) return nullptr;
    // The subtraction is unsigned, so an address below the pool wraps to a huge offset and the one
    // upper bound rejects it too. If a slot took 128 bytes, offset 256 would be slot 2, and 260
    // would fail the remainder test.
    const auto offset = reinterpret_cast<std::uintptr_t>(*handle) - reinterpret_cast<std::uintptr_t>(&pool);
    if (offset >= sizeof pool || offset % sizeof(Mutex) != 0) return nullptr;
    Mutex& mutex = pool[offset / sizeof(Mutex)];
    return mutex.state == State::Free ? nullptr : &mutex;
}

HostCode Unknown(Service service) { return Misuse(service, "not a mutex, or destroyed before"); }

}  // namespace

void CountMutexes(Holdings& holdings) {
    for (const Mutex& mutex : pool) holdings.mutexes += mutex.state == State::Live;
}

void ResetMutexes() {
    for (Mutex& mutex : pool) mutex.state = State::Free;
}

}  // namespace corvax

using namespace corvax;

HostCode acq::HpThreadMutexInit(HostMutex* handle) {
    RETURN_IF_FAILED(Enter(Service::HpThreadMutexInit));
    if (!handle) return Misuse(Service::HpThreadMutexInit, "no place for the handle");

    const std::lock_guard lock(poolMutex);
    for (std::size_t tried = 0; tried < kPoolSize; ++tried) {
        // Each slot is tried once, starting after the one handed out last.
        Mutex& mutex = pool[nextSlot++ % kPoolSize];
        if (mutex.state != State::Free) continue;
        // ResetMutexes changes only the state, so a slot may still carry an old mutex and holder.
        // Both are replaced here.
        mutex.lock.emplace();
        mutex.holder = std::thread::id();
        mutex.state = State::Live;
        *handle = &mutex;
        return ACQ_OK;
    }
    return ACQ_ERR_OUT_OF_MEMORY;
}

HostCode acq::HpThreadMutexLock(HostMutex* handle) {
    constexpr Service kService = Service::HpThreadMutexLock;
    RETURN_IF_FAILED(Enter(kService));
    Mutex* mutex = Find(handle);
    if (!mutex) return Unknown(kService);
    // Locking a std::mutex twice on one thread is undefined, so this is answered before the lock
    // is tried.
    if (mutex->IsHeldBy(std::this_thread::get_id())) return Misuse(kService, "already held by this thread");
    mutex->lock->lock();
    mutex->holder = std::this_thread::get_id();
    return ACQ_OK;
}

HostCode acq::HpThreadMutexUnlock(HostMutex* handle) {
    constexpr Service kService = Service::HpThreadMutexUnlock;
    const HostCode planned = Enter(kService);
    Mutex* mutex = Find(handle);
    if (!mutex) return Unknown(kService);
    if (!mutex->IsHeldBy(std::this_thread::get_id())) return Misuse(kService, "not held by this thread");
    // A planned failure leaves the mutex held and its holder unchanged, so the same thread can
    // unlock it again.
    if (planned != ACQ_OK) return planned;
    // The holder has to be cleared first: after the unlock another thread may already have entered
    // its own id, which this line would wipe out.
    mutex->holder = std::thread::id();
    mutex->lock->unlock();
    return ACQ_OK;
}

HostCode acq::HpThreadMutexDestroy(HostMutex* handle) {
    constexpr Service kService = Service::HpThreadMutexDestroy;
    const HostCode planned = Enter(kService);
    const std::lock_guard lock(poolMutex);
    Mutex* mutex = Find(handle);
    if (!mutex) return Unknown(kService);
    if (mutex->IsHeld()) return Misuse(kService, "still held");
    // A refused slot is not handed out again and not counted as live, but Find still accepts it,
    // so the destroy can be repeated.
    mutex->state = planned == ACQ_OK ? State::Free : State::DestroyRefused;
    if (planned == ACQ_OK) mutex->lock.reset();  // MinGW's holds a heap block.
    return planned;
}
