#pragma once

// Small blocks of memory in size classes of 16 bytes, kept for reuse once
// freed, for objects that are made and dropped in great numbers (the frames
// of lazy sequences, asked for in every drawn frame) or that a walk over
// many of them should find close together (the synced components, which
// the world hash reads every frame).
//
// Each kind of block (the Tag) has pools of its own. A block of a class is
// carved from 64 KiB slabs, which stay with the process: a class's blocks
// lie side by side in the order they were first handed out, and a freed
// block is the next one that its class hands out on that thread. Each
// thread keeps a short list of free blocks per class and takes from or
// gives to the shared lists, under a lock, only in batches. Any thread may
// free a block that another allocated.
//
// Blocks above MaxSize, and every block in a build with AddressSanitizer
// (which must see each allocation to find misuse), come from the global
// operator new.

#include "Veltor.Game/Support/Memory/AddressSanitizer.h"

#include <cstddef>

#ifdef VELTOR_ADDRESS_SANITIZER
#define VELTOR_BLOCK_POOL_BYPASS 1
#endif

namespace Veltor {

class BlockPoolClasses {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxSize = 1024;
    static constexpr std::size_t ClassCount = MaxSize / Granule;
    static constexpr std::size_t SlabBytes = 64 * 1024;
    // Blocks moved between a thread's list and the shared one at a time;
    // a thread's list holds at most twice as many.
    static constexpr std::size_t Batch = 32;

    // The class of a size (1 to MaxSize): blocks of (class + 1) * Granule bytes.
    static constexpr std::size_t ClassOf(std::size_t size) noexcept { return (size - 1) / Granule; }

    struct FreeBlock {
        FreeBlock* Next;
    };
    // The pools of one kind of block: shared lists and slabs per class.
    struct Shared;
    // A thread's lists of one kind of block. Plain data, so that it stays
    // usable to the end of the thread: its blocks go back to the shared
    // lists when the thread ends (those freed by the thread later still are
    // the thread's, and are lost with it).
    struct Local {
        FreeBlock* Heads[ClassCount];
        std::size_t Counts[ClassCount];
        Shared* Owner;
    };

    static Shared& NewShared();
    // Ties the thread's lists to the shared ones, and has them given back
    // when the thread ends.
    static void Adopt(Local& local, Shared& shared);
    // A block of the class for the thread's lists, refilling them first.
    static void* Refill(Local& local, std::size_t cls);
    // Gives half of the class's list back to the shared one.
    static void Spill(Local& local, std::size_t cls) noexcept;
    // Gives every list back.
    static void GiveBack(Local& local) noexcept;
};

template <class Tag>
class BlockPool {
public:
    static void* Allocate(std::size_t size) {
#ifndef VELTOR_BLOCK_POOL_BYPASS
        if (size != 0 && size <= BlockPoolClasses::MaxSize) {
            const std::size_t cls = BlockPoolClasses::ClassOf(size);
            BlockPoolClasses::Local& local = Lists();
            if (BlockPoolClasses::FreeBlock* block = local.Heads[cls]) {
                local.Heads[cls] = block->Next;
                --local.Counts[cls];
                return block;
            }
            return BlockPoolClasses::Refill(local, cls);
        }
#endif
        return ::operator new(size);
    }

    // The size must be the one the block was asked for with.
    static void Free(void* block, [[maybe_unused]] std::size_t size) noexcept {
        if (block == nullptr) return;
#ifndef VELTOR_BLOCK_POOL_BYPASS
        if (size != 0 && size <= BlockPoolClasses::MaxSize) {
            const std::size_t cls = BlockPoolClasses::ClassOf(size);
            BlockPoolClasses::Local& local = Lists();
            auto* freed = static_cast<BlockPoolClasses::FreeBlock*>(block);
            freed->Next = local.Heads[cls];
            local.Heads[cls] = freed;
            if (++local.Counts[cls] > 2 * BlockPoolClasses::Batch) BlockPoolClasses::Spill(local, cls);
            return;
        }
#endif
        // The unsized form: not every compiler declares the sized one
        // unless asked to.
        ::operator delete(block);
    }

private:
    static BlockPoolClasses::Local& Lists() {
        thread_local BlockPoolClasses::Local local{};
        if (local.Owner == nullptr) BlockPoolClasses::Adopt(local, SharedPools());
        return local;
    }
    // Made once and kept to the end of the process, so that blocks freed
    // by objects that outlive every static still have somewhere to go.
    static BlockPoolClasses::Shared& SharedPools() {
        static BlockPoolClasses::Shared& shared = BlockPoolClasses::NewShared();
        return shared;
    }
};

} // namespace Veltor
