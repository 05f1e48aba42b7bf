/*
 * Turns a qualifying death into a new entity in two steps linked by killerOwner_. OnCreated
 * settles the faction and the match-option switch; OnKilled applies the filters and stores the
 * killer's owner; OnRemoved, reached through Disposing, does nothing while that pointer is null.
 * Otherwise it collects the creation values, lets RemainsOwner pick the owner, gives the entity's
 * other components their say and queues the creation for the end of the frame. OnKilled must
 * therefore run before the disposal.
 */
#include "Veltor.Mods.Common/Spawners/RemainsSpawnComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/EffectiveOwnerInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOption.h"
#include "Veltor.Mods.Common/Spawners/ChanceSpawnComponent.h"
#include "Veltor.Mods.Common/Spawners/RemainsSpawnInterfaces.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

constexpr int32_t LostOutcome = 2;

// A null participant counts as not lost, so a caller may dereference its pointer after a true
// result.
bool HasLost(const ParticipantObject* participant) {
    return participant != nullptr && participant->Outcome() == LostOutcome;
}

} // namespace

void RemainsSpawnComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Lower-cased before the lookup, so that the check and the later CreateEntity use one
    // spelling.
    SpawnName = AsciiLowerCase(SpawnName);
    if (!rules.Descriptors().ContainsKey(SpawnName))
        throw ContentError(fmt::format("The remains' SpawnName '{}' names no entity type.", SpawnName));
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> RemainsSpawnComponentConfig::Create(EntityInitContext& context) const {
    // Without a FactionInit the component gets an empty string, which OnCreated replaces with the
    // owner's faction.
    const FactionInit* faction = context.Inits().Get<FactionInit>();
    return std::make_unique<RemainsSpawnComponent>(*this, faction != nullptr ? faction->Value() : std::string());
}

const TypeInfo& RemainsSpawnComponentConfig::StaticType() {
    using C = RemainsSpawnComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("RemainsSpawnComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SpawnName", &C::SpawnName, FieldOptions::RequiredField())
                                      .Field("NamedOwner", &C::NamedOwner)
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Field("Chance", &C::Chance)
                                      .Field("OwnerRule", &C::OwnerRule)
                                      .Field("OwnOwnerAsEffective", &C::OwnOwnerAsEffective)
                                      .Field("NoBuildUp", &C::NoBuildUp)
                                      .Field("RequiresMatchOption", &C::RequiresMatchOption)
                                      .Field("Offset", &C::Offset)
                                      .Field("SpawnAfterLoss", &C::SpawnAfterLoss)
                                      .Creatable();
    return info;
}

RemainsSpawnComponent::RemainsSpawnComponent(const RemainsSpawnComponentConfig& config, std::string faction)
    : ConditionalComponentOf<RemainsSpawnComponentConfig>(&config), faction_(std::move(faction)) {}

void RemainsSpawnComponent::OnCreated(SimEntity& entity) {
    // The faction is fixed here, so a later change of owner does not alter the one the remains
    // receive.
    if (faction_.empty() && entity.Owner() != nullptr) faction_ = entity.Owner()->FactionName();
    enabled_ = true;
    // The option is read once, at creation, and a change after that has no effect here. With the
    // setting off, no world entity is needed.
    if (Config().RequiresMatchOption) {
        SimEntity* worldEntity = entity.World().WorldEntity();
        if (worldEntity == nullptr) throw NullReferenceError("Remains that follow a match option need a world entity.");
        enabled_ = worldEntity->Get<MatchOption>().Value();
    }
    ConditionalComponent::OnCreated(entity);
}

void RemainsSpawnComponent::OnKilled(SimEntity& entity, const DamageEvent& event) {
    if (!enabled_ || IsDisabled() || !entity.InWorld()) return;
    const RemainsSpawnComponentConfig& config = Config();
    // The draw comes before the damage filter and is made even with Chance at 100, so the shared
    // random advances once for each death that gets this far, whatever the damage. Moving it below
    // the filter would shift the later draws of everything that uses this generator. With Chance
    // 50, draws 0 to 49 pass.
    if (!ChanceSpawnComponent::RollSpawns(entity.World().SharedRandom().Next(100), config.Chance)) return;
    if (!config.DamageTypes.IsEmpty() && !config.DamageTypes.Overlaps(event.Damage.Kinds())) return;
    if (event.Attacker == nullptr) return;
    // Stored under every OwnerRule, even those that give the remains to someone else, since a null
    // pointer is what tells OnRemoved to do nothing. An attacker without an owner therefore leaves
    // no remains either.
    killerOwner_ = event.Attacker->Owner();
}

