#pragma once

// The state machine of one squad: at most one current state, ticked on each
// update. ChangeState tells the leaving state first, so that whatever its
// Leave does to the squad happens before the new state's Enter.
//
// States usually change from inside a state's own Tick (or Enter or Leave).
// A state replaced while one of its calls is still running is kept until
// the outermost call of the machine returns, so no state is destroyed
// under its own feet.
//
// The idle state each kind of squad starts in is made by a factory that
// the squad states register once at start-up (SetIdleStateFactory).

#include "Veltor.Mods.Common/AI/Squads/SquadKind.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class BotSquad;
class SquadState;

class SquadStateMachine {
public:
    // The three idle states squads start in.
    enum class IdleState { Ground, Air, Guard };
    using StateFactory = std::function<std::unique_ptr<SquadState>()>;

    SquadStateMachine();
    ~SquadStateMachine();
    SquadStateMachine(const SquadStateMachine&) = delete;
    SquadStateMachine& operator=(const SquadStateMachine&) = delete;

    SquadState* Current() const noexcept { return current_.get(); }

    // Ticks the current state; nothing without one.
    void Update(BotSquad& squad);
    // Leave on the current state (when there is one), then the new state
    // becomes current and is entered. ArgumentNullError for a null state.
    void ChangeState(BotSquad& squad, std::unique_ptr<SquadState> state);

    // MainAttack, Raid and ListedGround start ground idle, Air air idle,
    // Guard guard idle; any other value has no initial state.
    static std::optional<IdleState> IdleStateOf(SquadKind kind) noexcept;
    // Registers (or, with an empty factory, removes) the factory of an idle
    // state; the last registration wins.
    static void SetIdleStateFactory(IdleState state, StateFactory factory);
    // A new initial state for the kind; null for a kind without one.
    // InvalidOperationError when the kind's idle state has no factory: a
    // squad of that kind could never act.
    static std::unique_ptr<SquadState> MakeInitialState(SquadKind kind);

private:
    // Counts the machine's calls into states that are still running.
    class CallScope;

    std::unique_ptr<SquadState> current_;
    std::vector<std::unique_ptr<SquadState>> retired_;
    int depth_ = 0;
};

} // namespace Veltor::Common
