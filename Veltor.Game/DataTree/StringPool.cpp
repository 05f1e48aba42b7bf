#include "Veltor.Game/DataTree/StringPool.h"

#include "Veltor.Game/DataTree/SharedTextArena.h"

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

// Equal characters of two texts of the same length. Most pooled texts are
// short, and a call to memcmp costs more than comparing them in place.
bool SameCharacters(const char* a, const char* b, std::size_t n) noexcept {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n >= 8) {
        uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

StringPool::StringPool() : arena_(SharedTextArena::Create()) {}

void StringPool::ReleaseArena::operator()(SharedTextArena* arena) const noexcept { arena->Release(); }

SharedText StringPool::Intern(std::string_view text) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    // Longer texts than a slot can measure are rare enough to go unpooled.
    if (text.size() > UINT32_MAX) return SharedText(text);
    const auto hash = static_cast<uint32_t>(HashText(text));
    const auto size = static_cast<uint32_t>(text.size());
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (!slot.Stored) {
            slot.Hash = hash;
            slot.Size = size;
            slot.Stored = arena_->Make(text);
            ++count_;
            return slot.Stored;
        }
        if (slot.Hash == hash && slot.Size == size && SameCharacters(slot.Stored.View().data(), text.data(), size))
            return slot.Stored;
    }
}

void StringPool::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 256 : old.size() * 2);
    std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
        if (!slot.Stored) continue;
        std::size_t i = slot.Hash & mask;
        while (slots_[i].Stored) i = (i + 1) & mask;
        slots_[i] = std::move(slot);
    }
}

} // namespace Veltor
