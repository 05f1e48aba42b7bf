/*
 * Exposes an entity's on/off toggle to scripts. The constructor looks the component up once and
 * refuses an entity without it, so the reader and the setter use toggle_ without a null check. The
 * entity must keep the component for as long as the group is used, since the pointer is not
 * refreshed.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ToggleGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Flags/CommandFlagToggle.h"

namespace Veltor::Common {

ToggleGroup::ToggleGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), toggle_(self.GetOrDefault<CommandFlagToggle>()) {
    if (toggle_ == nullptr) throw NullReferenceError(self.ToString() + " has no toggle.");
}

std::unique_ptr<ToggleGroup> ToggleGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ToggleGroup>(context, self);
}

bool ToggleGroup::IsToggledOn() const { return toggle_->ToggledOn(); }

// Passes the wanted state rather than asking for a flip, so the caller need not read IsToggledOn
// first.
void ToggleGroup::SetToggled(bool on) { toggle_->SetState(Self(), on); }

const TypeInfo& ToggleGroup::StaticType() {
    using T = ToggleGroup;
    // IsToggledOn is described with a getter alone; scripts change the state through SetToggled.
    static const TypeInfo& info = TypeInfo::Describe<T>("ToggleGroup")
                                      .Base<EntityScriptProperties>()
                                      .Marker(FieldDocumentationText{"IsToggledOn", "Whether its toggle is on."})
                                      .Marker(FieldDocumentationText{"SetToggled", "Turns its toggle on or off."})
                                      .PublicConstructor(&T::Make)
                                      .Marker(RequiresComponent<CommandFlagToggleConfig>())
                                      .Property("IsToggledOn", &T::IsToggledOn)
                                      .Method("SetToggled", &T::SetToggled, {Param("on")});
    return info;
}

} // namespace Veltor::Common
