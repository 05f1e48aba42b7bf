/*
 * Registers the two script functions and the table's script name, Offset, with the type system, so
 * that a map script can write Offset.New(1, 2, 3).
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptOffsetGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& ScriptOffsetGlobals::StaticType() {
    using T = ScriptOffsetGlobals;
    // The description is built on the first call and shared afterwards. The documentation and type
    // text markers find their function by name, so renaming New or Zero means changing the markers
    // along with the method entries.
    static const TypeInfo& info = TypeInfo::Describe<T>("ScriptOffsetGlobals")
                                      .Base<ScriptGlobalTable>()
                                      .Marker(FieldDocumentationText{"New", "The offset of x, y and z world units."})
                                      .Marker(ScriptTypeTextMarker("vector", "New"))
                                      .Marker(ScriptTypeTextMarker("vector", "Zero"))
                                      .Marker(FieldDocumentationText{"Zero", "The offset of no units."})
                                      .Marker(ScriptGlobalNameMarker{"Offset"})
                                      .PublicConstructor(&T::Make)
                                      .Method("New", &T::New, {Param("x"), Param("y"), Param("z")})
                                      .Method("Zero", &T::Zero);
    return info;
}

} // namespace Veltor::Common
