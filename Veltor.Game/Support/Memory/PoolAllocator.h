#pragma once

// A standard allocator over the block pools of one kind (Tag), for objects
// made and dropped in great numbers through std::allocate_shared: the
// shared object and its count take one pooled block, which the next such
// object of the thread reuses.

#include "Veltor.Game/Support/Memory/BlockPool.h"

#include <cstddef>
#include <new>

namespace Veltor {

template <class T, class Tag>
class PoolAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= BlockPoolClasses::Granule, "pooled blocks are aligned to their granule");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, Tag>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BlockPool<Tag>::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool<Tag>::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U, Tag>&) const noexcept {
        return true;
    }
};

} // namespace Veltor
