/*
 * Describes to the type system the script table Length, whose two methods turn world units or
 * whole cells into a WorldLength; the arithmetic itself is inline in the class.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLengthGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& ScriptLengthGlobals::StaticType() {
    using T = ScriptLengthGlobals;
    // Built once, on the first call. Documentation markers and bindings are matched by the method
    // name, so a rename must change both strings.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptLengthGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"New", "The length of the given world units."})
            .Marker(FieldDocumentationText{"FromCells", "The length of the given number of cells, 1024 units each."})
            .Marker(ScriptGlobalNameMarker{"Length"})
            .PublicConstructor(&T::Make)
            .Method("New", &T::New, {Param("units")})
            .Method("FromCells", &T::FromCells, {Param("cells")});
    return info;
}

} // namespace Veltor::Common
