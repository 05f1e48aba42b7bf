#pragma once

// A request the interface raises for the engine, which the engine reads
// and clears where it acts on it. Any thread may raise or read it.

namespace Veltor {

class EngineRequestFlag {
public:
    static void Raise() noexcept;
    static bool IsRaised() noexcept;
    // True when the flag was raised; it is clear afterwards.
    static bool Take() noexcept;
};

} // namespace Veltor
