/*
 * Keeps the process-wide application object and its event log. The mutex guards the log, and
 * Events() returns a copy, so a caller can walk it while others record.
 */
#include "Veltor.iOS/UIKit/UiApplication.h"

namespace Veltor::iOS {

UiApplication& UiApplication::Shared() {
    static UiApplication application;
    return application;
}

void UiApplication::RecordEvent(std::string event) {
    std::lock_guard lock(lock_);
    events_.push_back(std::move(event));
}

std::vector<std::string> UiApplication::Events() const {
    std::lock_guard lock(lock_);
    return events_;
}

void UiApplication::ResetForTesting() {
    std::lock_guard lock(lock_);
    events_.clear();
    IdleTimerDisabled = false;
}

} // namespace Veltor::iOS
