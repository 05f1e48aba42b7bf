#pragma once

// A multicast event: a list of handlers that Raise calls in the order they
// were added. The list is immutable; Add and Remove build a new one and swap
// it in with compare-and-swap, retrying on contention. Raise works on the
// list it loaded, so handlers may add or remove handlers (themselves
// included) while it runs: such changes take effect from the next Raise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor {

// Names one added handler, for Remove. 0 is never handed out.
using EventHandlerId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandlerId Add(Handler handler) {
        EventHandlerId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        auto shared = std::make_shared<const Handler>(std::move(handler));
        Update([&](List& list) {
            list.push_back({id, shared});
            return true;
        });
        return id;
    }

    // Removes the handler; false when it is not (or no longer) in the list.
    bool Remove(EventHandlerId id) {
        return Update([&](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->Id == id) {
                    list.erase(it);
                    return true;
                }
            }
            return false;
        });
    }

    template <class... A>
    void Raise(A&&... args) const {
        std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
        for (const Entry& e : *list) (*e.Fn)(args...);
    }

    // Drops every handler (a raise in progress finishes on its own list).
    void Clear() { handlers_.store(std::make_shared<const List>(), std::memory_order_release); }

    std::size_t Count() const { return handlers_.load(std::memory_order_acquire)->size(); }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventHandlerId Id;
        std::shared_ptr<const Handler> Fn;
    };
    using List = std::vector<Entry>;

    // Applies change to a copy of the list and installs it; false when the
    // change declined (nothing is installed then).
    template <class F>
    bool Update(F&& change) {
        std::shared_ptr<const List> current = handlers_.load(std::memory_order_acquire);
        for (;;) {
            auto next = std::make_shared<List>(*current);
            if (!change(*next)) return false;
            std::shared_ptr<const List> replacement = std::move(next);
            if (handlers_.compare_exchange_weak(current, replacement, std::memory_order_acq_rel,
                                                std::memory_order_acquire))
                return true;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<EventHandlerId> nextId_{1};
};

} // namespace Veltor
