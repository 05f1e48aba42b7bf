/*
 * Gives scripts one call that turns a map cell into a world position and passes it to the entity's
 * launch ability. The constructor finds the ability and throws if there is none, so DeliverToCell
 * uses it unchecked. No action is queued: the ability is told to fire within the script's call.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CellDeliveryGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbility.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbilityConfig.h"

namespace Veltor::Common {

CellDeliveryGroup::CellDeliveryGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), ability_(self.GetOrDefault<ProjectileLaunchAbility>()) {
    if (ability_ == nullptr) throw NullReferenceError(self.ToString() + " has nothing to launch.");
}

std::unique_ptr<CellDeliveryGroup> CellDeliveryGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<CellDeliveryGroup>(context, self);
}

void CellDeliveryGroup::DeliverToCell(PackedCell cell) {
    SimEntity& self = Self();
    const GridMap* map = self.World().Map();
    // The cell's centre can only be worked out by the map, so a world without one is refused here,
    // before anything is launched.
    if (map == nullptr) throw InvalidOperationError("A launch at a cell needs the world's map.");
    ability_->FireAt(self, map->CellCentre(cell));
}

const TypeInfo& CellDeliveryGroup::StaticType() {
    using T = CellDeliveryGroup;
    // Described once, on first use. The marker names the ability's config, whereas the constructor
    // looks for the ability itself.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("CellDeliveryGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"DeliverToCell", "Delivers what it carries to the cell."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ProjectileLaunchAbilityConfig>())
            .Method("DeliverToCell", &T::DeliverToCell, {Param("cell")});
    return info;
}

} // namespace Veltor::Common
