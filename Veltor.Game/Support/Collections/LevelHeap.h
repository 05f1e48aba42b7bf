#pragma once

// The engine's priority queue: a binary min-heap in one array, level by
// level. Its size is kept as the next free position, a level and an index
// within that level; level L holds the positions (L, 0) .. (L, 2^L - 1) at
// array slots 2^L - 1 + index, so the children of slot k are 2k + 1 and
// 2k + 2. Use it instead of std::priority_queue wherever the order of equal
// elements decides a result: its order is fixed here, not by the library.
//
// The comparer is a three-way comparison: comparer(a, b) returns an int or a
// std::*_ordering, below 0 when a is served before b. Pop always returns an
// element that no other stored element compares below. Among equal elements
// the order is not the insertion order (the heap is not stable), but it is
// the same on every build.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/IPriorityQueue.h"

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

namespace Veltor {

template <class T, class Comparer = std::compare_three_way>
class LevelHeap final : public IPriorityQueue<T> {
public:
    explicit LevelHeap(Comparer comparer = Comparer()) : comparer_(std::move(comparer)) {
        items_.reserve(static_cast<std::size_t>(length_));
    }

    bool IsEmpty() const noexcept { return level_ == 0; }
    bool Empty() const noexcept override { return IsEmpty(); }
    int32_t Count() const noexcept { return SlotIndex(level_, index_); }
    // The level and the index within it of the next free position.
    int32_t Level() const noexcept { return level_; }
    int32_t Index() const noexcept { return index_; }
    // The number of slots the heap has room for. It grows to 2^(Level + 1)
    // each time a level fills and never shrinks.
    int32_t Capacity() const noexcept { return length_; }

    static constexpr int32_t SlotIndex(int32_t level, int32_t index) noexcept { return (1 << level) - 1 + index; }
    static constexpr int32_t ParentSlot(int32_t level, int32_t index) noexcept {
        return SlotIndex(level - 1, index >> 1);
    }
    // The slot of the last stored element.
    int32_t LastSlot() const noexcept {
        return index_ > 0 ? SlotIndex(level_, index_ - 1) : SlotIndex(level_ - 1, (1 << (level_ - 1)) - 1);
    }

    // The element Pop would return; InvalidOperationError when empty.
    const T& Peek() const override {
        ThrowIfEmpty();
        return items_[0];
    }

    void Add(T item) override {
        // Sift up from the free position. An item equal to its parent stays
        // below it, so the earlier of equal elements stays nearer the root.
        int32_t slot = Count();
        if (slot > 0 && comparer_(items_[Parent(slot)], item) > 0) {
            items_.push_back(std::move(items_[Parent(slot)]));
            slot = Parent(slot);
            while (slot > 0 && comparer_(items_[Parent(slot)], item) > 0) {
                items_[slot] = std::move(items_[Parent(slot)]);
                slot = Parent(slot);
            }
            items_[slot] = std::move(item);
        } else {
            items_.push_back(std::move(item));
        }
        if (++index_ == 1 << level_) {
            ++level_;
            index_ = 0;
            if ((1 << (level_ + 1)) - 1 >= length_) {
                length_ = 1 << (level_ + 1);
                items_.reserve(static_cast<std::size_t>(length_));
            }
        }
    }

    // Removes and returns the root; InvalidOperationError when empty (the
    // heap is unchanged then).
    T Pop() override {
        ThrowIfEmpty();
        T result = std::move(items_[0]);
        int32_t remaining = Count() - 1;
        if (remaining > 0) {
            T last = std::move(items_[static_cast<std::size_t>(remaining)]);
            items_.pop_back();
            SiftDown(std::move(last), remaining);
        } else {
            items_.pop_back();
        }
        if (--index_ < 0) {
            --level_;
            index_ = (1 << level_) - 1;
        }
        return result;
    }

private:
    void ThrowIfEmpty() const {
        if (level_ == 0 && index_ == 0) throw InvalidOperationError("The heap is empty.");
    }

    static constexpr int32_t Parent(int32_t slot) noexcept { return (slot - 1) >> 1; }

    // 1 when the right child is served first (a tie goes to the right), else
    // 0. An int comparison is worked as a number: the compiler would turn the
    // test into a jump, which a search's open list takes either way at random.
    int32_t RightIsFirst(const T& left, const T& right) const {
        const auto order = comparer_(left, right);
        int32_t first = order < 0 ? 0 : 1;
        // An empty barrier: the value must exist as a number, not as a jump.
        asm("" : "+r"(first));
        return first;
    }

    // Moves x down from the root through the first `count` slots. The last
    // element (x itself) is left out of the comparisons: comparing it with
    // itself could only stop the walk at the same slot.
    void SiftDown(T x, int32_t count) {
        int32_t slot = 0;
        // While both children exist; the choice between them is made without
        // a jump (it goes either way at random in a search's open list).
        for (int32_t child = 1; child + 1 < count; child = 2 * slot + 1) {
            // A tie between the children goes to the right one.
            child += RightIsFirst(items_[child], items_[child + 1]);
            if (comparer_(x, items_[child]) <= 0) {
                items_[slot] = std::move(x);
                return;
            }
            items_[slot] = std::move(items_[child]);
            slot = child;
        }
        // A last child without a sibling.
        if (const int32_t child = 2 * slot + 1; child < count && comparer_(x, items_[child]) > 0) {
            items_[slot] = std::move(items_[child]);
            slot = child;
        }
        items_[slot] = std::move(x);
    }

    Comparer comparer_;
    std::vector<T> items_; // the stored elements, slots 0 .. Count() - 1
    int32_t level_ = 0;
    int32_t index_ = 0;
    int32_t length_ = 1;
};

// The name the path searches use for it.
template <class T, class Comparer = std::compare_three_way>
using PriorityHeap = LevelHeap<T, Comparer>;

} // namespace Veltor
