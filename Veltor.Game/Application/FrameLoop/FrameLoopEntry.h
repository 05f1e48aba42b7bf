#pragma once

// Whether the process's frame loop has begun its passes in the current run,
// that is whether the engine got through its start-up: what ends the run
// afterwards is a failure of a running engine, not of its start. The
// application layer forgets it before each start.

namespace Veltor {

class FrameLoopEntry {
public:
    FrameLoopEntry() = delete;

    static void MarkEntered() noexcept;
    static bool Entered() noexcept;
    static void Forget() noexcept;
};

} // namespace Veltor
