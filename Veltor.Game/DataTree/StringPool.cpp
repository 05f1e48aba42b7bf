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
        // The last one to seven bytes, read as whole words rather than copied
        // byte by byte into one (a narrow copy read back wide stalls the load).
        uint64_t word;
        if (text.size() >= 8) {
            std::memcpy(&word, p + n - 8, 8);
        } else if (n >= 4) {
            uint32_t first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            word = static_cast<uint64_t>(first) << 32 | last;
        } else {
            word = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
                   static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                   static_cast<unsigned char>(p[n - 1]);
        }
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
