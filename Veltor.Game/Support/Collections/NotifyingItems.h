#pragma once

// What every notifying collection (list, collection, dictionary, sorted
// dictionary) offers an observer: five change events and the items to show.
// An observer can follow any of them through this interface alone. Items
// reach the handlers type-erased (a copy in a std::any; for the dictionaries
// the key), so the handler types are the same for every element type.
//
// Events are raised after the change has been made and never for a change
// that failed. A handler that throws stops the handlers after it; the error
// reaches the caller of the change, which has been made by then. Subscribing
// and unsubscribing are safe from any thread; the collections themselves are
// not synchronised, and handlers run on the thread that made the change.

#include "Veltor.Game/Support/Event.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor {

class NotifyingItems {
public:
    using ItemHandler = std::function<void(NotifyingItems& sender, const std::any& item)>;
    using IndexHandler = std::function<void(NotifyingItems& sender, int32_t index)>;
    using ReplaceHandler =
        std::function<void(NotifyingItems& sender, const std::any& oldItem, const std::any& newItem)>;
    using RefreshHandler = std::function<void(NotifyingItems& sender)>;

    virtual ~NotifyingItems() = default;
    NotifyingItems(const NotifyingItems&) = delete;
    NotifyingItems& operator=(const NotifyingItems&) = delete;

    // Each Add returns the id that the matching Remove takes; Remove is false
    // (and changes nothing) for a handler that is not subscribed.
    EventHandlerId AddItemAdded(ItemHandler handler) { return itemAdded_.Add(std::move(handler)); }
    bool RemoveItemAdded(EventHandlerId id) { return itemAdded_.Remove(id); }
    EventHandlerId AddItemRemoved(ItemHandler handler) { return itemRemoved_.Add(std::move(handler)); }
    bool RemoveItemRemoved(EventHandlerId id) { return itemRemoved_.Remove(id); }
    EventHandlerId AddItemRemovedAt(IndexHandler handler) { return itemRemovedAt_.Add(std::move(handler)); }
    bool RemoveItemRemovedAt(EventHandlerId id) { return itemRemovedAt_.Remove(id); }
    EventHandlerId AddItemReplaced(ReplaceHandler handler) { return itemReplaced_.Add(std::move(handler)); }
    bool RemoveItemReplaced(EventHandlerId id) { return itemReplaced_.Remove(id); }
    EventHandlerId AddRefreshed(RefreshHandler handler) { return refreshed_.Add(std::move(handler)); }
    bool RemoveRefreshed(EventHandlerId id) { return refreshed_.Remove(id); }

    // A copy of the items an observer shows, in the collection's order.
    virtual std::vector<std::any> ObservedItems() const = 0;

protected:
    NotifyingItems() = default;

    void RaiseItemAdded(const std::any& item) { itemAdded_.Raise(*this, item); }
    void RaiseItemRemoved(const std::any& item) { itemRemoved_.Raise(*this, item); }
    void RaiseItemRemovedAt(int32_t index) { itemRemovedAt_.Raise(*this, index); }
    void RaiseItemReplaced(const std::any& oldItem, const std::any& newItem) {
        itemReplaced_.Raise(*this, oldItem, newItem);
    }
    void RaiseRefreshed() { refreshed_.Raise(*this); }

    // ArgumentOutOfRangeError unless 0 <= index < count (<= count when
    // allowEnd, for insertions).
    static void CheckIndex(int32_t index, std::size_t count, bool allowEnd = false) {
        if (index < 0 || static_cast<std::size_t>(index) >= (allowEnd ? count + 1 : count))
            ThrowBadIndex(index, count, allowEnd);
    }
    // The CopyTo checks: ArgumentOutOfRangeError for a negative start,
    // ArgumentError when count items do not fit from there.
    static void CheckCopyTarget(std::size_t arraySize, int32_t index, std::size_t count) {
        if (index < 0 || static_cast<std::size_t>(index) > arraySize ||
            arraySize - static_cast<std::size_t>(index) < count)
            ThrowBadCopyTarget(arraySize, index, count);
    }

private:
    Event<NotifyingItems&, const std::any&> itemAdded_;
    Event<NotifyingItems&, const std::any&> itemRemoved_;
    Event<NotifyingItems&, int32_t> itemRemovedAt_;
    Event<NotifyingItems&, const std::any&, const std::any&> itemReplaced_;
    Event<NotifyingItems&> refreshed_;

    [[noreturn]] static void ThrowBadIndex(int32_t index, std::size_t count, bool allowEnd);
    [[noreturn]] static void ThrowBadCopyTarget(std::size_t arraySize, int32_t index, std::size_t count);
};

} // namespace Veltor
