/*
 * Carries one pending flag from the creation values to a deferred entity creation. Loading the
 * rules normalises and checks the type name; Create then reads the flag through Allows, and
 * SetPending is the writing side of that same value. Entering the world leads through AddedToWorld
 * and Spawn to TakePending, which tests and updates the flag in one step. Spawn gathers the new
 * entity's values at once, but a frame-end task makes the entity.
 */
#include "Veltor.Mods.Common/Spawners/OneShotSpawner.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnPendingValue.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"

#include <fmt/format.h>

namespace Veltor::Common {

bool OneShotSpawnerConfig::Allows(const TypeIndexedSet& creationValues) const {
    const SpawnPendingValue* value = Veltor::Detail::ChooseInit<SpawnPendingValue>(creationValues, this);
    return value == nullptr || value->Value();
}

// Only values carrying this configuration's InstanceName are dropped before the new one goes in,
// so values for other spawners stay in the set.
void OneShotSpawnerConfig::SetPending(TypeIndexedSet& creationValues, bool pending) const {
    for (SpawnPendingValue* old : creationValues.All<SpawnPendingValue>())
        if (old->InstanceName == InstanceName) creationValues.Remove(*old);
    creationValues.Add(std::make_shared<SpawnPendingValue>(*this, pending));
}

void OneShotSpawnerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // Tested here because StaticType does not mark the field as required; the message can also
    // name the owner.
    if (SpawnType.empty()) throw ContentError(fmt::format("The spawner of {} names no SpawnType.", owner.Name));
    // The lower-cased name is stored back, because Spawn later hands SpawnType to CreateEntity as
    // it stands.
    SpawnType = AsciiLowerCase(SpawnType);
    if (!rules.Descriptors().ContainsKey(SpawnType))
        throw ContentError(fmt::format("The spawner's SpawnType '{}' names no entity type.", SpawnType));
}

std::unique_ptr<Object> OneShotSpawnerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OneShotSpawner>(this, Allows(context.Inits()));
}

const TypeInfo& OneShotSpawnerConfig::StaticType() {
    using C = OneShotSpawnerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OneShotSpawnerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SpawnType", &C::SpawnType)
                                      .Field("SpawnCellOffset", &C::SpawnCellOffset)
                                      .Field("SpawnValue", &C::SpawnValue)
                                      .Field("RepeatSpawn", &C::RepeatSpawn)
                                      .Field("Count", &C::Count)
                                      .Creatable();
    return info;
}

OneShotSpawner::OneShotSpawner(const OneShotSpawnerConfig* config, bool pending)
    : ConditionalComponentOf(config), pending_(pending) {}

// With RepeatSpawn off, a pending spawner returns true once and false from then on; with it on,
// the flag stays true. A spawner that starts out not pending never becomes so, even with
// RepeatSpawn.
bool OneShotSpawner::TakePending() noexcept {
    if (!pending_) return false;
    pending_ = Config().RepeatSpawn;
    return true;
}

// An entry while disabled does not reach TakePending, so the flag survives for a later entry.
void OneShotSpawner::AddedToWorld(SimEntity& entity) {
    if (!IsDisabled()) Spawn(entity);
}

void OneShotSpawner::Spawn(SimEntity& entity) {
    if (!TakePending()) return;
    auto values = std::make_shared<TypeIndexedSet>();
    values->Add(std::make_shared<ParentEntityInit>(entity));
    // Read now, not in the task: from cell 10,5 with offset 1,0 the new entity starts at 11,5 even
    // if this one moves before the frame ends.
    values->Add(std::make_shared<LocationInit>(entity.Location().Add(Config().SpawnCellOffset)));
    if (entity.Owner() != nullptr) values->Add(std::make_shared<OwnerInit>(*entity.Owner()));
    values->Add(std::make_shared<FacingInit>(TurnAngle(Config().SpawnValue)));
    // The task holds its own copy of the type name and a share of the value set, so it does not
    // touch this component when it runs.
    entity.World().AddFrameEndTask(
        [type = Config().SpawnType, values](SimulationWorld& world) { world.CreateEntity(true, type, *values); });
}

const TypeInfo& OneShotSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OneShotSpawner>("OneShotSpawner")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
