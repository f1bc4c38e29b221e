// Recording and overriding calls.
#include "camera/journal.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <iterator>

namespace sim {
namespace {

/// A caller that polls without sleeping would otherwise fill the memory with one call.
constexpr int kMaxRepeats = 5000;

Call Transcribe(Function function, int deviceId, std::span<const Argument> arguments) {
    Call call{.function = std::string(NameOf(function)), .camera = deviceId};
    for (const Argument& argument : arguments) {
        if (argument.number) call.arguments.push_back(*argument.number);
        if (argument.text) call.text = argument.text;
        if (argument.wideText) call.text = Narrowed(argument.wideText);
        const auto* bytes = static_cast<const std::uint8_t*>(argument.input);
        call.data.insert(call.data.end(), bytes, bytes + argument.size);
    }
    return call;
}

void Overwrite(std::span<const Argument> arguments, std::span<const std::uint8_t> data) {
    for (const Argument& argument : arguments) {
        if (!argument.output) continue;
        const std::size_t size = std::min(argument.size, data.size());
        std::copy_n(data.begin(), size, static_cast<std::uint8_t*>(argument.output));
        data = data.subspan(size);
    }
}

bool Repeats(const Call& call, const Call& previous) {
    return call.function == previous.function && call.camera == previous.camera &&
           call.arguments == previous.arguments && call.result == previous.result;
}

}  // namespace

std::string Narrowed(const wchar_t* text) {
    std::string narrow(std::wcslen(text) * MB_LEN_MAX + 1, '\0');
    std::mbstate_t state{};
    const std::size_t length = std::wcsrtombs(narrow.data(), &text, narrow.size(), &state);
    narrow.resize(length == static_cast<std::size_t>(-1) ? 0 : length);
    return narrow;
}

Status Journal::Observe(Function function, int deviceId, std::span<const Argument> arguments,
                        const std::function<Status()>& perform, bool& inHook) {
    Call call = Transcribe(function, deviceId, arguments);
    const auto rule = TakeOverride(call);
    inHook = true;
    if (rule && rule->before) rule->before();
    inHook = false;
    const Status result = rule && rule->result ? *rule->result : perform();
    if (rule) Overwrite(arguments, rule->data);
    call.result = result;
    call.overridden = rule && (rule->result || !rule->data.empty());
    Append(std::move(call));
    if (rule && rule->after) {
        inHook = true;
        rule->after(result);
        inHook = false;
    }
    return result;
}

std::optional<Override> Journal::TakeOverride(const Call& call) {
    const std::lock_guard lock(mutex_);
    Override* latest = nullptr;
    for (Override& rule : overrides_) {
        if (rule.times <= 0 || !rule.calls.Match(call)) continue;
        if (rule.skip > 0) {
            --rule.skip;
        } else {
            latest = &rule;
        }
    }
    if (!latest) return std::nullopt;
    if (latest->times != kAlways) --latest->times;
    return *latest;
}

void Journal::Append(Call call) {
    const std::lock_guard lock(mutex_);
    if (!recording_) return;
    repeats_ = !log_.empty() && Repeats(call, log_.back()) ? std::min(repeats_ + 1, kMaxRepeats) : 0;
    if (repeats_ == kMaxRepeats) return;
    log_.push_back(std::move(call));
    appended_.notify_all();
}

void Journal::Add(const Override& rule) {
    const std::lock_guard lock(mutex_);
    overrides_.push_back(rule);
    interested_ = true;
}

void Journal::ClearOverrides() {
    const std::lock_guard lock(mutex_);
    overrides_.clear();
    interested_ = recording_;
}

void Journal::SetRecording(bool on) {
    const std::lock_guard lock(mutex_);
    recording_ = on;
    interested_ = on || !overrides_.empty();
}

void Journal::ClearLog() {
    const std::lock_guard lock(mutex_);
    log_.clear();
}

std::vector<Call> Journal::Log(const Calls& calls) {
    const std::lock_guard lock(mutex_);
    std::vector<Call> matching;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(matching),
                 [&](const Call& call) { return calls.Match(call); });
    return matching;
}

bool Journal::Await(const Calls& calls, int count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return appended_.wait_for(lock, limit, [&] {
        return std::count_if(log_.begin(), log_.end(), [&](const Call& call) { return calls.Match(call); }) >=
               count;
    });
}

}  // namespace sim
