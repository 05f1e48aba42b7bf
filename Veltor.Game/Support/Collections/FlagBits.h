#pragma once

// An unbounded bit field that behaves as a non-negative integer under
// equality, hashing, AND, OR and XOR. Words are 64 bits, lowest first; the
// field never keeps trailing zero words, so equal values have equal words.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltor {

class FlagBits {
public:
    FlagBits() = default;

    // The field with only bit `index` set.
    static FlagBits Bit(std::size_t index) {
        FlagBits b;
        b.words_.assign(index / 64 + 1, 0);
        b.words_.back() = uint64_t{1} << (index % 64);
        return b;
    }

    bool IsZero() const noexcept { return words_.empty(); }
    bool Test(std::size_t index) const noexcept {
        std::size_t w = index / 64;
        return w < words_.size() && (words_[w] >> (index % 64) & 1) != 0;
    }
    // The words, lowest first, without trailing zero words.
    const std::vector<uint64_t>& Words() const noexcept { return words_; }

    // Whether the AND of the two is not zero.
    bool Overlaps(const FlagBits& other) const noexcept {
        std::size_t n = std::min(words_.size(), other.words_.size());
        for (std::size_t i = 0; i < n; ++i)
            if ((words_[i] & other.words_[i]) != 0) return true;
        return false;
    }

    FlagBits operator|(const FlagBits& other) const {
        FlagBits r = words_.size() >= other.words_.size() ? *this : other;
        const FlagBits& shorter = words_.size() >= other.words_.size() ? other : *this;
        for (std::size_t i = 0; i < shorter.words_.size(); ++i) r.words_[i] |= shorter.words_[i];
        return r;
    }
    FlagBits& operator|=(const FlagBits& other) {
        if (other.words_.size() > words_.size()) words_.resize(other.words_.size(), 0);
        for (std::size_t i = 0; i < other.words_.size(); ++i) words_[i] |= other.words_[i];
        return *this;
    }
    FlagBits operator&(const FlagBits& other) const {
        FlagBits r;
        r.words_.resize(std::min(words_.size(), other.words_.size()));
        for (std::size_t i = 0; i < r.words_.size(); ++i) r.words_[i] = words_[i] & other.words_[i];
        r.Trim();
        return r;
    }
    FlagBits operator^(const FlagBits& other) const {
        FlagBits r = words_.size() >= other.words_.size() ? *this : other;
        const FlagBits& shorter = words_.size() >= other.words_.size() ? other : *this;
        for (std::size_t i = 0; i < shorter.words_.size(); ++i) r.words_[i] ^= shorter.words_[i];
        r.Trim();
        return r;
    }
    // This AND NOT other.
    FlagBits AndNot(const FlagBits& other) const {
        FlagBits r = *this;
        std::size_t n = std::min(r.words_.size(), other.words_.size());
        for (std::size_t i = 0; i < n; ++i) r.words_[i] &= ~other.words_[i];
        r.Trim();
        return r;
    }

    bool operator==(const FlagBits&) const = default;

    std::size_t Hash() const noexcept {
        uint64_t h = 0;
        for (uint64_t w : words_) h = (h ^ w) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

private:
    void Trim() {
        while (!words_.empty() && words_.back() == 0) words_.pop_back();
    }

    std::vector<uint64_t> words_;
};

} // namespace Veltor
