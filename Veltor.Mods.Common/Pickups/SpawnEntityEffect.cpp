/*
 * Checks the configured entity type while the rules load and, on activation, queues the creation
 * of one such entity. Because the name is settled at load, Activate does no check of its own. The
 * base effect is activated right after queuing and does not wait for the entity.
 */
#include "Veltor.Mods.Common/Pickups/SpawnEntityEffect.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

void SpawnEntityEffectConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    PickupEffectConfig::RuleSetLoaded(rules, owner);
    // The lower-cased name replaces the field, since Activate passes the stored text on unchanged.
    EntityType = AsciiLowerCase(EntityType);
    if (!rules.Descriptors().ContainsKey(EntityType))
        throw ContentError(fmt::format("The pickup effect's EntityType '{}' names no entity type.", EntityType));
}

std::unique_ptr<Object> SpawnEntityEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SpawnEntityEffect>(context, *this);
}

const TypeInfo& SpawnEntityEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnEntityEffectConfig>("SpawnEntityEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("EntityType", &SpawnEntityEffectConfig::EntityType)
                                      .Creatable();
    return info;
}

void SpawnEntityEffect::Activate(SimEntity& collector) {
    // Owner and type are captured by value at activation, so the task needs neither this effect
    // nor the collector, and a later change of the collector's owner does not matter.
    collector.World().AddFrameEndTask([owner = collector.Owner(), type = config_->EntityType](SimulationWorld& w) {
        TypeIndexedSet inits;
        if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
        w.CreateEntity(true, type, inits);
    });
    PickupEffect::Activate(collector);
}

const TypeInfo& SpawnEntityEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnEntityEffect>("SpawnEntityEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
