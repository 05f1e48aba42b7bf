#pragma once

// A set of texts that hands out one shared instance per distinct text: the
// parser passes every key, value and comment through it, so that the many
// equal texts of a content set (keys above all) are stored once. One pool
// may serve several parses; it is not safe to use from two threads at once.

#include "Veltor.Game/DataTree/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor {

class StringPool {
public:
    StringPool() = default;
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // The stored instance equal to the text, stored first when new.
    SharedText Intern(std::string_view text);

    std::size_t Count() const noexcept { return count_; }

private:
    // Open addressing with linear probing: the parser looks up a text or two
    // per line, so a probe should touch one slot and compare the characters
    // only when the hashes agree.
    struct Slot {
        uint64_t Hash = 0;
        std::string_view Text; // the characters of Stored
        SharedText Stored;     // absent in an empty slot
    };

    void Grow();

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace Veltor
