// Two small tools for saying when something ends.
#pragma once

#include <utility>

namespace acq {

/// Runs an action on every way out of a scope, unless dismissed.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (armed_) action_();
    }

    void Dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

/// A process-wide object that is usable before any constructor has run and after every destructor. C++
/// leaves the order between files open, so the front door fills and empties these in an order of its own.
template <class T>
class Lasting {
public:
    constexpr Lasting() : value_() {}
    constexpr explicit Lasting(T value) : value_(std::move(value)) {}
    ~Lasting() {}  // NOLINT(modernize-use-equals-default): a defaulted one would be deleted.

    constexpr T& operator*() { return value_; }
    constexpr T* operator->() { return &value_; }

private:
    union {
        T value_;
    };
};

}  // namespace acq
