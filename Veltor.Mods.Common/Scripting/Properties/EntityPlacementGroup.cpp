/*
 * Gives scripts read-only access to where an entity is. The group keeps no position of its own:
 * both properties ask the entity on each read, so they follow it as it moves. No component is
 * looked up or required, and construction is the base class's.
 */
#include "Veltor.Mods.Common/Scripting/Properties/EntityPlacementGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<EntityPlacementGroup> EntityPlacementGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<EntityPlacementGroup>(context, self);
}

PackedCell EntityPlacementGroup::Cell() const { return Self().Location(); }

Int3Position EntityPlacementGroup::CenterPosition() const { return Self().CenterPosition(); }

// Both properties are registered with a getter alone, so this group offers no way to move the
// entity. The description is built on the first call and the same one is returned afterwards.
const TypeInfo& EntityPlacementGroup::StaticType() {
    using T = EntityPlacementGroup;
    static const TypeInfo& info = TypeInfo::Describe<T>("EntityPlacementGroup")
                                      .Base<EntityScriptProperties>()
                                      .Marker(FieldDocumentationText{"Cell", "The cell it stands in."})
                                      .Marker(FieldDocumentationText{"CenterPosition", "The position of its centre."})
                                      .PublicConstructor(&T::Make)
                                      .Property("Cell", &T::Cell)
                                      .Property("CenterPosition", &T::CenterPosition);
    return info;
}

} // namespace Veltor::Common
