#pragma once

// The open list of a path search: the queued cells by priority, smallest
// first. A search queues most cells at priorities a little above the
// smallest one it holds, so those go into buckets of one priority each over
// a window that follows the smallest, each bucket a stack: adding and
// removing cost a few stores. A priority outside the window (far above the
// rest, or below it where the window cannot move down far enough) goes to a
// binary heap beside the buckets, and the two are compared at each removal.
//
// Entries of equal priority come out in an order fixed here, the same on
// every build: within a bucket the last added first, and a bucket's entry
// before the heap's.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/LevelHeap.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class OpenList {
public:
    struct Entry {
        PackedCell Cell;
        int32_t Priority = 0;
    };

    bool IsEmpty() const noexcept { return bucketed_ == 0 && outside_.IsEmpty(); }
    int32_t Count() const noexcept { return bucketed_ + outside_.Count(); }
    // The entry Pop would return; InvalidOperationError when empty.
    const Entry& Peek() const;
    void Add(Entry entry);
    // Removes and returns an entry of the smallest priority;
    // InvalidOperationError when empty (the list is unchanged then).
    Entry Pop();

private:
    // Priorities base_ .. base_ + Window - 1 have buckets, at the priority's
    // low bits.
    static constexpr int32_t Window = 1024;
    static constexpr uint32_t Mask = Window - 1;
    static constexpr int32_t None = -1;

    struct Node {
        Entry Item;
        int32_t Next = None;
    };
    struct Order {
        int operator()(const Entry& a, const Entry& b) const noexcept {
            return a.Priority < b.Priority ? -1 : a.Priority > b.Priority ? 1 : 0;
        }
    };

    static uint32_t BucketOf(int32_t priority) noexcept { return static_cast<uint32_t>(priority) & Mask; }
    // Whether the next entry comes from the buckets rather than the heap.
    bool BucketServesNext() const noexcept {
        return bucketed_ > 0 && (outside_.IsEmpty() || base_ <= outside_.Peek().Priority);
    }
    void Push(Entry entry);

    // The stacked entries, linked through Next; free ones from free_ on.
    std::vector<Node> nodes_;
    int32_t free_ = None;
    // The top node of each bucket; allocated at the first add.
    std::vector<int32_t> heads_;
    // While entries are bucketed: the smallest priority among them (its
    // bucket is not empty) and one no bucketed entry exceeds.
    int32_t base_ = 0;
    int32_t highest_ = 0;
    int32_t bucketed_ = 0;
    LevelHeap<Entry, Order> outside_;
};

} // namespace Veltor::Common
