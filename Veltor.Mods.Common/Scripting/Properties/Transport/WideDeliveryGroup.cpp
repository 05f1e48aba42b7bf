/*
 * Lets a script send carriers with their cargo to a position and get both groups back. The
 * constructor stores the entity's drop ability or throws. DeliverWideToPosition asks it for one
 * flight within the call, and each half of the result is turned into a plain list for the script.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/WideDeliveryGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbility.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/ScriptDelivery.h"

namespace Veltor::Common {

WideDeliveryGroup::WideDeliveryGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), ability_(self.GetOrDefault<CargoDropAbility>()) {
    if (ability_ == nullptr) throw NullReferenceError(self.ToString() + " has no carriers to send.");
}

std::unique_ptr<WideDeliveryGroup> WideDeliveryGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<WideDeliveryGroup>(context, self);
}

std::vector<std::vector<SimEntity*>> WideDeliveryGroup::DeliverWideToPosition(Int3Position target,
                                                                              std::optional<TurnAngle> facing) {
    // Kept in a local because both lists must come from the same flight; asking the ability again
    // would send a second one.
    CargoDropAbility::Flight flight = ability_->SendCarriers(Self(), target, facing);
    // The outer list has two entries even if one of them is empty. Two carriers with five loads
    // give an inner list of 2 and then one of 5.
    return {ScriptEntityList(flight.Carriers), ScriptEntityList(flight.Cargo)};
}

const TypeInfo& WideDeliveryGroup::StaticType() {
    using T = WideDeliveryGroup;
    // The type text is set by hand for the nested list. The facing may be left out, the target may
    // not.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("WideDeliveryGroup")
            .Base<EntityScriptProperties>()
            // Lists a script passes or gets, which an optional or a nested list hides.
            .Marker(ScriptTypeTextMarker("entity[][]", "DeliverWideToPosition"))
            .Marker(FieldDocumentationText{
                "DeliverWideToPosition",
                "Brings carriers with their loads from the map's edge to the position; gives the carriers and the loads."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<CargoDropAbilityConfig>())
            .Method("DeliverWideToPosition", &T::DeliverWideToPosition,
                    {Param("target"), Param("facing", std::optional<TurnAngle>())});
    return info;
}

} // namespace Veltor::Common
