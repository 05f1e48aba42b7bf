#pragma once

// An ordered collection that announces its changes. Every public change goes
// through one of four steps, which derived classes may override:
//   InsertItem -> ItemAdded (the item; the index is not passed)
//   SetItem    -> ItemReplaced (the old and the new item)
//   RemoveItem -> ItemRemovedAt (the index)
//   ClearItems -> Refreshed
// Removing by value goes through RemoveItem, so ItemRemoved is never raised.
//
// The item list may be shared with the caller (the constructor taking a
// list); changes made to it directly raise no events. T must be copyable,
// since the events carry copies of the items.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/NotifyingItems.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor {

template <class T>
class NotifyingCollection : public NotifyingItems {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    NotifyingCollection() : items_(std::make_shared<std::vector<T>>()) {}
    // Works on the given list without copying it; ArgumentNullError when null.
    explicit NotifyingCollection(std::shared_ptr<std::vector<T>> list) : items_(std::move(list)) {
        if (!items_) throw ArgumentNullError("list");
    }

    void Add(T item) { InsertItem(Count(), std::move(item)); }
    void Insert(int32_t index, T item) { InsertItem(index, std::move(item)); }
    void Set(int32_t index, T item) { SetItem(index, std::move(item)); }
    void RemoveAt(int32_t index) { RemoveItem(index); }
    // Removes the first equal item; false (and no event) when there is none.
    bool Remove(const T& item) {
        int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveItem(index);
        return true;
    }
    void Clear() { ClearItems(); }

    // ArgumentOutOfRangeError for an index outside the collection.
    const T& operator[](int32_t index) const {
        CheckIndex(index, items_->size());
        return (*items_)[static_cast<std::size_t>(index)];
    }
    int32_t Count() const noexcept { return static_cast<int32_t>(items_->size()); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // -1 when absent.
    int32_t IndexOf(const T& item) const {
        auto it = std::find(items_->begin(), items_->end(), item);
        return it == items_->end() ? -1 : static_cast<int32_t>(it - items_->begin());
    }
    const_iterator begin() const noexcept { return items_->cbegin(); }
    const_iterator end() const noexcept { return items_->cend(); }

    // The list the collection works on.
    const std::shared_ptr<std::vector<T>>& Items() const noexcept { return items_; }

    std::vector<std::any> ObservedItems() const override {
        return std::vector<std::any>(items_->begin(), items_->end());
    }

protected:
    virtual void InsertItem(int32_t index, T item) {
        CheckIndex(index, items_->size(), true);
        auto at = items_->insert(items_->begin() + index, std::move(item));
        RaiseItemAdded(std::any(*at));
    }

    virtual void SetItem(int32_t index, T item) {
        CheckIndex(index, items_->size());
        T& slot = (*items_)[static_cast<std::size_t>(index)];
        std::any oldItem(std::move(slot));
        slot = std::move(item);
        RaiseItemReplaced(oldItem, std::any(slot));
    }

    virtual void RemoveItem(int32_t index) {
        CheckIndex(index, items_->size());
        items_->erase(items_->begin() + index);
        RaiseItemRemovedAt(index);
    }

    virtual void ClearItems() {
        items_->clear();
        RaiseRefreshed();
    }

private:
    std::shared_ptr<std::vector<T>> items_;
};

} // namespace Veltor
