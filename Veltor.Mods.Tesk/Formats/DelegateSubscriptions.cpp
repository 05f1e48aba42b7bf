/*
 * Adds handlers to events, either directly or through closures that keep the event and handler
 * until they are called.
 */
#include "Veltor.Mods.Tesk/Formats/DelegateSubscriptions.h"

#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Tesk {

EventHandlerId SubscribeDelegateA(Event<>& event, Event<>::Handler handler) { return event.Add(std::move(handler)); }

EventHandlerId SubscribeDelegateB(Event<int32_t>& event, Event<int32_t>::Handler handler) {
    return event.Add(std::move(handler));
}

// Target is not owned and must outlive the closure. Handler is copied on each call, so calling
// twice adds it twice.
EventHandlerId SubscribeForwardA::operator()() const {
    if (Target == nullptr) throw NullReferenceError("The subscription has no event.");
    return SubscribeDelegateA(*Target, Handler);
}

EventHandlerId SubscribeForwardB::operator()() const {
    if (Target == nullptr) throw NullReferenceError("The subscription has no event.");
    return SubscribeDelegateB(*Target, Handler);
}

} // namespace Veltor::Tesk
