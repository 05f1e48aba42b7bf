#pragma once

// The map cache's default wake-up signal: an auto-reset event (a
// WaitHandle, a condition variable under its lock), created not set.

#include "Veltor.Game/Services/MapCacheWakeSignal.h"
#include "Veltor.Game/Support/Threading/WaitHandle.h"

namespace Veltor {

class LoaderWakeSignal final : public MapCacheWakeSignal {
public:
    LoaderWakeSignal() = default;

    void Wait() override { event_.WaitOne(); }
    void Set() override { event_.Set(); }
    void Dispose() override { event_.Dispose(); }

    WaitHandle& Event() noexcept { return event_; }

private:
    WaitHandle event_{EventResetMode::Auto, false};
};

} // namespace Veltor
