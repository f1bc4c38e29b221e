// Texts that are made while the plug-in runs, and that the host may keep for as long as it likes.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace acq {

/// Holds each distinct text once, and neither changes nor moves it. Any thread may add to it.
class TextPool {
public:
    const char* Keep(std::string_view text) {
        const std::lock_guard lock(mutex_);
        for (const auto& kept : texts_) {
            if (*kept == text) return kept->c_str();
        }
        return texts_.emplace_back(std::make_unique<const std::string>(text))->c_str();
    }

    /// Only when no other thread can be using the pool.
    void Release() { texts_ = Texts(); }

private:
    using Texts = std::vector<std::unique_ptr<const std::string>>;

    std::mutex mutex_;
    Texts texts_;
};

}  // namespace acq
