#pragma once

// One state of a squad's state machine. The machine calls Enter when the
// state becomes current, Tick once per update while it is current, and
// Leave when another state replaces it. A state object serves one squad;
// a state may change to another from its own Tick (the machine keeps it
// alive until that Tick returns).

namespace Veltor::Common {

class BotSquad;

class SquadState {
public:
    virtual ~SquadState() = default;
    virtual void Enter(BotSquad& squad) = 0;
    virtual void Tick(BotSquad& squad) = 0;
    virtual void Leave(BotSquad& squad) = 0;
};

} // namespace Veltor::Common
