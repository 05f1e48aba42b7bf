#include "Veltor.Game/Application/FrameLoop/FrameLoopEntry.h"

#include <atomic>

namespace Veltor {

namespace {

// Read by the thread that started the engine once the run has ended.
std::atomic<bool>& EnteredFlag() {
    static std::atomic<bool> entered{false};
    return entered;
}

} // namespace

void FrameLoopEntry::MarkEntered() noexcept { EnteredFlag().store(true); }

bool FrameLoopEntry::Entered() noexcept { return EnteredFlag().load(); }

void FrameLoopEntry::Forget() noexcept { EnteredFlag().store(false); }

} // namespace Veltor
