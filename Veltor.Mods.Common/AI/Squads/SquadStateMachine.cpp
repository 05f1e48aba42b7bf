/*
 * Runs one squad's current state and swaps it for another, keeping replaced states alive while
 * calls into them may still be on the stack. Update and ChangeState both open a CallScope, whose
 * depth count decides when retired states are destroyed. Starting states come from factories in
 * one process-wide table behind a lock, which MakeInitialState reads after mapping the squad kind
 * to a slot.
 */
#include "Veltor.Mods.Common/AI/Squads/SquadStateMachine.h"

#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Squads/SquadState.h"

#include <fmt/format.h>

#include <array>
#include <mutex>
#include <utility>

namespace Veltor::Common {

namespace {

struct IdleFactories {
    std::mutex Lock;
    // Indexed by the numeric value of IdleState, so the size has to match its three enumerators;
    // at() throws for an index past the end.
    std::array<SquadStateMachine::StateFactory, 3> Factories;
};

IdleFactories& Registered() {
    static IdleFactories factories;
    return factories;
}

} // namespace

class SquadStateMachine::CallScope {
public:
    explicit CallScope(SquadStateMachine& machine) : machine_(machine) { ++machine_.depth_; }
    ~CallScope() {
        // The retired states go only once no state call is left on the stack.
        if (--machine_.depth_ == 0) machine_.retired_.clear();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    SquadStateMachine& machine_;
};

SquadStateMachine::SquadStateMachine() = default;
SquadStateMachine::~SquadStateMachine() = default;

void SquadStateMachine::Update(BotSquad& squad) {
    if (current_ == nullptr) return;
    CallScope scope(*this);
    current_->Tick(squad);
}

void SquadStateMachine::ChangeState(BotSquad& squad, std::unique_ptr<SquadState> state) {
    if (state == nullptr) throw ArgumentNullError("state");
    // A Tick that changes state runs at depth 1 and this scope raises it to 2. On return the depth
    // is 1 again, so the old state stays in the retired list until Update's own scope brings it to
    // 0.
    CallScope scope(*this);
    if (current_ != nullptr) current_->Leave(squad);
    if (current_ != nullptr) retired_.push_back(std::move(current_));
    current_ = std::move(state);
    current_->Enter(squad);
}

std::optional<SquadStateMachine::IdleState> SquadStateMachine::IdleStateOf(SquadKind kind) noexcept {
    switch (kind) {
    case SquadKind::MainAttack:
    case SquadKind::Raid:
    case SquadKind::ListedGround: return IdleState::Ground;
    case SquadKind::Air: return IdleState::Air;
    case SquadKind::Guard: return IdleState::Guard;
    }
    return std::nullopt;
}

void SquadStateMachine::SetIdleStateFactory(IdleState state, StateFactory factory) {
    IdleFactories& all = Registered();
    std::lock_guard lock(all.Lock);
    all.Factories.at(static_cast<size_t>(state)) = std::move(factory);
}

std::unique_ptr<SquadState> SquadStateMachine::MakeInitialState(SquadKind kind) {
    const std::optional<IdleState> idle = IdleStateOf(kind);
    if (!idle) return nullptr;
    StateFactory factory;
    {
        IdleFactories& all = Registered();
        std::lock_guard lock(all.Lock);
        // Copied out so that the factory runs after the lock is released: the mutex is not
        // recursive, and a factory that registered another one while it was held would block on
        // itself.
        factory = all.Factories.at(static_cast<size_t>(*idle));
    }
    if (!factory)
        throw InvalidOperationError(fmt::format("No idle state is registered for squads of kind {}",
                                                TypedObjectSaver::FormatValueAsText(kind)));
    std::unique_ptr<SquadState> state = factory();
    if (state == nullptr)
        throw InvalidOperationError(fmt::format("The idle state factory for squads of kind {} made no state",
                                                TypedObjectSaver::FormatValueAsText(kind)));
    return state;
}

} // namespace Veltor::Common
