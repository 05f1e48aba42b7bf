#pragma once

// The states of air squads: idle aircraft look for an enemy in a square
// where they outnumber the anti-air threats twice over, attack it, go home
// to rearm when a pool runs dry, and retreat when the threats outnumber
// them. The three states are tiny and share everything, so they live here.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadState.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AirSquadState : public BotSquadState {
public:
    struct SafeAnswer {
        bool Safe = false;
        SimEntity* Enemy = nullptr;
    };
    struct SafeCell {
        std::optional<PackedCell> Cell;
        SimEntity* Enemy = nullptr;
    };

    // Each enabled, unpaused attack component of an entity that can hit the
    // air target types counts once; aircraft do not count (they are no
    // threat to each other).
    static int32_t CountAirThreats(const BotSquad& squad, std::span<SimEntity* const> entities);
    // Safe without valid enemies within the danger radius, or when the
    // members outnumber twice the threats among them; a safe answer with
    // enemies names one drawn at random.
    static SafeAnswer IsSafeNear(BotSquad& squad, Int3Position position);
    // Tries the middles of the map's squares of the danger radius in random
    // order and answers the first safe one (that found an enemy, when one is
    // needed); nothing when none qualifies.
    static SafeCell FindSafeCell(BotSquad& squad, bool needEnemy);

    bool ShouldFlee(BotSquad& squad) override;
    void Enter(BotSquad&) override {}
    void Leave(BotSquad&) override {}
};

class AirSquadIdleState final : public AirSquadState {
public:
    void Tick(BotSquad& squad) override;
};

class AirSquadAttackState final : public AirSquadState {
public:
    void Tick(BotSquad& squad) override;
};

class AirSquadFleeState final : public AirSquadState {
public:
    void Tick(BotSquad& squad) override;
};

} // namespace Veltor::Common
