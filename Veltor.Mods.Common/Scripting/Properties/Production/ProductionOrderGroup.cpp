/*
 * Turns a script's order for one entity into a step that keeps trying until a producer accepts it.
 * The constructor gathers the entity's producers; QueueProductionOrder resolves the type at once,
 * builds a closure over the producers, the filter and the settings, and queues it as a
 * RetryingCallbackAction. An attempt goes through the producers in turn and stops at the first
 * success.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/ProductionOrderGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Movement/Actions/RetryingCallbackAction.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ScriptProduction.h"

namespace Veltor::Common {

ProductionOrderGroup::ProductionOrderGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self) {
    for (ProductionExitSpawner& producer : self.All<ProductionExitSpawner>()) producers_.push_back(&producer);
    if (producers_.empty()) throw NullReferenceError(self.ToString() + " has no producer.");
}

std::unique_ptr<ProductionOrderGroup> ProductionOrderGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ProductionOrderGroup>(context, self);
}

void ProductionOrderGroup::QueueProductionOrder(const std::string& type, const std::optional<std::string>& faction,
                                                const std::optional<std::string>& productionType) {
    SimEntity& self = Self();
    // Resolving here, not in the closure, raises a ScriptError to the caller before anything is
    // queued. The closure keeps only pointers to both results, so the rules must outlive the
    // queued step.
    const EntityDescriptor& descriptor = ScriptDescriptorOf(self.World(), type);
    const ProducibleConfig& producible = ScriptBuildableSettingsOf(self.World(), type);
    // A given production type wins even when it is empty, and an empty filter lets every producer
    // try. Otherwise the first queue type is used, and only producers that produce for it are
    // tried.
    std::string filter =
        productionType.value_or(producible.QueueTypes.empty() ? std::string() : *producible.QueueTypes.begin());
    // The producers are the entity's own components, and the step lives in
    // the entity's chain: they go together.
    auto attempt = [producers = producers_, filter = std::move(filter), faction, descriptor = &descriptor,
                    producible = &producible](SimEntity& entity) {
        for (ProductionExitSpawner* producer : producers) {
            if (!filter.empty() && !producer->SpawnerConfig().ProducesFor(filter)) continue;
            // Built anew for each producer, because without a given faction the value depends on
            // that producer's own.
            TypeIndexedSet values;
            if (ParticipantObject* owner = entity.Owner()) values.Add(std::make_shared<OwnerInit>(*owner));
            values.Add(std::make_shared<FactionInit>(faction.has_value() ? *faction
                                                                         : producible->FactionOr(producer->Faction())));
            // True ends the step; a refusal moves on to the next producer.
            if (producer->Produce(entity, *descriptor, filter, values, 0)) return true;
        }
        // No producer took it, so the step stays for another attempt.
        return false;
    };
    self.QueueAction(true, std::make_shared<RetryingCallbackAction>(std::move(attempt)));
}

const TypeInfo& ProductionOrderGroup::StaticType() {
    using T = ProductionOrderGroup;
    // Faction and production type default to nothing, so a script may give the type alone.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ProductionOrderGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{
                "QueueProductionOrder",
                "Produces an entity of the type, for the faction and the production type when given."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ProductionExitSpawnerConfig>())
            .Method("QueueProductionOrder", &T::QueueProductionOrder,
                    {Param("type"), Param("faction", std::optional<std::string>()),
                     Param("productionType", std::optional<std::string>())});
    return info;
}

} // namespace Veltor::Common
