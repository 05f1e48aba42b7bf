/*
 * Describes the CellOffset table to the type system, so that scripts reach the header's inline New
 * and Zero by name.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellOffsetGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& ScriptCellOffsetGlobals::StaticType() {
    using T = ScriptCellOffsetGlobals;
    // Built once, on the first call, and shared afterwards. The names in the documentation markers
    // have to match the method names given further down.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptCellOffsetGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"New", "The offset of x columns and y rows between two cells."})
            .Marker(FieldDocumentationText{"Zero", "The offset of no columns and no rows."})
            .Marker(ScriptGlobalNameMarker{"CellOffset"})
            .PublicConstructor(&T::Make)
            .Method("New", &T::New, {Param("x"), Param("y")})
            .Method("Zero", &T::Zero);
    return info;
}

} // namespace Veltor::Common
