#pragma once

// A list that owns its items and announces its changes:
//   Add           -> ItemAdded
//   Remove        -> ItemRemoved, only when an item was removed
//   RemoveAt      -> ItemRemovedAt (the index)
//   Set           -> ItemReplaced (the old and the new item)
//   Insert, Clear -> Refreshed (Insert does not raise ItemAdded)
//   Refresh       -> Refreshed, changing nothing
// T must be copyable, since the events carry copies of the items.

#include "Veltor.Game/Support/Collections/NotifyingItems.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {

template <class T>
class NotifyingList : public NotifyingItems {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    NotifyingList() = default;

    void Add(T item) {
        items_.push_back(std::move(item));
        RaiseItemAdded(std::any(items_.back()));
    }

    // Removes the first equal item; false (and no event) when there is none.
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        std::any removed(item); // before erasing: item may refer into the list
        items_.erase(it);
        RaiseItemRemoved(removed);
        return true;
    }

    void Clear() {
        items_.clear();
        RaiseRefreshed();
    }

    // ArgumentOutOfRangeError unless 0 <= index <= Count.
    void Insert(int32_t index, T item) {
        CheckIndex(index, items_.size(), true);
        items_.insert(items_.begin() + index, std::move(item));
        RaiseRefreshed();
    }

    void RemoveAt(int32_t index) {
        CheckIndex(index, items_.size());
        items_.erase(items_.begin() + index);
        RaiseItemRemovedAt(index);
    }

    void Set(int32_t index, T item) {
        CheckIndex(index, items_.size());
        T& slot = items_[static_cast<std::size_t>(index)];
        std::any oldItem(std::move(slot));
        slot = std::move(item);
        RaiseItemReplaced(oldItem, std::any(slot));
    }

    void Refresh() { RaiseRefreshed(); }

    const T& operator[](int32_t index) const {
        CheckIndex(index, items_.size());
        return items_[static_cast<std::size_t>(index)];
    }
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    bool IsReadOnly() const noexcept { return false; }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // -1 when absent.
    int32_t IndexOf(const T& item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
    }
    // Copies every item into array from arrayIndex on.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        CheckCopyTarget(array.size(), arrayIndex, items_.size());
        std::copy(items_.begin(), items_.end(), array.begin() + arrayIndex);
    }
    const_iterator begin() const noexcept { return items_.cbegin(); }
    const_iterator end() const noexcept { return items_.cend(); }

    std::vector<std::any> ObservedItems() const override { return std::vector<std::any>(items_.begin(), items_.end()); }

private:
    std::vector<T> items_;
};

} // namespace Veltor
