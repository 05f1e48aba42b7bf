/*
 * Loads views on first use and passes presentations to one process-wide handler, which a mutex
 * guards.
 */
#include "Veltor.iOS/UIKit/UiViewController.h"

#include "Veltor.Game/Support/Errors.h"

#include <mutex>

namespace Veltor::iOS {

namespace {

std::mutex& HandlerLock() {
    static std::mutex lock;
    return lock;
}

UiViewController::PresentationHandler& Handler() {
    static UiViewController::PresentationHandler handler;
    return handler;
}

} // namespace

const std::shared_ptr<UiView>& UiViewController::View() {
    if (!view_) {
        // Stored before ViewDidLoad runs, so an override that calls View() gets this view and does
        // not load again.
        view_ = MakeView();
        ViewDidLoad();
    }
    return view_;
}

void UiViewController::PresentViewController(const std::shared_ptr<UiViewController>& controller, bool /*animated*/,
                                             std::function<void()> completion) {
    if (!controller) throw ArgumentNullError("controller");
    presented_ = controller;
    // The handler is copied and called outside the lock, so it may itself call
    // SetPresentationHandler. Completion runs after it returns, hence before any work the handler
    // posted to the main queue for a later drain.
    PresentationHandler handler;
    {
        std::lock_guard lock(HandlerLock());
        handler = Handler();
    }
    if (handler) handler(*this, *controller);
    if (completion) completion();
}

void UiViewController::SetPresentationHandler(PresentationHandler handler) {
    std::lock_guard lock(HandlerLock());
    Handler() = std::move(handler);
}

} // namespace Veltor::iOS
