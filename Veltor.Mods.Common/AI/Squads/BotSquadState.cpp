/*
 * Answers the questions squad states share and sends out their orders. The functions keep nothing
 * between calls: each reads the squad, its manager and its world afresh. A state typically passes
 * its own flee test to ShouldFleeWith, which gathers the enemies to judge, and retreats through
 * IssueCommandToCell, which picks one cell for the whole squad. Single and group orders alike end
 * as command records in the queue of the squad's bot.
 */
#include "Veltor.Mods.Common/AI/Squads/BotSquadState.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadManager.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetAction.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

namespace {

// A null action gives false, since a dynamic_cast of null is null; IsEntityBusyWithEither relies
// on this when no action follows the current one.
bool IsAttackAction(const EntityAction* action) {
    return dynamic_cast<const AttackTargetAction*>(action) != nullptr ||
           dynamic_cast<const AttackApproachAction*>(action) != nullptr;
}

template <class T>
bool ChainHolds(EntityAction& current) {
    for ([[maybe_unused]] T* action : current.ActionsOfType<T>()) return true;
    return false;
}

} // namespace

int32_t BotSquadState::CellsToWorld(int32_t cells) noexcept {
    // Multiplied in 64 bits and then clamped, so a huge radius saturates instead of overflowing:
    // 10 cells give 10240, while 3000000 cells would give 3072000000 and are held at 2147483647.
    const int64_t length = int64_t{cells} * CellSize;
    return static_cast<int32_t>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX));
}

bool BotSquadState::IsStructure(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    return descriptor != nullptr && descriptor->HasConfig<StructureConfig>();
}

std::vector<SimEntity*> BotSquadState::EntitiesNear(const BotSquad& squad, Int3Position centre, int32_t cells) {
    return squad.World().FindEntitiesInCircle(centre, CellsToWorld(cells));
}

// The order of the tests matters: CenterPosition throws for an empty squad, so the member count
// comes first, and one of the participant's own structures nearby settles the answer before any
// enemy is looked at. An ally's structure does not count, as the owner must be the participant
// itself.
bool BotSquadState::ShouldFleeWith(BotSquad& squad, const FleeTest& fleeTest) {
    if (squad.MemberCount() < 1) return false;
    BotSquadManager& manager = squad.Manager();
    const std::vector<SimEntity*> near =
        EntitiesNear(squad, squad.CenterPosition(), manager.SquadConfig().DangerScanRadius);
    const ParticipantObject* own = &squad.Bot().Participant();
    for (const SimEntity* entity : near)
        if (entity->Owner() == own && IsStructure(*entity)) return false;
    std::vector<SimEntity*> enemies;
    for (SimEntity* entity : near) {
        if (!AiTargeting::IsValidEnemyTarget(manager.TargetingContext(), entity)) continue;
        // Enemies without an attack component in their descriptor are left out, so a squad near
        // only unarmed enemies does not flee.
        const EntityDescriptor* descriptor = entity->Descriptor();
        if (descriptor != nullptr && descriptor->HasConfig<AttackComponentConfig>()) enemies.push_back(entity);
    }
    // Flee tests can therefore count on at least one enemy in the span.
    if (enemies.empty()) return false;
    return fleeTest(enemies);
}

PackedCell BotSquadState::ChooseTargetCell(BotSquad& squad) {
    // Drawn even when a structure will be chosen below. Moving it behind the empty check would
    // change how many random draws a retreat makes.
    const PackedCell fallback = squad.Manager().RandomBaseCell();
    const ParticipantObject* own = &squad.Bot().Participant();
    std::vector<SimEntity*> structures;
    for (const auto& [id, entity] : squad.World().EntitiesById())
        if (entity->InWorld() && entity->Owner() == own && IsStructure(*entity)) structures.push_back(entity.get());
    if (structures.empty()) return fallback;
    // The list is not empty here, and the draw serves directly as an index: with three structures
    // it is 0, 1 or 2.
    const int32_t pick = squad.Random().Next(static_cast<int32_t>(structures.size()));
    return structures[static_cast<size_t>(pick)]->Location();
}

