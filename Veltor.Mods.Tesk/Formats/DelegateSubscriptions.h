#pragma once

// The two subscriptions the legacy format classes make (a handler to a
// plain event, a handler to an event with a value) and the closures that
// capture an event and a handler and forward them.

#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <functional>

namespace Veltor::Tesk {

// Adds the handler; the returned ID removes it again.
EventHandlerId SubscribeDelegateA(Event<>& event, Event<>::Handler handler);
EventHandlerId SubscribeDelegateB(Event<int32_t>& event, Event<int32_t>::Handler handler);

// NullReferenceError without an event.
struct SubscribeForwardA {
    Event<>* Target = nullptr;
    Event<>::Handler Handler;

    EventHandlerId operator()() const;
};

struct SubscribeForwardB {
    Event<int32_t>* Target = nullptr;
    Event<int32_t>::Handler Handler;

    EventHandlerId operator()() const;
};

} // namespace Veltor::Tesk
