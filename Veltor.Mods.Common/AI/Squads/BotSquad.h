#pragma once

// A squad of a computer participant: a set of its entities with a kind, a
// target and a state machine whose current state decides, tick by tick,
// what the members do. The squad manager creates squads, fills them, ticks
// them and saves and restores them; the states act on the squad through the
// operations here and issue the members' commands through the squad's bot.
//
// The target is always derived from the target entity by SetTarget: no
// entity means no target, a zero offset an entity target, any other offset
// a terrain target at the entity's centre plus the offset (which does not
// follow the entity).
//
// Members keep the order they joined in. Code that may change the members
// while it walks them (a state's Leave can release them all) walks a copy:
// MemberList.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/AI/Squads/EntityOffsetPair.h"
#include "Veltor.Mods.Common/AI/Squads/SquadKind.h"
#include "Veltor.Mods.Common/AI/Squads/SquadStateMachine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class MtRandom;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class BotController;
class BotSquadManager;

class BotSquad {
public:
    using MemberSet = OrderedMap<const SimEntity*, std::shared_ptr<SimEntity>>;

    // The saved form's node value (ignored on reading) and its keys.
    static constexpr std::string_view SavedValue = "BotSquad";
    static constexpr std::string_view KindKey = "Kind";
    static constexpr std::string_view MembersKey = "Members";
    static constexpr std::string_view TargetEntityKey = "TargetEntity";
    static constexpr std::string_view TargetOffsetKey = "TargetOffset";

    // The world is that of the bot participant's own entity (the bot must be
    // active); the target is set as SetTarget sets it, then the kind's idle
    // state is entered (see SquadStateMachine::MakeInitialState).
    BotSquad(BotController& bot, BotSquadManager& manager, SquadKind kind, const EntityOffsetPair& target);
    ~BotSquad();
    BotSquad(const BotSquad&) = delete;
    BotSquad& operator=(const BotSquad&) = delete;

    BotController& Bot() const noexcept { return *bot_; }
    BotSquadManager& Manager() const noexcept { return *manager_; }
    SimulationWorld& World() const noexcept { return *world_; }
    // The world's clock-seeded generator: every draw of the squad and its
    // states comes from it. Looked up on each call, as reseeding the world
    // replaces the generator.
    MtRandom& Random() const noexcept;
    SquadStateMachine& StateMachine() noexcept { return stateMachine_; }
    SquadKind Kind() const noexcept { return kind_; }
    const CommandTarget& Target() const noexcept { return target_; }
    const std::shared_ptr<SimEntity>& TargetEntity() const noexcept { return targetEntity_; }

    const MemberSet& Members() const noexcept { return members_; }
    int32_t MemberCount() const noexcept { return static_cast<int32_t>(members_.Count()); }
    bool HasMember(const SimEntity& entity) const { return members_.Contains(&entity); }
    // A copy of the members in joining order, safe to walk while they change.
    std::vector<std::shared_ptr<SimEntity>> MemberList() const;
    // Adds the entity at the end (nothing when it is a member already).
    void AddMember(SimEntity& entity);
    // Whether the entity was a member.
    bool RemoveMember(const SimEntity& entity);
    void ClearMembers() noexcept { members_.Clear(); }

    // Updates the state machine when the squad has at least one member.
    void TickIfMembers();

    void SetTarget(const EntityOffsetPair& pair);
    // Whether the squad may keep its target: there is a target entity, it is
    // in the world and alive, some member may act on the target, its kind is
    // not one the AI never attacks, and the targeting filter, asked about
    // that entity for the reference unit, still yields an approach. The
    // filter's first answer (or none) becomes the new target, so a valid
    // target is re-aimed every time and a filtered-out one is cleared; the
    // earlier failures keep the target as it is.
    bool IsTargetValid(SimEntity& reference);
    // Whether the bot's participant can see the target entity; false without one.
    bool TargetIsVisible() const;
    // The average of the members' centres. InvalidOperationError for a squad
    // without members.
    Int3Position CenterPosition() const;
    // The member whose centre is nearest CenterPosition (the first one that
    // joined among equals). InvalidOperationError for a squad without members.
    SimEntity& MemberNearestCenter() const;

    // The saved form: the kind, the member IDs and, while the target reads
    // as some target, the target entity's ID and the target's offset from
    // that entity's centre.
    TextNode Serialize() const;
    // A squad of the saved kind (Raid without one) with the saved target
    // (only when both target entries are there; the entity looked up in the
    // manager's world) and the saved members that are still in that world.
    // IDs that name no entity, or one without a position (the world's or a
    // participant's own entity), are passed over.
    // The state machine starts afresh in the kind's idle state. Every value
    // is parsed before the squad is made: one that does not parse raises
    // the data tree's parse error (ContentError, or FormatError for a piece
    // of a list) naming its key, and no squad is made.
    static std::unique_ptr<BotSquad> Deserialize(BotController& bot, BotSquadManager& manager, const TextNode& node);

private:
    MemberSet members_;
    BotController* bot_;
    SimulationWorld* world_;
    BotSquadManager* manager_;
    SquadStateMachine stateMachine_;
    CommandTarget target_;
    std::shared_ptr<SimEntity> targetEntity_;
    SquadKind kind_;
};

} // namespace Veltor::Common
