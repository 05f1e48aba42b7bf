#pragma once

#include "Veltor.Game/Support/Memory/BlockPool.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstddef>
#include <new>

namespace Veltor {

// Marks the components and effects whose synced members enter the world's
// synchronisation hash (the members are chosen by their Synced marks in the
// class's type description).
//
// Objects of these classes made with new lie side by side in blocks of their
// size, apart from everything else: the hash reads each of them in every
// frame, and would otherwise wait on a scattered line for each.
class SyncedComponent {
public:
    virtual ~SyncedComponent() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SyncedComponent>("SyncedComponent");
        return info;
    }

    static void* operator new(std::size_t size) { return BlockPool<SyncedComponent>::Allocate(size); }
    static void operator delete(void* object, std::size_t size) noexcept {
        BlockPool<SyncedComponent>::Free(object, size);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* object, [[maybe_unused]] std::size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(object, alignment);
    }
};

} // namespace Veltor
