/*
 * Tells scripts whether an entity's ParticipantKeeper counts under the alternative victory rules.
 * The keeper is picked once, at construction, and the property asks it anew on each read, so a
 * changed answer shows without making a new group.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ComponentQueryGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"

namespace Veltor::Common {
namespace {

// Takes the first keeper in the order All yields them and looks no further. With two keepers
// answering false and true, in that order, the property reads false. The throw is reached only
// when there is none, so the stored pointer is never null.
const ParticipantKeeper* FirstKeeperOf(const SimEntity& entity) {
    for (const ParticipantKeeper& keeper : entity.All<ParticipantKeeper>()) return &keeper;
    throw NullReferenceError(entity.ToString() + " keeps no one in the game.");
}

} // namespace

ComponentQueryGroup::ComponentQueryGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), keeper_(FirstKeeperOf(self)) {}

std::unique_ptr<ComponentQueryGroup> ComponentQueryGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ComponentQueryGroup>(context, self);
}

bool ComponentQueryGroup::QueryComponentFlag() const { return keeper_->CountsForAlternative(); }

const TypeInfo& ComponentQueryGroup::StaticType() {
    using T = ComponentQueryGroup;
    // Built on the first call and shared by later ones. The name in the documentation marker must
    // match the property name, as only the text links them.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ComponentQueryGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"QueryComponentFlag",
                                           "Whether it also counts under the alternative victory rules."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<KeepsParticipantConfig>())
            .Property("QueryComponentFlag", &T::QueryComponentFlag);
    return info;
}

} // namespace Veltor::Common
