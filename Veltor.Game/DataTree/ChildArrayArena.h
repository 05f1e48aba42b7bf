#pragma once

// Storage for the shared children arrays of one parse: each array's control
// block (its count and the vector itself) is cut from large chunks instead
// of being allocated on its own, as a rules file has tens of thousands of
// arrays, so building and dropping a tree costs far fewer allocations and
// the blocks lie next to each other. Only the blocks live here; the arrays'
// entries are the vectors' own. A block is never given back on its own: the
// chunks go when the last array of the parse (each holds the arena through
// its allocator) and the parser are gone.
//
// Allocate is for the one thread that parses; the arena itself may be
// released from any thread.

#include <cstddef>
#include <memory>
#include <vector>

namespace Veltor {

class ChildArrayArena {
public:
    ChildArrayArena() = default;
    ChildArrayArena(const ChildArrayArena&) = delete;
    ChildArrayArena& operator=(const ChildArrayArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment);

private:
    // Below the size at which freeing a chunk makes the allocator sort all
    // its small free blocks.
    static constexpr std::size_t ChunkBytes = 32 * 1024 - 64;

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

// The allocator std::allocate_shared takes, over an arena it shares.
template <class T>
class ChildArrayAllocator {
public:
    using value_type = T;

    explicit ChildArrayAllocator(std::shared_ptr<ChildArrayArena> arena) noexcept : arena_(std::move(arena)) {}
    template <class U>
    ChildArrayAllocator(const ChildArrayAllocator<U>& other) noexcept : arena_(other.Arena()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {}

    const std::shared_ptr<ChildArrayArena>& Arena() const noexcept { return arena_; }

    template <class U>
    friend bool operator==(const ChildArrayAllocator& a, const ChildArrayAllocator<U>& b) noexcept {
        return a.arena_ == b.Arena();
    }

private:
    std::shared_ptr<ChildArrayArena> arena_;
};

} // namespace Veltor
