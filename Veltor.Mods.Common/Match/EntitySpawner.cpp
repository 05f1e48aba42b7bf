/*
 * Spawns entities at randomly chosen points, driven by Tick and two countdowns: one for the delay
 * after enabling, one for the interval between spawns. The configuration is checked when the rules
 * load, the match option is read when the entity is created, and the owner's name is checked when
 * the world has loaded. A tick only chooses points and queues the work; the entities are made by
 * tasks at the end of the frame. Changing the number or order of random draws changes what every
 * later user of the shared generator gets.
 */
#include "Veltor.Mods.Common/Match/EntitySpawner.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Match/SpawnPointSource.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOption.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {

// Config ----------------------------------------------------------------

void EntitySpawnerConfig::Validate() const {
    // The size is checked first because the next test reads the elements by index.
    if (SpawnInterval.empty() || SpawnInterval.size() > 2)
        throw ContentError(fmt::format("The entity spawner's SpawnInterval holds {} values; it takes one or two.",
                                       SpawnInterval.size()));
    // Equal values are refused too: the second is exclusive, so 5, 5 would hold no value, while 5,
    // 6 yields just 5.
    if (SpawnInterval.size() == 2 && SpawnInterval[0] >= SpawnInterval[1])
        throw ContentError(fmt::format("The entity spawner's SpawnInterval {}, {} does not ascend.", SpawnInterval[0],
                                       SpawnInterval[1]));
    for (int32_t value : SpawnInterval)
        if (value < 0) throw ContentError(fmt::format("The entity spawner's SpawnInterval holds {}, below 0.", value));
    // A Maximum below 1 turns spawning off, so an empty type list is accepted then.
    if (EntityTypes.empty() && Maximum >= 1) throw ContentError("The entity spawner has no EntityTypes to spawn.");
}

void EntitySpawnerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // Failing here, as the rules load, means a spawner that can spawn has at least one type to
    // draw from later.
    Validate();
}

std::unique_ptr<Object> EntitySpawnerConfig::Create(EntityInitContext&) const {
    return std::make_unique<EntitySpawner>(this);
}

const TypeInfo& EntitySpawnerConfig::StaticType() {
    using C = EntitySpawnerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("EntitySpawnerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SpawnInterval", &C::SpawnInterval)
                                      .Field("EntityTypes", &C::EntityTypes)
                                      .Field("Owner", &C::Owner)
                                      .Field("SpawnPointKinds", &C::SpawnPointKinds)
                                      .Field("Minimum", &C::Minimum)
                                      .Field("Maximum", &C::Maximum)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Creatable();
    return info;
}

// Spawner ---------------------------------------------------------------

EntitySpawner::EntitySpawner(const EntitySpawnerConfig* config) : ConditionalComponentOf(config) {}

void EntitySpawner::OnCreated(SimEntity& entity) {
    const MatchOption* option = entity.GetOrDefault<MatchOption>();
    if (option == nullptr)
        throw InvalidOperationError(
            fmt::format("The entity spawner of {} needs a match option on the same entity.", entity.ToString()));
    // The match's value, whichever of the two components is told first.
    matchOptionEnabled_ = SwitchOf(entity.World(), MatchOptionConfig::OptionId, option->Config().Enabled);
    ConditionalComponentOf::OnCreated(entity);
}

// A zero interval countdown lets the first tick past the delay spawn. The present count is not
// reset, so entities spawned before a disabling still count toward Minimum and Maximum.
void EntitySpawner::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    spawnCountdown_ = 0;
    delayCountdown_ = Config().InitialDelay;
}

void EntitySpawner::WorldLoaded(SimulationWorld& world) {
    // A spawner that can never spawn may name an owner who is not in the match.
    if (Config().Maximum >= 1 && FindOwner(world) == nullptr)
        throw ContentError(
            fmt::format("The entity spawner's Owner '{}' names no participant of the match.", Config().Owner));
}

ParticipantObject* EntitySpawner::FindOwner(const SimulationWorld& world) const {
    for (ParticipantObject* participant : world.Participants())
        if (participant->DisplayName() == Config().Owner) return participant;
    return nullptr;
}

void EntitySpawner::Tick(SimEntity& entity) {
    if (IsDisabled() || !matchOptionEnabled_) return;
    // With InitialDelay 3 the first two ticks return here and the third goes on. Delays of 0 and 1
    // both let the first tick through.
    if (--delayCountdown_ > 0) return;
    const EntitySpawnerConfig& config = Config();
    // Returning before the next line holds the interval countdown still while the population is
    // full; it resumes once DecreasePresent makes room.
    if (config.Maximum < 1 || present_ >= config.Maximum) return;
    // The countdown is lowered first, even when too few are present. Below Minimum the interval is
    // ignored; otherwise the spawn waits until the countdown reaches 0.
    if (--spawnCountdown_ > 0 && present_ >= config.Minimum) return;

    SimulationWorld& world = entity.World();
    SimEntity* point = ChooseSpawnPoint(world);
    // The countdown has not been renewed yet, so without a usable point the choice is tried again
    // on the next tick.
    if (point == nullptr) return;
    spawnCountdown_ = PickFromIntRange(&world.SharedRandom(), config.SpawnInterval);
    // With Minimum 3 and none present, the loop spawns three times and draws a point four times,
    // the last one unused.
    do {
        SpawnAt(*point);
        // This choice serves the next spawn; the one after the last is dropped.
        point = ChooseSpawnPoint(world);
    } while (present_ < config.Minimum && point != nullptr);
}

// A point qualifies if it shares at least one kind with the configuration. With a wanted, points
// listing a and b, or nothing, qualify, and one listing only c does not.
SimEntity* EntitySpawner::ChooseSpawnPoint(SimulationWorld& world) const {
    const std::set<std::string>& wanted = Config().SpawnPointKinds;
    std::vector<SimEntity*> points;
    for (const auto& [entity, point] : world.Components().All<SpawnPointSource>()) {
        if (!point->SpawnPointEnabled()) continue;
        const std::set<std::string>& kinds = point->SpawnPointKinds();
        const bool matches = kinds.empty() || std::any_of(kinds.begin(), kinds.end(), [&](const std::string& kind) {
                                 return wanted.contains(kind);
                             });
        if (matches) points.push_back(entity);
    }
    // No number is drawn from the shared generator when no point qualifies.
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(world.SharedRandom().Next(static_cast<int32_t>(points.size())))];
}

void EntitySpawner::SpawnAt(SimEntity& point) {
    SimulationWorld& world = point.World();
    // The task holds shared ownership of the point, so the object still exists when its location
    // is read at the end of the frame. The spawner itself is held only by a plain pointer.
    world.AddFrameEndTask([this, at = point.shared_from_this()](SimulationWorld& w) {
        const std::vector<std::string>& types = Config().EntityTypes;
        const int32_t pick = w.SharedRandom().Next(static_cast<int32_t>(types.size()));
        const std::string& type = types[static_cast<std::size_t>(pick)];
        ParticipantObject* owner = FindOwner(w);
        if (owner == nullptr)
            throw KeyNotFoundError(
                fmt::format("The entity spawner's Owner '{}' names no participant of the match.", Config().Owner));
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<LocationInit>(at->Location()));
        w.CreateEntity(true, type, inits);
    });
    // Counted when queued, not when made; otherwise the loop in Tick would not see its own spawns
    // and would not reach Minimum.
    ++present_;
}

const TypeInfo& EntitySpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntitySpawner>("EntitySpawner")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
