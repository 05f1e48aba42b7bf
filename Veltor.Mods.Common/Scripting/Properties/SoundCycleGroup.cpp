/*
 * Lets a script trigger an entity's sounds, one Play call at a time. The component is fetched
 * inside Play and not kept, so the group can be built for an entity without it and the failure
 * shows only on the call.
 */
#include "Veltor.Mods.Common/Scripting/Properties/SoundCycleGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Markers/SoundCycleComponent.h"

namespace Veltor::Common {

std::unique_ptr<SoundCycleGroup> SoundCycleGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<SoundCycleGroup>(context, self);
}

void SoundCycleGroup::Play() {
    SimEntity& self = Self();
    const SoundCycleComponent* sounds = self.GetOrDefault<SoundCycleComponent>();
    // Turns a missing component into an error that names the entity, instead of a null dereference
    // below.
    if (sounds == nullptr) throw NullReferenceError(self.ToString() + " has no sounds to play.");
    sounds->Play(self);
}

const TypeInfo& SoundCycleGroup::StaticType() {
    using T = SoundCycleGroup;
    // The component requirement is declared here; the constructor itself does not check it.
    static const TypeInfo& info = TypeInfo::Describe<T>("SoundCycleGroup")
                                      .Base<EntityScriptProperties>()
                                      .Marker(FieldDocumentationText{"Play", "Plays its next sound."})
                                      .PublicConstructor(&T::Make)
                                      .Marker(RequiresComponent<SoundCycleComponentConfig>())
                                      .Method("Play", &T::Play);
    return info;
}

} // namespace Veltor::Common
