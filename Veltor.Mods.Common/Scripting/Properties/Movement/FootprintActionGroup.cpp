/*
 * Lets a script set off an entity's footprint step. The constructor fetches the
 * FootprintActionComponent, and Issue passes the order on to it; the group keeps no state of its
 * own beyond that pointer. StaticType publishes Issue and ties the group to entities configured
 * with FootprintActionComponentConfig.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/FootprintActionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponent.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponentConfig.h"

namespace Veltor::Common {

FootprintActionGroup::FootprintActionGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), step_(self.GetOrDefault<FootprintActionComponent>()) {
    // Thrown while the group is being built, so a group that exists has a step and Issue needs no
    // null test.
    if (step_ == nullptr) throw NullReferenceError(self.ToString() + " has no footprint step.");
}

std::unique_ptr<FootprintActionGroup> FootprintActionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<FootprintActionGroup>(context, self);
}

// Takes no argument from the script and returns nothing, so the script gets no answer about the
// step from this call.
void FootprintActionGroup::Issue() { step_->Issue(true); }

const TypeInfo& FootprintActionGroup::StaticType() {
    using T = FootprintActionGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("FootprintActionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"Issue", "Deploys or packs it up, without testing its footprint."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<FootprintActionComponentConfig>())
            .Method("Issue", &T::Issue);
    return info;
}

} // namespace Veltor::Common
