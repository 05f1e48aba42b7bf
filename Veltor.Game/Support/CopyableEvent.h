#pragma once

// An Event whose copies keep its handlers: a widget cloned from a template
// goes on telling the template's subscribers. The copy adds the handlers
// to an Event of its own, so its handler ids are its own too (an id names a
// handler of the event that handed it out). Adding and removing belong to
// one thread (the game thread of the widgets); raising is as Event's.

#include "Veltor.Game/Support/Event.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Veltor {

template <class... Args>
class CopyableEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    CopyableEvent() = default;
    CopyableEvent(const CopyableEvent& source) {
        for (const auto& [id, handler] : source.handlers_) handlers_.emplace_back(event_.Add(handler), handler);
    }
    CopyableEvent& operator=(const CopyableEvent&) = delete;

    EventHandlerId Add(Handler handler) {
        const EventHandlerId id = event_.Add(handler);
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    // False when the handler is not (or no longer) in the list.
    bool Remove(EventHandlerId id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
        return event_.Remove(id);
    }
    template <class... A>
    void Raise(A&&... args) const {
        event_.Raise(std::forward<A>(args)...);
    }
    std::size_t Count() const { return event_.Count(); }

private:
    Event<Args...> event_;
    std::vector<std::pair<EventHandlerId, Handler>> handlers_;
};

} // namespace Veltor
