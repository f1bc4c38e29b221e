// Everything the plug-in asks of the operating system. windows.cpp and posix.cpp answer it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#ifdef _WIN32
#define PLATFORM_EXPORT __declspec(dllexport)
#define PLATFORM_IMPORT __declspec(dllimport)
#define PLATFORM_PRINTF(text, values) [[gnu::format(gnu_printf, text, values)]]
#else
#define PLATFORM_EXPORT __attribute__((visibility("default")))
#define PLATFORM_IMPORT __attribute__((visibility("default")))
#define PLATFORM_PRINTF(text, values) [[gnu::format(printf, text, values)]]
#endif

namespace acq::platform {

using Milliseconds = std::chrono::milliseconds;

/// Sole owner of a system handle; null stands for none.
template <void (*Release)(void*)>
class Handle {
public:
    constexpr Handle() = default;
    explicit Handle(void* handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Handle() {
        if (handle_) Release(handle_);
    }

    explicit operator bool() const { return handle_ != nullptr; }
    void* get() const { return handle_; }

private:
    void* handle_ = nullptr;
};

void ReleaseLibrary(void* library);
void ReleaseEvent(void* event);
void ReleaseRegistryKey(void* key);

/// A shared library, loaded for as long as this object lives.
class Library : public Handle<ReleaseLibrary> {
public:
    using Function = void (*)();
    using Handle::Handle;

    /// Empty on failure. On Linux a bare NAME.dll stands for libNAME.so.
    static Library Load(const char* name);

    /// Null when the library does not export `name`.
    Function Find(const char* name) const;
};

/// Signals an event through its system handle: a Win32 event, or an eventfd descriptor cast to a pointer.
void SignalEvent(void* event);

/// An auto-reset event: one wait takes all signals given so far.
class Event : public Handle<ReleaseEvent> {
public:
    using Handle::Handle;

    /// Not signalled; empty on failure.
    static Event Create();

    void Signal() const { SignalEvent(get()); }

    /// False when the time ran out.
    bool Wait(Milliseconds timeout) const;
};

/// A thread that can be given up. One that is dropped before it was joined runs on by itself and keeps
/// this library in memory for good, because unloading would take away the code it returns into.
class Thread {
public:
    Thread();
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread();

    /// Every thread gets this much stack, whatever the process's default. The host's callbacks run on these
    /// threads, and Windows gives a thread 1 MiB unless told otherwise, so that much is what a callback may
    /// count on. Much more would not fit: 256 open cameras have four watchers each, whose 1,024 stacks take
    /// 1 GiB of the 2 GiB that 32-bit Windows gives a process, and the rest is for the rings and the host.
    /// The 8 MiB that Linux programs usually get from `ulimit -s` would want 8 GiB. On Windows the size is
    /// only reserved, and a thread commits the pages that it touches.
    static constexpr std::size_t kStackBytes = std::size_t{1} << 20;

    /// Empty on failure. `body` must not throw.
    static Thread Start(std::function<void()> body);

    explicit operator bool() const { return state_ != nullptr; }
    bool IsCurrent() const;

    /// Leaves this object empty, unless the thread has not ended in time.
    void Join(Milliseconds timeout);

private:
    struct State;
    std::unique_ptr<State> state_;
};

using LocalTime = std::chrono::local_time<Milliseconds>;

/// The time on this machine's wall clock. Takes no lock, so cameras may ask for every frame.
LocalTime LocalNow();

bool FileExists(const char* name);

/// Empty when the variable is not set.
std::string EnvironmentVariable(const char* name);

/// A key of the local machine's registry, open for reading. Linux has none.
class RegistryKey : public Handle<ReleaseRegistryKey> {
public:
    using Handle::Handle;

    static constexpr std::size_t kMaxValueBytes = 512;

    /// Empty on failure.
    static RegistryKey Open(const char* path);

    /// The value's bytes as stored, which may or may not end in a terminator.
    std::optional<std::string> Read(const char* name) const;
};

}  // namespace acq::platform
