#pragma once

// A set of texts that hands out one shared instance per distinct text: the
// parser passes every key, value and comment through it, so that the many
// equal texts of a content set (keys above all) are stored once. One pool
// may serve several parses; it is not safe to use from two threads at once.
// Its texts live in an arena of its own, which lasts as long as the last of
// them, so they may outlive the pool.

#include "Veltor.Game/DataTree/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {

class SharedTextArena;

class StringPool {
public:
    StringPool();
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // The stored instance equal to the text, stored first when new.
    SharedText Intern(std::string_view text);

    std::size_t Count() const noexcept { return count_; }

private:
    // Open addressing with linear probing: the parser looks up a text or two
    // per line, so a probe should touch one small slot and read the stored
    // text only when the hashes and the lengths agree. The low half of the
    // hash places a text (a table never has 2^32 slots).
    struct Slot {
        uint32_t Hash = 0;
        uint32_t Size = 0;
        SharedText Stored; // absent in an empty slot
    };

    struct ReleaseArena {
        void operator()(SharedTextArena* arena) const noexcept;
    };

    void Grow();

    // Before the slots, so that it is given up after their texts.
    std::unique_ptr<SharedTextArena, ReleaseArena> arena_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace Veltor
