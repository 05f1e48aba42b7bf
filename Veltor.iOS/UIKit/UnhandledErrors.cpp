/*
 * Passes errors nobody caught to subscribers, either from RunGuarded, which then returns normally,
 * or from the terminate handler, after which the process ends.
 */
#include "Veltor.iOS/UIKit/UnhandledErrors.h"

#include <atomic>

namespace Veltor::iOS {

namespace {

Event<std::exception_ptr>& Subscribers() {
    static Event<std::exception_ptr> event;
    return event;
}

std::terminate_handler& PreviousHandler() {
    static std::terminate_handler previous = nullptr;
    return previous;
}

[[noreturn]] void OnTerminate() {
    // There is no current exception when terminate was called for another reason; subscribers are
    // then skipped.
    if (std::exception_ptr error = std::current_exception()) UnhandledErrors::Raise(error);
    if (std::terminate_handler previous = PreviousHandler()) previous();
    // A terminate handler must not return, so this ends the process if the previous one did.
    std::abort();
}

} // namespace

EventHandlerId UnhandledErrors::Subscribe(std::function<void(std::exception_ptr)> handler) {
    return Subscribers().Add(std::move(handler));
}

bool UnhandledErrors::Unsubscribe(EventHandlerId id) { return Subscribers().Remove(id); }

void UnhandledErrors::Raise(std::exception_ptr error) noexcept {
    try {
        Subscribers().Raise(error);
    } catch (...) {
    }
}

void UnhandledErrors::InstallTerminateHandler() {
    static std::atomic<bool> installed{false};
    // A second installation would save OnTerminate as its own predecessor, and it would call
    // itself without end.
    if (installed.exchange(true)) return;
    PreviousHandler() = std::set_terminate(&OnTerminate);
}

void UnhandledErrors::RunGuarded(const std::function<void()>& body) noexcept {
    try {
        body();
    } catch (...) {
        Raise(std::current_exception());
    }
}

} // namespace Veltor::iOS