ParticipantObject* RemainsSpawnComponent::RemainsOwner(SimEntity& entity, TypeIndexedSet& inits) const {
    const RemainsSpawnComponentConfig& config = Config();
    ParticipantObject* owner = entity.Owner();
    const SimulationWorld& world = entity.World();
    if (config.OwnerRule == RemainsSpawnComponentConfig::KillersOwnerRule) return killerOwner_;
    if (config.OwnerRule == RemainsSpawnComponentConfig::DeadOwnersRule) {
        // The dead owner keeps the remains unless it has lost and a NamedOwner is set. The result
        // may be null, and OnRemoved then creates nothing.
        if (!HasLost(owner) || config.NamedOwner.empty()) return owner;
        ParticipantObject* named = OwnerInit(config.NamedOwner).ResolveOwner(world);
        // The named participant takes over while the remains still appear to be the loser's. An
        // effective owner that OnRemoved has already added takes precedence.
        if (named != nullptr && !inits.Contains<EffectiveOwnerInit>())
            inits.Add(std::make_shared<EffectiveOwnerInit>(*owner));
        return named;
    }
    // Reached by rule 2 and by any other value that is neither 0 nor 1.
    return OwnerInit(config.NamedOwner).ResolveOwner(world);
}

void RemainsSpawnComponent::OnRemoved(SimEntity& entity) {
    if (killerOwner_ == nullptr) return;
    const RemainsSpawnComponentConfig& config = Config();
    ParticipantObject* deadOwner = entity.Owner();
    // With SpawnAfterLoss off, the entity of an owner that has lost leaves nothing under any
    // OwnerRule, even the killer's.
    if (HasLost(deadOwner) && !config.SpawnAfterLoss) return;

    // Shared rather than local, because the frame-end task reads the set after this method has
    // returned.
    auto inits = std::make_shared<TypeIndexedSet>();
    inits->Add(std::make_shared<ParentEntityInit>(entity));
    inits->Add(std::make_shared<LocationInit>(entity.Location() + config.Offset));
    // Offset shifts only the cell above; the centre stays that of the dead entity.
    inits->Add(std::make_shared<CenterPositionInit>(entity.CenterPosition()));
    inits->Add(std::make_shared<FactionInit>(faction_));

    const OwnerOverride* override = entity.GetOrDefault<OwnerOverride>();
    // An active override decides alone: if it names no apparent owner, OwnOwnerAsEffective is not
    // tried either.
    if (override != nullptr && override->IsActive()) {
        if (ParticipantObject* apparent = override->ApparentOwner())
            inits->Add(std::make_shared<EffectiveOwnerInit>(*apparent));
    } else if (config.OwnOwnerAsEffective && deadOwner != nullptr) {
        inits->Add(std::make_shared<EffectiveOwnerInit>(*deadOwner));
    }

    // Called once the effective owner is settled, because RemainsOwner looks for one in the set
    // before adding its own.
    ParticipantObject* owner = RemainsOwner(entity, *inits);
    if (owner == nullptr) {
        WriteLogLine("debug", fmt::format("{} leaves no remains: no participant '{}' owns them.",
                                          entity.DescriptorNameForMessages(), config.NamedOwner));
        return;
    }
    inits->Add(std::make_shared<OwnerInit>(*owner));
    if (config.NoBuildUp) inits->Add(std::make_shared<NoBuildUpInit>());

    // Modifiers run after the values above are in place, so they see the owner and can replace it.
    for (RemainsInitModifier& modifier : entity.All<RemainsInitModifier>()) modifier.ModifyRemainsInits(entity, *inits);
    std::string spawnName = config.SpawnName;
    // The first component to return a name wins and the rest are not asked. Its name goes to
    // CreateEntity as returned, without the lower-casing and lookup that SpawnName went through.
    for (RemainsReplacement& replacement : entity.All<RemainsReplacement>())
        if (std::optional<std::string> name = replacement.RemainsReplacementName(entity)) {
            spawnName = std::move(*name);
            break;
        }

    const auto id = static_cast<int64_t>(entity.ID());
    TraceEventRing::RecordInstant(TraceCategory::ComponentCalls, "RemainsSpawn " + spawnName, id, 0);
    // Names both kinds, so a replacement shows in the trace: a wreck replaced by a husk reads
    // "RemainsSpawn wreck as husk".
    const std::string scopeName = fmt::format("RemainsSpawn {} as {}", config.SpawnName, spawnName);
    entity.World().AddFrameEndTask([inits, spawnName, scopeName, id](SimulationWorld& world) {
        TraceScopeHandle scope = TraceEventRing::BeginScopeWithArgs(TraceCategory::ComponentCalls, scopeName, id, 0);
        world.CreateEntity(true, spawnName, *inits);
    });
}

const TypeInfo& RemainsSpawnComponent::StaticType() {
    // The disposing interface is the route to OnRemoved, which belongs to no listed interface
    // itself; Disposing forwards to it.
    static const TypeInfo& info = TypeInfo::Describe<RemainsSpawnComponent>("RemainsSpawnComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<DeathListener>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
