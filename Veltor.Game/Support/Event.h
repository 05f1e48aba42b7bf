#pragma once

// A multicast event: a list of handlers that Raise calls in the order they
// were added. The list is immutable; Add and Remove build a new one and swap
// it in with compare-and-swap, retrying on contention. Raise works on the
// list it loaded, so handlers may add or remove handlers (themselves
// included) while it runs: such changes take effect from the next Raise.
// Most events of the simulation have no handler most of the time, so the
// size of the newest list is kept beside it in one plain atomic word, and a
// raise of an empty event reads only that. An event that never had a handler
// holds no list at all: every entity carries several, and an empty list of
// its own for each was a heap block per event.

#include <algorithm>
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

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandlerId Add(Handler handler) {
        EventHandlerId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        auto shared = std::make_shared<const Handler>(std::move(handler));
        Update([&](std::vector<Entry>& list) {
            list.push_back({id, shared});
            return true;
        });
        return id;
    }

    // Removes the handler; false when it is not (or no longer) in the list.
    bool Remove(EventHandlerId id) {
        return Update([&](std::vector<Entry>& list) {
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
        if (Empty()) return;
        std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
        if (list == nullptr) return;
        for (const Entry& e : list->Entries) (*e.Fn)(args...);
    }

    // Drops every handler (a raise in progress finishes on its own list).
    void Clear() {
        Update([](std::vector<Entry>& list) {
            list.clear();
            return true;
        });
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(published_.load(std::memory_order_acquire) & SizeMask);
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventHandlerId Id;
        std::shared_ptr<const Handler> Fn;
    };
    struct List {
        // Counts the lists installed before this one: installs are ordered
        // by the compare-and-swap, so the newest list has the highest.
        uint64_t Generation = 0;
        std::vector<Entry> Entries;
    };
    static constexpr uint64_t SizeBits = 24;
    static constexpr uint64_t SizeMask = (uint64_t{1} << SizeBits) - 1;

    // Applies change to a copy of the list and installs it; false when the
    // change declined (nothing is installed then).
    template <class F>
    bool Update(F&& change) {
        std::shared_ptr<const List> current = handlers_.load(std::memory_order_acquire);
        for (;;) {
            auto next = current != nullptr ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!change(next->Entries)) return false;
            next->Generation = (current != nullptr ? current->Generation : 0) + 1;
            std::shared_ptr<const List> replacement = next;
            if (handlers_.compare_exchange_weak(current, replacement, std::memory_order_acq_rel,
                                                std::memory_order_acquire)) {
                Publish(*next);
                return true;
            }
        }
    }
    // Records the size of an installed list unless a newer one's is there
    // already: two updates on two threads may publish out of order.
    void Publish(const List& list) {
        const uint64_t size = std::min<uint64_t>(list.Entries.size(), SizeMask);
        const uint64_t word = (list.Generation << SizeBits) | size;
        uint64_t seen = published_.load(std::memory_order_relaxed);
        while ((seen >> SizeBits) < list.Generation &&
               !published_.compare_exchange_weak(seen, word, std::memory_order_release, std::memory_order_relaxed)) {
        }
    }

    // Null until the first change.
    std::atomic<std::shared_ptr<const List>> handlers_;
    // The generation and size of the newest list, for Empty and Count.
    std::atomic<uint64_t> published_{0};
    std::atomic<EventHandlerId> nextId_{1};
};

} // namespace Veltor
