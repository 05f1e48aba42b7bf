/*
 * Moves free blocks between the threads' own lists and the shared lists of each size class. An
 * empty thread list is refilled from the shared list, or from a slab when that has nothing; an
 * overfull one spills its older blocks back, and a thread's end returns what is left. Each class
 * has its own lock, so threads wait for each other only over the same class of the same kind.
 */
#include "Veltor.Game/Support/Memory/BlockPool.h"

#include <mutex>
#include <new>

namespace Veltor {

struct BlockPoolClasses::Shared {
    struct Class {
        std::mutex Lock;
        FreeBlock* Head = nullptr;
        unsigned char* SlabNext = nullptr; // the unused rest of the newest slab
        unsigned char* SlabEnd = nullptr;
    };
    Class Classes[ClassCount];
};

BlockPoolClasses::Shared& BlockPoolClasses::NewShared() {
    // Never freed: see SharedPools.
    return *new Shared();
}

void* BlockPoolClasses::Refill(Local& local, std::size_t cls) {
    const std::size_t blockBytes = (cls + 1) * Granule;
    Shared::Class& shared = local.Owner->Classes[cls];
    FreeBlock* head = nullptr;
    std::size_t taken = 0;
    {
        const std::lock_guard lock(shared.Lock);
        while (taken < Batch && shared.Head != nullptr) {
            FreeBlock* block = shared.Head;
            shared.Head = block->Next;
            block->Next = head;
            head = block;
            ++taken;
        }
        if (taken == 0) {
            if (static_cast<std::size_t>(shared.SlabEnd - shared.SlabNext) < blockBytes) {
                shared.SlabNext = static_cast<unsigned char*>(::operator new(SlabBytes));
                // The end is cut to a whole number of blocks, so a slab is replaced only once it
                // is used up: for 48-byte blocks, 65536 / 48 = 1365, and the last 16 bytes stay
                // unused.
                shared.SlabEnd = shared.SlabNext + SlabBytes / blockBytes * blockBytes;
            }
            // Carved in address order and listed so that the lowest comes
            // out first.
            const std::size_t room = static_cast<std::size_t>(shared.SlabEnd - shared.SlabNext) / blockBytes;
            const std::size_t count = room < Batch ? room : Batch;
            for (std::size_t i = count; i-- > 0;) {
                auto* block = reinterpret_cast<FreeBlock*>(shared.SlabNext + i * blockBytes);
                block->Next = head;
                head = block;
            }
            shared.SlabNext += count * blockBytes;
            taken = count;
        }
    }
    // Replaces the thread's list instead of adding to it, so the list must be empty on entry. The
    // head goes to the caller, hence one less in the count.
    local.Heads[cls] = head->Next;
    local.Counts[cls] = taken - 1;
    return head;
}

// Needs more than Batch blocks in the list. Free calls it at 65: 32 stay and 33 move. The walk to
// the tail is done before locking, so the lock covers only the splice.
void BlockPoolClasses::Spill(Local& local, std::size_t cls) noexcept {
    // The most recently freed blocks stay with the thread.
    FreeBlock* keep = local.Heads[cls];
    for (std::size_t i = 1; i < Batch; ++i) keep = keep->Next;
    FreeBlock* first = keep->Next;
    FreeBlock* last = first;
    std::size_t moved = 1;
    while (last->Next != nullptr) {
        last = last->Next;
        ++moved;
    }
    keep->Next = nullptr;
    local.Counts[cls] -= moved;
    Shared::Class& shared = local.Owner->Classes[cls];
    const std::lock_guard lock(shared.Lock);
    last->Next = shared.Head;
    shared.Head = first;
}

namespace {

// Gives the lists of every kind of block the thread used back to their
// shared lists when the thread ends.
struct ThreadLists {
    static constexpr std::size_t MaxKinds = 16;
    BlockPoolClasses::Local* Kinds[MaxKinds] = {};
    std::size_t Count = 0;
    ~ThreadLists() {
        for (std::size_t k = 0; k < Count; ++k) BlockPoolClasses::GiveBack(*Kinds[k]);
    }
};

} // namespace

void BlockPoolClasses::Adopt(Local& local, Shared& shared) {
    // One list per thread for all kinds. Local has no destructor, so the pointers are still good
    // when ThreadLists is destroyed.
    thread_local ThreadLists lists;
    local.Owner = &shared;
    if (lists.Count < ThreadLists::MaxKinds) lists.Kinds[lists.Count++] = &local;
}

void BlockPoolClasses::GiveBack(Local& local) noexcept {
    for (std::size_t cls = 0; cls < ClassCount; ++cls) {
        FreeBlock* first = local.Heads[cls];
        if (first == nullptr) continue;
        FreeBlock* last = first;
        while (last->Next != nullptr) last = last->Next;
        Shared::Class& shared = local.Owner->Classes[cls];
        const std::lock_guard lock(shared.Lock);
        last->Next = shared.Head;
        shared.Head = first;
        // Emptied but still tied to its Owner, so a block the thread frees later starts a new
        // list.
        local.Heads[cls] = nullptr;
        local.Counts[cls] = 0;
    }
}

} // namespace Veltor
