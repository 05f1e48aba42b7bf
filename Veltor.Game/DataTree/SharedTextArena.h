#pragma once

// Storage for the texts a StringPool makes: their counted blocks are cut
// from large chunks instead of being allocated one by one, as a rules file
// has tens of thousands of distinct texts, so interning them and dropping
// them costs far fewer allocations and the blocks lie next to each other.
// A block is never given back on its own: the arena counts its live blocks
// and its owner, and the chunks go when the last of them is gone.
//
// Make is for the one thread that owns the arena; its texts may be copied
// and dropped from any thread.

#include "Veltor.Game/DataTree/SharedText.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {

class SharedTextArena {
public:
    // A new arena, held once by the caller.
    static SharedTextArena* Create() { return new SharedTextArena(); }

    SharedTextArena(const SharedTextArena&) = delete;
    SharedTextArena& operator=(const SharedTextArena&) = delete;

    // A new text in the arena with the characters.
    SharedText Make(std::string_view text);

    // Gives up one hold (the owner's or a block's); the last frees the arena.
    void Release() noexcept {
        if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    SharedTextArena() = default;
    ~SharedTextArena() = default;

    // Below the size at which freeing a chunk makes the allocator sort all
    // its small free blocks.
    static constexpr std::size_t ChunkBlocks = (32 * 1024 - 64) / sizeof(SharedText::Block);

    std::atomic<std::size_t> holds_{1};
    std::vector<std::unique_ptr<std::byte[]>> chunks_; // raw storage: the blocks end on their own
    SharedText::Block* next_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace Veltor
