// Finds a parameter by name, without allocating and in the same time wherever it was declared.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/text.h"

namespace acq {

/// An open-addressed hash table of entries that have a `name` and outlive it.
template <class Entry, std::size_t Capacity, Case Rule>
class NameIndex {
    static_assert(std::has_single_bit(Capacity));

public:
    /// Of two entries with one name, the first is the one that is found.
    void Add(const Entry& entry) {
        if (++size_ > Capacity / 2) throw std::length_error("name index too small");
        const std::uint32_t hash = HashOf(entry.name);
        std::size_t slot = HomeOf(hash);
        while (slots_[slot].entry) slot = (slot + 1) % Capacity;
        slots_[slot] = {entry.name, &entry, hash};
    }

    /// Most names that are looked for are not here (a suffix query, say, or an extension parameter's name
    /// among the built-in ones), so a slot is passed on its hash before its name is compared.
    const Entry* Find(std::string_view name) const {
        const std::uint32_t hash = HashOf(name);
        for (std::size_t slot = HomeOf(hash); slots_[slot].entry; slot = (slot + 1) % Capacity) {
            if (slots_[slot].hash != hash) continue;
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
        std::uint32_t hash = 0;
    };

    /// Alike for names that differ only in case.
    static std::uint32_t HashOf(std::string_view name) {
        constexpr std::uint32_t kCaseBit = 'a' - 'A';
        std::uint32_t hash = 0;
        for (const char letter : name) hash = hash * 33 + (static_cast<unsigned char>(letter) | kCaseBit);
        return hash;
    }

    /// The names share long prefixes and suffixes, so the hash's bits are mixed before they choose a slot.
    static std::size_t HomeOf(std::uint32_t hash) {
        constexpr int kSlotBits = std::countr_zero(Capacity);
        return static_cast<std::size_t>((hash * std::uint32_t{0x9E3779B1}) >> (32 - kSlotBits));
    }

    std::array<Slot, Capacity> slots_{};
    std::size_t size_ = 0;
};

}  // namespace acq
