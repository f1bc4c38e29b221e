// The platform layer on Windows.
#include "platform/platform.h"

#include <process.h>
#include <windows.h>

#include <algorithm>
#include <array>

namespace acq::platform {
namespace {

DWORD WaitTime(Milliseconds timeout) {
    return static_cast<DWORD>(std::clamp<Milliseconds::rep>(timeout.count(), 0, INFINITE - 1));
}

void PinThisLibrary() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const char*>(&PinThisLibrary), &self);
}

/// What a thread owns, so that it can outlive its Thread.
struct Task {
    std::function<void()> body;
    std::shared_ptr<Event> ended;
};

// The 32-bit system aligns a new stack to 4 bytes only; compiled code counts on 16.
[[gnu::force_align_arg_pointer]] unsigned __stdcall RunTask(void* argument) {
    const std::unique_ptr<Task> task(static_cast<Task*>(argument));
    task->body();
    task->body = nullptr;
    task->ended->Signal();
    return 0;
}

}  // namespace

Library Library::Load(const char* name) { return Library(LoadLibraryA(name)); }

Library::Function Library::Find(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(static_cast<HMODULE>(get()), name));
}

void ReleaseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

Event Event::Create() { return Event(CreateEventA(nullptr, FALSE, FALSE, nullptr)); }

bool Event::Wait(Milliseconds timeout) const {
    return WaitForSingleObject(get(), WaitTime(timeout)) == WAIT_OBJECT_0;
}

void SignalEvent(void* event) { SetEvent(event); }

void ReleaseEvent(void* event) { CloseHandle(event); }

struct Thread::State {
    HANDLE thread = nullptr;
    unsigned id = 0;
    std::shared_ptr<Event> ended = std::make_shared<Event>(Event::Create());
    bool joined = false;

    ~State() {
        if (!thread) return;
        if (!joined) PinThisLibrary();
        CloseHandle(thread);
    }
};

Thread::Thread() = default;
Thread::Thread(Thread&&) noexcept = default;
Thread& Thread::operator=(Thread&&) noexcept = default;
Thread::~Thread() = default;

Thread Thread::Start(std::function<void()> body) {
    Thread started;
    started.state_ = std::make_unique<State>();
    State& state = *started.state_;
    if (!*state.ended) return {};

    auto task = std::make_unique<Task>(Task{std::move(body), state.ended});
    state.thread =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, static_cast<unsigned>(kStackBytes), RunTask,
                                                task.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, &state.id));
    if (!state.thread) return {};
    static_cast<void>(task.release());
    return started;
}

bool Thread::IsCurrent() const { return state_ && state_->id == GetCurrentThreadId(); }

void Thread::Join(Milliseconds timeout) {
    // While a library unloads no thread can exit, so the thread's own handle would never be signalled.
    // The wait is for the end of its body instead, with a moment's grace for the way out of our code.
    constexpr Milliseconds kGrace{100};
    if (!state_) return;
    const std::array<HANDLE, 2> either{state_->thread, state_->ended->get()};
    if (WaitForMultipleObjects(either.size(), either.data(), FALSE, WaitTime(timeout)) == WAIT_TIMEOUT) {
        return;
    }
    WaitForSingleObject(state_->thread, WaitTime(kGrace));
    state_->joined = true;
    state_.reset();
}

LocalTime LocalNow() {
    using namespace std::chrono;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return local_days(year(now.wYear) / now.wMonth / now.wDay) + hours(now.wHour) + minutes(now.wMinute) +
           seconds(now.wSecond) + milliseconds(now.wMilliseconds);
}

bool FileExists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

std::string EnvironmentVariable(const char* name) {
    std::string value(GetEnvironmentVariableA(name, nullptr, 0), '\0');
    const DWORD length = GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

RegistryKey RegistryKey::Open(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    return RegistryKey(key);
}

std::optional<std::string> RegistryKey::Read(const char* name) const {
    std::array<BYTE, kMaxValueBytes> bytes{};
    DWORD size = bytes.size();
    if (!*this) return std::nullopt;
    if (RegQueryValueExA(static_cast<HKEY>(get()), name, nullptr, nullptr, bytes.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.begin() + size);
}

void ReleaseRegistryKey(void* key) { RegCloseKey(static_cast<HKEY>(key)); }

}  // namespace acq::platform
