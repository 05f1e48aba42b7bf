#pragma once

#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"

#include <memory>

namespace Veltor {

// The owner-thread dispatcher of content that a host opens and uses on its
// own thread: every thread counts as the owner, so nothing is ever handed
// over, and posting work is refused. One shared instance; it holds nothing.
class InlineDispatcher final : public OwnerThreadDispatcher {
public:
    static const std::shared_ptr<InlineDispatcher>& Instance();

    bool IsOwnerThread() const override { return true; }
    // InvalidOperationError: there is no queue to hand work to.
    void Post(std::function<void()> work) override;
    bool TryRunPending() override { return false; }
};

} // namespace Veltor
