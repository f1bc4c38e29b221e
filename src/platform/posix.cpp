// The platform layer on Linux.
#include "platform/platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <future>
#include <string_view>

namespace acq::platform {
namespace {

int DescriptorOf(void* event) { return static_cast<int>(reinterpret_cast<std::intptr_t>(event)); }

void PinThisLibrary() {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&PinThisLibrary), &self) != 0) {
        dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

/// localtime_r takes a process-wide lock, so its answer is kept for the minute it was asked in.
std::chrono::seconds ZoneOffset(std::chrono::system_clock::time_point now) {
    struct alignas(8) Known {
        std::int32_t minute;
        std::int32_t offset;
    };
    static std::atomic<Known> cache{Known{-1, 0}};

    const std::time_t second = std::chrono::system_clock::to_time_t(now);
    const auto minute = static_cast<std::int32_t>(second / 60);
    Known known = cache.load(std::memory_order_relaxed);
    if (known.minute != minute) {
        std::tm local{};
        localtime_r(&second, &local);
        known = {minute, static_cast<std::int32_t>(local.tm_gmtoff)};
        cache.store(known, std::memory_order_relaxed);
    }
    return std::chrono::seconds(known.offset);
}

using Task = std::packaged_task<void()>;

void* RunTask(void* argument) {
    const std::unique_ptr<Task> task(static_cast<Task*>(argument));
    (*task)();
    return nullptr;
}

}  // namespace

Library Library::Load(const char* name) {
    constexpr std::string_view kSuffix = ".dll";
    std::string file = name;
    if (file.ends_with(kSuffix)) file = "lib" + file.substr(0, file.size() - kSuffix.size()) + ".so";
    return Library(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
}

Library::Function Library::Find(const char* name) const {
    return reinterpret_cast<Function>(dlsym(get(), name));
}

void ReleaseLibrary(void* library) { dlclose(library); }

Event Event::Create() {
    int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor == 0) {  // A host without standard input: 0 would read as the null handle.
        descriptor = fcntl(0, F_DUPFD_CLOEXEC, 1);
        close(0);
    }
    if (descriptor < 0) return {};
    return Event(reinterpret_cast<void*>(static_cast<std::intptr_t>(descriptor)));
}

bool Event::Wait(Milliseconds timeout) const {
    if (!*this) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    pollfd watched{.fd = DescriptorOf(get()), .events = POLLIN, .revents = 0};
    for (eventfd_t signals = 0; eventfd_read(watched.fd, &signals) != 0;) {
        const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
        if (errno != EAGAIN || left <= 0) return false;
        poll(&watched, 1, static_cast<int>(std::min<Milliseconds::rep>(left, INT_MAX)));
    }
    return true;
}

void SignalEvent(void* event) {
    if (event) eventfd_write(DescriptorOf(event), 1);  // Null would name the host's standard input.
}

void ReleaseEvent(void* event) { close(DescriptorOf(event)); }

struct Thread::State {
    pthread_t thread{};
    bool joinable = false;
    std::future<void> ended;

    ~State() {
        if (!joinable) return;
        PinThisLibrary();
        pthread_detach(thread);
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
    auto task = std::make_unique<Task>(std::move(body));
    state.ended = task->get_future();

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return {};
    state.joinable = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                     pthread_create(&state.thread, &attributes, RunTask, task.get()) == 0;
    pthread_attr_destroy(&attributes);
    if (!state.joinable) return {};
    static_cast<void>(task.release());
    return started;
}

bool Thread::IsCurrent() const { return state_ && pthread_equal(state_->thread, pthread_self()) != 0; }

void Thread::Join(Milliseconds timeout) {
    if (!state_ || state_->ended.wait_for(timeout) != std::future_status::ready) return;
    pthread_join(state_->thread, nullptr);
    state_->joinable = false;
    state_.reset();
}

LocalTime LocalNow() {
    const auto now = std::chrono::system_clock::now();
    return LocalTime(std::chrono::floor<Milliseconds>(now.time_since_epoch()) + ZoneOffset(now));
}

bool FileExists(const char* name) { return access(name, F_OK) == 0; }

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

RegistryKey RegistryKey::Open(const char*) { return {}; }

std::optional<std::string> RegistryKey::Read(const char*) const { return std::nullopt; }

void ReleaseRegistryKey(void*) {}

}  // namespace acq::platform
