#pragma once

// The two process-wide switches of the second game's interface. With the
// assisted controls on, a group button on an empty group stores the
// selection into it (see SelectionBarLogic) and the secondary-mode button
// shows; the secondary mode is what that button switches. Both are the
// user's for this run of the program, not game state. Game thread only.

namespace Veltor::Yarv2 {

class InterfaceSwitches {
public:
    InterfaceSwitches() = delete;

    static bool AssistMode() noexcept;
    static void SetAssistMode(bool on) noexcept;
    static bool SecondaryMode() noexcept;
    static void SetSecondaryMode(bool on) noexcept;
};

} // namespace Veltor::Yarv2
