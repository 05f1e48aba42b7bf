#pragma once

// The user-interface hooks: objects that content registers so that widgets
// can reach them by the interfaces they implement (for example whatever
// answers "open the options"), filed by class, base and interface. Hooks
// are notified in the order they were added.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <memory>
#include <utility>

namespace Veltor {

class WidgetHookSet {
public:
    WidgetHookSet() = default;
    WidgetHookSet(const WidgetHookSet&) = delete;
    WidgetHookSet& operator=(const WidgetHookSet&) = delete;

    // ArgumentNullError for a null hook.
    void Add(std::shared_ptr<Object> hook) { hooks_.Add(std::move(hook)); }
    // False when the hook was not registered.
    bool Remove(const Object& hook) { return hooks_.Remove(hook); }

    // Calls notify(T&) on every hook that is a T, in order.
    template <class T, class F>
    void Invoke(F&& notify) const {
        for (T* hook : hooks_.All<T>()) notify(*hook);
    }
    // The first hook that is a T, or null.
    template <class T>
    T* Apply() const {
        return hooks_.Get<T>();
    }

    const TypeIndexedSet& Set() const noexcept { return hooks_; }

private:
    TypeIndexedSet hooks_;
};

} // namespace Veltor
