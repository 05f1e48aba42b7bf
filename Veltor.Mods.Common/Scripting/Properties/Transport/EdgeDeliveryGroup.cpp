/*
 * Lets a script call in the squad of one entity and get its members back. The constructor stores
 * the entity's flyover ability or throws, and DeliverToPosition passes the request straight to it
 * within the call. The shared pointers that come back are then turned into the plain list that
 * scripts receive.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/EdgeDeliveryGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbility.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/ScriptDelivery.h"

namespace Veltor::Common {

EdgeDeliveryGroup::EdgeDeliveryGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), ability_(self.GetOrDefault<SquadFlyoverAbility>()) {
    if (ability_ == nullptr) throw NullReferenceError(self.ToString() + " has no squad to send.");
}

std::unique_ptr<EdgeDeliveryGroup> EdgeDeliveryGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<EdgeDeliveryGroup>(context, self);
}

std::vector<SimEntity*> EdgeDeliveryGroup::DeliverToPosition(Int3Position target, std::optional<TurnAngle> facing) {
    // An empty facing is passed on as it is, since the choice belongs to the ability. The
    // conversion keeps the order in which the ability returned the squad.
    return ScriptEntityList(ability_->SendSquad(Self(), target, facing));
}

const TypeInfo& EdgeDeliveryGroup::StaticType() {
    using T = EdgeDeliveryGroup;
    // The facing defaults to an empty optional, so a script may give the target alone.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("EdgeDeliveryGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{
                "DeliverToPosition",
                "Brings a squad from the map's edge to the position, facing the way given; gives the squad."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<SquadFlyoverAbilityConfig>())
            .Method("DeliverToPosition", &T::DeliverToPosition,
                    {Param("target"), Param("facing", std::optional<TurnAngle>())});
    return info;
}

} // namespace Veltor::Common
