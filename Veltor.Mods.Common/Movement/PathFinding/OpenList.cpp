/*
 * Sorts each added entry into the bucket window or the heap, and on removal moves the window up to
 * the next occupied bucket. Add keeps highest_ - base_ below Window, so two different priorities
 * cannot share a bucket; Pop relies on that when it takes a bucket's top without comparing
 * priorities. Removed nodes go onto the free list, which Push uses before growing nodes_.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/OpenList.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Common {

const OpenList::Entry& OpenList::Peek() const {
    if (BucketServesNext()) return nodes_[static_cast<std::size_t>(heads_[BucketOf(base_)])].Item;
    if (outside_.IsEmpty()) throw InvalidOperationError("The open list is empty.");
    return outside_.Peek();
}

void OpenList::Add(Entry entry) {
    const int32_t p = entry.Priority;
    // Pop leaves base_ and highest_ stale after the last bucketed entry, so an empty window
    // restarts at whatever priority arrives.
    if (bucketed_ == 0) {
        base_ = highest_ = p;
    } else {
        // Widened: priorities may lie anywhere in 32 bits.
        const int64_t above = int64_t{p} - base_;
        // Below the window, it moves down only as far as the highest entry allows.
        if (above >= Window || (above < 0 && int64_t{highest_} - p >= Window)) {
            // With base_ 100 and highest_ 1100, priority 90 spans 1010 and moves the window down,
            // while 70 would span 1030 and goes here.
            outside_.Add(entry);
            return;
        }
        if (above < 0)
            base_ = p;
        else
            highest_ = std::max(highest_, p);
    }
    Push(entry);
}

void OpenList::Push(Entry entry) {
    if (heads_.empty()) heads_.assign(Window, None);
    int32_t node = free_;
    if (node == None) {
        node = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
    } else {
        free_ = nodes_[static_cast<std::size_t>(node)].Next;
    }
    int32_t& head = heads_[BucketOf(entry.Priority)];
    nodes_[static_cast<std::size_t>(node)] = Node{entry, head};
    head = node;
    ++bucketed_;
}

OpenList::Entry OpenList::Pop() {
    if (!BucketServesNext()) {
        if (outside_.IsEmpty()) throw InvalidOperationError("The open list is empty.");
        return outside_.Pop();
    }
    int32_t& head = heads_[BucketOf(base_)];
    const int32_t node = head;
    Node& n = nodes_[static_cast<std::size_t>(node)];
    const Entry result = n.Item;
    head = n.Next;
    n.Next = free_;
    free_ = node;
    // The next non-empty bucket is at most highest_.
    if (--bucketed_ > 0)
        while (heads_[BucketOf(base_)] == None) ++base_;
    return result;
}

} // namespace Veltor::Common
