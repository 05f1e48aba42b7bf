#pragma once

// The process-wide unhandled-error event. An error that would end the
// process (std::terminate with an active exception) and one that escapes a
// thread's guarded body reach every subscriber first. Subscribers run on
// the failing thread and must not throw.

#include "Veltor.Game/Support/Event.h"

#include <exception>
#include <functional>

namespace Veltor::iOS {

class UnhandledErrors {
public:
    static EventHandlerId Subscribe(std::function<void(std::exception_ptr)> handler);
    static bool Unsubscribe(EventHandlerId id);
    // Tells every subscriber; an error a subscriber raises is dropped.
    static void Raise(std::exception_ptr error) noexcept;
    // Installs the terminate handler once: it raises the event with the
    // current exception, then lets the process end as before.
    static void InstallTerminateHandler();
    // Runs the body; an error escaping it is raised as unhandled and not
    // passed on. For the body of every thread the application starts.
    static void RunGuarded(const std::function<void()>& body) noexcept;
};

} // namespace Veltor::iOS
