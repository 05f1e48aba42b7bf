#include "Veltor.Game/DataTree/ChildArrayArena.h"

#include <cstdint>
#include <new>

namespace Veltor {

void* ChildArrayArena::Allocate(std::size_t bytes, std::size_t alignment) {
    auto align = [&] {
        const auto at = reinterpret_cast<std::uintptr_t>(next_);
        return static_cast<std::size_t>((alignment - at % alignment) % alignment);
    };
    std::size_t padding = next_ != nullptr ? align() : 0;
    if (next_ == nullptr || left_ < padding + bytes) {
        // A block larger than a chunk would be a caller's mistake; it gets a chunk of its own.
        const std::size_t size = bytes + alignment > ChunkBytes ? bytes + alignment : ChunkBytes;
        chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        next_ = chunks_.back().get();
        left_ = size;
        padding = align();
    }
    std::byte* block = next_ + padding;
    next_ = block + bytes;
    left_ -= padding + bytes;
    return block;
}

} // namespace Veltor
