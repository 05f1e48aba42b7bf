/*
 * Gives scripts one cell to read and write as an entity's rally point, although the gathering
 * point keeps a whole path. Reading falls back from the path to an exit and then to the entity
 * itself, so it yields a cell even when the path is empty. The gathering point is found once, in
 * the constructor, and both accessors rely on it being non-null.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/RallyCellGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"

namespace Veltor::Common {

RallyCellGroup::RallyCellGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), point_(self.GetOrDefault<GatheringPoint>()) {
    if (point_ == nullptr) throw NullReferenceError(self.ToString() + " has no gathering point.");
}

std::unique_ptr<RallyCellGroup> RallyCellGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<RallyCellGroup>(context, self);
}

PackedCell RallyCellGroup::RallyCell() const {
    if (!point_->Path().empty()) return point_->Path().back();
    const SimEntity& self = Self();
    // ExitCell is an offset from the entity's cell: at (10, 4) an exit cell of (1, 2) gives (11,
    // 6).
    if (const ExitPoint* exit = ExitPoint::FindNearestHost(self, self.CenterPosition(), {}))
        return self.Location() + exit->Info().ExitCell;
    return self.Location();
}

// A read right after this returns the same cell, as it is now the path's last.
void RallyCellGroup::SetRallyCell(PackedCell cell) { point_->ReplacePath({cell}); }

const TypeInfo& RallyCellGroup::StaticType() {
    using T = RallyCellGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("RallyCellGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"RallyCell",
                                           "The cell its products gather at; setting it moves the rally point."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<GatheringPointConfig>())
            .Property("RallyCell", &T::RallyCell, &T::SetRallyCell);
    return info;
}

} // namespace Veltor::Common
