// Finds a parameter by name, without allocating and in the same time wherever it was declared.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/text.h"

namespace acq {

/// An open-addressed hash table of entries that have a `name` and outlive it.
template <class Entry, std::size_t Capacity, Case Rule>
class NameIndex {
public:
    /// Of two entries with one name, the first is the one that is found.
    void Add(const Entry& entry) {
        if (++size_ > Capacity / 2) throw std::length_error("name index too small");
        std::size_t slot = HomeOf(entry.name);
        while (slots_[slot].entry) slot = (slot + 1) % Capacity;
        slots_[slot] = {entry.name, &entry};
    }

    const Entry* Find(std::string_view name) const {
        for (std::size_t slot = HomeOf(name); slots_[slot].entry; slot = (slot + 1) % Capacity) {
            const std::string_view known = slots_[slot].name;
            // Nearly every caller spells a name as we do, and that comparison is the quicker one.
            if (name == known || (Rule == Case::Any && EqualsAnyCase(name, known))) return slots_[slot].entry;
        }
        return nullptr;
    }

private:
    struct Slot {
        std::string_view name;
        const Entry* entry = nullptr;
    };

    static std::size_t HomeOf(std::string_view name) {
        constexpr std::uint32_t kCaseBit = 'a' - 'A';
        std::uint32_t hash = 0;
        for (const char letter : name) hash = hash * 33 + (static_cast<unsigned char>(letter) | kCaseBit);
        return hash % Capacity;
    }

    std::array<Slot, Capacity> slots_{};
    std::size_t size_ = 0;
};

}  // namespace acq
