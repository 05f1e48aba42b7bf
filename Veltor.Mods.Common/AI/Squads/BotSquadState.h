#pragma once

// The base of every squad state: the decisions all squads share (when to
// flee, where to retreat, whether a member can hit the target) and the
// member tests on actions and ammunition. Orders go out through the squad's
// bot, one new record per order, never queued behind what a member does.
//
// States that order members or change state walk a copy of the members
// (BotSquad::MemberList): a flee state's Leave empties the squad.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/AI/Squads/SquadState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AmmoPool;
class BotSquad;
class ReloadAtHost;

class BotSquadState : public SquadState {
public:
    using FleeTest = std::function<bool(std::span<SimEntity* const> enemies)>;

    // The radii of the squad settings are in cells of this many world units.
    static constexpr int32_t CellSize = 1024;
    static int32_t CellsToWorld(int32_t cells) noexcept;

    // False without members, or when one of the participant's own
    // structures is within the danger radius of the squad's centre (a squad
    // by its base holds its ground); otherwise the flee test's answer over
    // the armed valid enemies within that radius, false when there are none.
    bool ShouldFleeWith(BotSquad& squad, const FleeTest& fleeTest);
    virtual bool ShouldFlee(BotSquad& squad) = 0;

    // The cell of one of the participant's structures drawn at random; the
    // manager's random base cell when it has none (drawn first, always).
    static PackedCell ChooseTargetCell(BotSquad& squad);
    // Sends every member to one retreat cell.
    static void IssueCommandToCell(BotSquad& squad);
    // Whether one of the member's enabled weapons may aim at the target's
    // enabled target types.
    static bool CanAttackTarget(const SimEntity& member, const SimEntity* target);
    // The current action, or the one after it, is an attack.
    static bool IsEntityBusyWithEither(const SimEntity& entity);
    // The current action's chain, children included, holds a docking or a
    // resupply.
    static bool IsEntityBusyWithChild(const SimEntity& entity);

    // The pool tests answer true for no pools.
    static bool AllEntriesAtConfiguredLimit(std::span<AmmoPool* const> pools);
    static bool AllEntriesPositive(std::span<AmmoPool* const> pools);
    // True without a resupply component, else when the component names
    // every one of the pools among those it refills.
    static bool AllEntriesNamedIn(std::span<AmmoPool* const> pools, const ReloadAtHost* resupply);
    static std::vector<AmmoPool*> PoolsOf(const SimEntity& entity);

    // Whether the entity's descriptor marks it as a structure.
    static bool IsStructure(const SimEntity& entity);
    // The world's entities within the radius (in cells) of the position.
    static std::vector<SimEntity*> EntitiesNear(const BotSquad& squad, Int3Position centre, int32_t cells);

    // Queues one order through the squad's bot.
    static void Order(BotSquad& squad, std::string_view name, std::shared_ptr<SimEntity> subject,
                      CommandTarget target = CommandTarget::None);
    // An attack-move order with no subject for the members given.
    static void OrderAttackMove(BotSquad& squad, const CommandTarget& target,
                                std::vector<std::shared_ptr<SimEntity>> members);
};

} // namespace Veltor::Common
