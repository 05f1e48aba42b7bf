#pragma once

// A collection of fixed capacity that keeps the newest items: adding to a
// full buffer overwrites the oldest. Items are told apart by a three-way
// comparer (equal when it answers 0), not by an equality test. Logical
// position i (0 the oldest) lives in slot (start + i) mod capacity.
//
// A walk notes start + count when it begins and fails at any later step
// where that sum differs (the buffer changed under it); a Clear makes the
// count 0, so a walk then ends quietly. Slot arithmetic is done in 64 bits,
// so that no index, however large, reads outside the slots.
//
// One thread at a time; no locks.

#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

template <class T>
class RingBuffer {
public:
    // Negative, 0 or positive, as a before, equal to or after b.
    using Comparer = std::function<int32_t(const T& a, const T& b)>;

    // The default ordering of T (its operator<).
    static int32_t DefaultCompare(const T& a, const T& b) {
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }

    // ArgumentOutOfRangeError ("capacity") for a negative capacity. A
    // capacity of 0 makes a buffer that stays empty and whose Add raises
    // DivideByZeroError.
    explicit RingBuffer(int32_t capacity) : RingBuffer(capacity, &RingBuffer::DefaultCompare) {}
    RingBuffer(int32_t capacity, Comparer comparer) : comparer_(std::move(comparer)) {
        if (capacity < 0) throw ArgumentOutOfRangeError("capacity");
        if (!comparer_) throw ArgumentNullError("comparer");
        items_.resize(static_cast<std::size_t>(capacity));
    }

    int32_t Capacity() const noexcept { return static_cast<int32_t>(items_.size()); }
    int32_t Count() const noexcept { return count_; }
    // The storage slot of the oldest item.
    int32_t Start() const noexcept { return start_; }
    bool IsReadOnly() const noexcept { return false; }

    void Add(T item) {
        if (items_.empty()) throw DivideByZeroError();
        items_[ItemSlot(count_)] = std::move(item);
        if (count_ < Capacity())
            count_ += 1;
        else
            start_ = static_cast<int32_t>(ItemSlot(1));
    }

    // Every slot back to a default value.
    void Clear() {
        for (T& item : items_) item = T();
        start_ = 0;
        count_ = 0;
    }

    bool Contains(const T& item) const { return PositionOf(item) >= 0; }

    // The items, oldest first, to destination[index..]. ArgumentOutOfRangeError
    // ("index") for a negative index, ArgumentError when the items do not
    // fit; nothing is copied then.
    void CopyTo(std::span<T> destination, int32_t index) const {
        if (index < 0) throw ArgumentOutOfRangeError("index", "The index must not be negative.");
        if (static_cast<int64_t>(index) + count_ > static_cast<int64_t>(destination.size()))
            throw ArgumentError("The destination array is too short for the items from the index on.", "destination");
        for (int32_t i = 0; i < count_; ++i) destination[static_cast<std::size_t>(index + i)] = items_[ItemSlot(i)];
    }

    // Removes the oldest item equal to this one; the newer ones move one
    // place towards the oldest.
    bool Remove(const T& item) {
        int32_t position = PositionOf(item);
        if (position < 0) return false;
        for (int32_t i = position; i < count_ - 1; ++i) items_[ItemSlot(i)] = items_[ItemSlot(i + 1)];
        count_ -= 1;
        return true;
    }

    // The slot (start + index) mod capacity, not checked against Count: an
    // index from Count on reads a stale or default slot. IndexOutOfRangeError
    // for a negative index, DivideByZeroError for capacity 0.
    const T& operator[](int32_t index) const {
        if (index < 0) throw IndexOutOfRangeError(IndexMessage(index));
        return items_[Slot(index)];
    }

    // Replaces the item at a logical position: IndexOutOfRangeError for a
    // negative index, as for reading (a negative index must never reach a
    // live item), ArgumentOutOfRangeError ("index") naming the index when it
    // is not below Count.
    void Set(int32_t index, T item) {
        if (index < 0) throw IndexOutOfRangeError(IndexMessage(index));
        if (index >= count_) throw ArgumentOutOfRangeError("index", IndexMessage(index));
        items_[Slot(index)] = std::move(item);
    }

    // The oldest and the newest item; ArgumentError when the buffer is empty.
    const T& First() const {
        RequireItems();
        return items_[Slot(0)];
    }
    const T& Last() const {
        RequireItems();
        return items_[Slot(count_ - 1)];
    }

    // A walk over the items, oldest first. Each walker has its own position
    // and reads the buffer as it is at every step.
    class Walker {
    public:
        using Iterator = EnumeratorIterator<Walker, T>;

        explicit Walker(const RingBuffer& buffer) : buffer_(&buffer) {}

        bool MoveNext() {
            if (state_ == State::NotStarted) {
                stamp_ = buffer_->Stamp();
                index_ = 0;
            } else if (state_ == State::OnItem) {
                index_ += 1;
            } else {
                return false;
            }
            state_ = State::Ended;
            if (index_ >= buffer_->count_) return false;
            if (buffer_->Stamp() != stamp_)
                throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
            current_ = &buffer_->items_[buffer_->ItemSlot(index_)];
            state_ = State::OnItem;
            return true;
        }
        const T& Current() const {
            if (state_ != State::OnItem) throw InvalidOperationError("The walk is not on an item.");
            return *current_;
        }
        bool Ended() const noexcept { return state_ == State::Ended; }
        [[noreturn]] void Reset() { throw NotSupportedError(); }

        Iterator begin() {
            MoveNext();
            return Iterator(this);
        }
        EnumeratorSentinel end() const noexcept { return {}; }

    private:
        enum class State { NotStarted, OnItem, Ended };
        const RingBuffer* buffer_;
        State state_ = State::NotStarted;
        int64_t stamp_ = 0;
        int32_t index_ = 0;
        const T* current_ = nullptr;
    };

    Walker Walk() const { return Walker(*this); }

    // The items, oldest first.
    std::vector<T> ToVector() const {
        std::vector<T> items;
        items.reserve(static_cast<std::size_t>(count_));
        for (int32_t i = 0; i < count_; ++i) items.push_back(items_[ItemSlot(i)]);
        return items;
    }

private:
    std::size_t Slot(int32_t position) const {
        if (items_.empty()) throw DivideByZeroError();
        return static_cast<std::size_t>((static_cast<int64_t>(start_) + position) %
                                        static_cast<int64_t>(items_.size()));
    }
    // The slot of a position from 0 to Count (start + position stays below
    // twice the capacity); the buffer must have slots.
    std::size_t ItemSlot(int32_t position) const noexcept {
        const std::size_t slot = static_cast<std::size_t>(start_) + static_cast<std::size_t>(position);
        return slot >= items_.size() ? slot - items_.size() : slot;
    }
    int64_t Stamp() const noexcept { return static_cast<int64_t>(start_) + count_; }
    int32_t PositionOf(const T& item) const {
        for (int32_t i = 0; i < count_; ++i)
            if (comparer_(items_[ItemSlot(i)], item) == 0) return i;
        return -1;
    }
    void RequireItems() const {
        if (count_ == 0) throw ArgumentError("The ring buffer is empty.");
    }
    static std::string IndexMessage(int32_t index) {
        return "The index " + std::to_string(index) + " is outside the ring buffer's items.";
    }

    Comparer comparer_;
    std::vector<T> items_;
    int32_t start_ = 0;
    int32_t count_ = 0;
};

} // namespace Veltor