void BotSquadState::IssueCommandToCell(BotSquad& squad) {
    // Chosen once, before the loop; choosing inside it would scatter the members over different
    // cells.
    const PackedCell cell = ChooseTargetCell(squad);
    const GridMap* map = squad.World().Map();
    if (map == nullptr) throw NullReferenceError("the squad's world has no map");
    for (const std::shared_ptr<SimEntity>& member : squad.MemberList())
        Order(squad, CommandNames::Move, member, CommandTarget::Cell(*map, cell, 0));
}

// Compares target types only, not range or ammunition, so a member that is out of rounds can still
// get true.
bool BotSquadState::CanAttackTarget(const SimEntity& member, const SimEntity* target) {
    const EntityDescriptor* descriptor = member.Descriptor();
    if (descriptor == nullptr || !descriptor->HasConfig<AttackComponentConfig>()) return false;
    if (target == nullptr) return false;
    const TargetTypeSet types = target->CollectFromEnabledComponents();
    // A target whose enabled components offer no target types cannot be aimed at for now, whatever
    // the weapons are.
    if (types.IsEmpty()) return false;
    for (const WeaponMount& weapon : member.All<WeaponMount>())
        if (!weapon.IsDisabled() && weapon.Definition().IsValidAgainst(types)) return true;
    return false;
}

bool BotSquadState::IsEntityBusyWithEither(const SimEntity& entity) {
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current == nullptr) return false;
    // Looks one action ahead and no further: a move followed by an attack counts as busy, an
    // attack in third place does not.
    return IsAttackAction(current.get()) || IsAttackAction(current->NextAction().get());
}

bool BotSquadState::IsEntityBusyWithChild(const SimEntity& entity) {
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current == nullptr) return false;
    return ChainHolds<DockAtEntityAction>(*current) || ChainHolds<ResupplyAtHostAction>(*current);
}

bool BotSquadState::AllEntriesAtConfiguredLimit(std::span<AmmoPool* const> pools) {
    // One pool short of its limit is enough for false: 5 of 5 rounds and 3 of 4 fail the test.
    return std::ranges::all_of(pools, [](const AmmoPool* pool) { return pool->IsFull(); });
}

bool BotSquadState::AllEntriesPositive(std::span<AmmoPool* const> pools) {
    // A single dry pool makes this false, even when the others are full.
    return std::ranges::all_of(pools, [](const AmmoPool* pool) { return pool->RoundsLeft() > 0; });
}

// Pool names must match exactly: for pools "a" and "b" with only "a" named, the answer is false. A
// null component gives true, so a caller cannot read true as proof that the entity can reload at a
// host.
bool BotSquadState::AllEntriesNamedIn(std::span<AmmoPool* const> pools, const ReloadAtHost* resupply) {
    if (resupply == nullptr) return true;
    const std::vector<std::string>& named = resupply->Config().Pools;
    return std::ranges::all_of(pools, [&named](const AmmoPool* pool) {
        return std::ranges::find(named, pool->Config().PoolName) != named.end();
    });
}

// The pointers are borrowed from the entity's components; use them while the entity lives and do
// not store them.
std::vector<AmmoPool*> BotSquadState::PoolsOf(const SimEntity& entity) {
    std::vector<AmmoPool*> pools;
    for (AmmoPool& pool : entity.All<AmmoPool>()) pools.push_back(&pool);
    return pools;
}

void BotSquadState::Order(BotSquad& squad, std::string_view name, std::shared_ptr<SimEntity> subject,
                          CommandTarget target) {
    squad.Bot().QueueCommand(
        CommandRecord::CreateWithTarget(std::string(name), std::move(subject), std::move(target), false));
}

// The list is taken by value and moved into a shared constant vector, so later changes to the
// squad's members do not alter an order already queued. An empty list still queues a command.
void BotSquadState::OrderAttackMove(BotSquad& squad, const CommandTarget& target,
                                    std::vector<std::shared_ptr<SimEntity>> members) {
    // The members are the command's subject group: the dispatcher hands
    // each of them its own copy, as with the other modules' group orders.
    auto group = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(std::move(members));
    squad.Bot().QueueCommand(CommandRecord::CreateWithTarget(std::string(CommandNames::MoveAndEngage), nullptr, target,
                                                             false, nullptr, group));
}

} // namespace Veltor::Common
