/*
 * Runs a stored call on the render thread and passes its error to the context if posted, or to the
 * waiting sender if sent.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderMessage.h"

#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

namespace Veltor::Platforms {

void RenderMessage::Execute() {
    try {
        run_(storage_);
    } catch (...) {
        failure_ = std::current_exception();
    }
    // The arguments are destroyed before the message is handed on, because after that another
    // thread may already refill it.
    Reset();
    if (posted_) {
        std::exception_ptr failure = std::exchange(failure_, nullptr);
        if (failure) owner_.RecordFailure(failure);
        owner_.ReleaseMessage(this);
    } else {
        signal_.release();
    }
}

void RenderMessage::AwaitResult() {
    signal_.acquire();
    // Taken out of failure_ so that the pooled message starts its next use without an old error.
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    if (failure) std::rethrow_exception(failure);
}

void RenderMessage::Reset() noexcept {
    if (destroy_ != nullptr) destroy_(storage_);
    run_ = nullptr;
    destroy_ = nullptr;
}

} // namespace Veltor::Platforms
