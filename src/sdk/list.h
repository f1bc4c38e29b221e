// The SDK's lists of variable length: a head, directly followed by its entries.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>

namespace acq {

template <class Head, class Entry>
class SdkList {
    static_assert(sizeof(Head) % alignof(Entry) == 0);

public:
    SdkList() = default;

    /// Zeroed. The caller has bounded `count`.
    explicit SdkList(int count)
        : count_(static_cast<std::size_t>(count)), bytes_(std::make_unique<std::byte[]>(byteSize())) {}

    Head* head() const { return std::launder(reinterpret_cast<Head*>(bytes_.get())); }
    int byteSize() const { return static_cast<int>(sizeof(Head) + count_ * sizeof(Entry)); }

    /// The entries that were made room for, whatever count the SDK has since written into the head.
    std::span<Entry> entries() const {
        if (!bytes_) return {};
        return {reinterpret_cast<Entry*>(bytes_.get() + sizeof(Head)), count_};
    }

private:
    std::size_t count_ = 0;
    std::unique_ptr<std::byte[]> bytes_;
};

}  // namespace acq
