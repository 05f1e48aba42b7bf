/*
 * Registers the two script functions and the table's script name, Position, with the type system,
 * so that a map script can write Position.New(1, 2, 3).
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptPositionGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& ScriptPositionGlobals::StaticType() {
    using T = ScriptPositionGlobals;
    // Built on the first call and shared afterwards. The documentation markers name their function
    // by text, so they must change together with the method entries.
    static const TypeInfo& info = TypeInfo::Describe<T>("ScriptPositionGlobals")
                                      .Base<ScriptGlobalTable>()
                                      .Marker(FieldDocumentationText{"New", "The position of x, y and z world units."})
                                      .Marker(FieldDocumentationText{"Zero", "The position at the world's origin."})
                                      .Marker(ScriptGlobalNameMarker{"Position"})
                                      .PublicConstructor(&T::Make)
                                      .Method("New", &T::New, {Param("x"), Param("y"), Param("z")})
                                      .Method("Zero", &T::Zero);
    return info;
}

} // namespace Veltor::Common
