#include "Veltor.Game/DataTree/StringPool.h"

#include <cstring>

namespace Veltor {

namespace {

// A quick hash of short texts, eight bytes at a step. It only places texts
// in the table, so it need not be the same anywhere else.
uint64_t HashText(std::string_view text) noexcept {
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    uint64_t h = 0x243F6A8885A308D3ull ^ (text.size() * multiplier);
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * multiplier;
        h ^= h >> 29;
    }
    if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (h ^ word) * multiplier;
        h ^= h >> 29;
    }
    h *= multiplier;
    return h ^ (h >> 32);
}

} // namespace

SharedText StringPool::Intern(std::string_view text) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    uint64_t hash = HashText(text);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (!slot.Stored) {
            slot.Hash = hash;
            slot.Stored = SharedText(text);
            slot.Text = slot.Stored.View();
            ++count_;
            return slot.Stored;
        }
        if (slot.Hash == hash && slot.Text == text) return slot.Stored;
    }
}

void StringPool::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 256 : old.size() * 2);
    std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
        if (!slot.Stored) continue;
        std::size_t i = static_cast<std::size_t>(slot.Hash) & mask;
        while (slots_[i].Stored) i = (i + 1) & mask;
        slots_[i] = std::move(slot);
    }
}

} // namespace Veltor
