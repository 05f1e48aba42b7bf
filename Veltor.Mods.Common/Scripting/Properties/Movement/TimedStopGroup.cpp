/*
 * Lets a script hold an entity still through the RepeatOnceComponent found when the group is
 * built. The constructor refuses an entity without that component, so a group that exists can
 * trigger it at once.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/TimedStopGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Orders/RepeatOnceComponent.h"

namespace Veltor::Common {

TimedStopGroup::TimedStopGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), stop_(self.GetOrDefault<RepeatOnceComponent>()) {
    // This check is what lets Trigger use stop_ without testing it.
    if (stop_ == nullptr) throw NullReferenceError(self.ToString() + " cannot be held still.");
}

std::unique_ptr<TimedStopGroup> TimedStopGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<TimedStopGroup>(context, self);
}

void TimedStopGroup::Trigger() { stop_->TriggerOnce(Self()); }

const TypeInfo& TimedStopGroup::StaticType() {
    using T = TimedStopGroup;
    // The description is built on the first call and shared by later ones. The component marker
    // names the config type, while the constructor looks for the component itself.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("TimedStopGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"Trigger", "Holds it still for its configured while."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<RepeatOnceComponentConfig>())
            .Method("Trigger", &T::Trigger);
    return info;
}

} // namespace Veltor::Common
