#pragma once

// The states of ground and guard squads. Ground squads rate the enemies
// around their target, advance on it together, attack what comes close,
// give up when nothing has moved for a while and flee home when the fuzzy
// decision turns against them. Guard squads chase an enemy near their
// leader while it stays in sight. Both lead with a most restricted mover
// near the middle of the group, so the squad goes where its slowest kind
// can follow. The states are tiny and share this base, so they live here.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadState.h"
#include "Veltor.Mods.Common/AI/Squads/EntityOffsetPair.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class GroundSquadState : public BotSquadState {
public:
    // Frames without the leader changing cell and without a new target
    // after which an advance or attack gives up.
    static constexpr int32_t ProgressFrames = 64;

    // The cached leader while it is a member; otherwise a new one.
    SimEntity& Leader(BotSquad& squad);
    // Among the members whose ground movement class allows the fewest kinds
    // of terrain (all members when none moves on the ground), the one
    // nearest their average centre; the first in member order among equals.
    // InvalidOperationError for a squad without members.
    static SimEntity& ChooseLeader(const BotSquad& squad);
    // Flee when the fuzzy decision says the members cannot take on the
    // enemies around them.
    bool ShouldFlee(BotSquad& squad) override;
    // The closest enemy of the world to a freshly chosen leader.
    EntityOffsetPair FindClosestEnemy(BotSquad& squad);
    std::vector<EntityOffsetPair> FilterEnemies(BotSquad& squad, std::span<SimEntity* const> entities);

    void Enter(BotSquad&) override {}
    void Leave(BotSquad&) override {}

protected:
    // Keeps the target when it is still valid for the leader, else aims at
    // the closest enemy; whether the squad has a target afterwards.
    bool Retarget(BotSquad& squad);

private:
    std::shared_ptr<SimEntity> leader_;
};

// Watches an advance or attack: the leader's cell and the target entity
// must change within ProgressFrames frames.
class ProgressingSquadState : public GroundSquadState {
protected:
    // Records progress; changes to ground idle and answers false when there
    // has been none for too long.
    bool CheckProgress(BotSquad& squad);

private:
    std::shared_ptr<SimEntity> lastTargetEntity_;
    int32_t progressFrame_ = 0;
    std::optional<PackedCell> lastLeaderCell_;
};

class GroundSquadIdleState final : public GroundSquadState {
public:
    void Tick(BotSquad& squad) override;
};

class GroundSquadAdvanceState final : public ProgressingSquadState {
public:
    void Tick(BotSquad& squad) override;
};

class GroundSquadAttackState final : public ProgressingSquadState {
public:
    void Tick(BotSquad& squad) override;
};

// One retreat order for every member; leaving gives the members back to
// the squad manager.
class GroundSquadFleeState final : public GroundSquadState {
public:
    void Tick(BotSquad& squad) override;
    void Leave(BotSquad& squad) override;
};

class GuardSquadIdleState final : public GroundSquadState {
public:
    void Tick(BotSquad& squad) override;
};

class GuardSquadAttackState final : public GroundSquadState {
public:
    static constexpr int32_t InitialGiveUpCountdown = 4;
    int32_t GiveUpCountdown() const noexcept { return giveUpCountdown_; }
    void Tick(BotSquad& squad) override;

private:
    int32_t giveUpCountdown_ = InitialGiveUpCountdown;
};

class GuardSquadFleeState final : public GroundSquadState {
public:
    void Tick(BotSquad& squad) override;
    void Leave(BotSquad& squad) override;
};

} // namespace Veltor::Common
