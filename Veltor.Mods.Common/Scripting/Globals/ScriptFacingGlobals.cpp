/*
 * Publishes the script table "Facing", whose eight fixed angles are properties and whose FromUnits
 * function covers the angles in between, all answered by the inline getters of the class.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptFacingGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

ScriptFacingGlobals::ScriptFacingGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

// The factory that StaticType passes to PublicConstructor, so the table can be made through its
// type description.
std::unique_ptr<ScriptFacingGlobals> ScriptFacingGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptFacingGlobals>(context);
}

const TypeInfo& ScriptFacingGlobals::StaticType() {
    using T = ScriptFacingGlobals;
    // Built once, on the first call. A getter added to the class reaches scripts only when it is
    // listed here as well, and its documentation text must carry the same name. Neighbouring
    // properties lie 128 units, or 45 degrees, apart: Facing256 is a quarter turn and Facing512 a
    // half. FromUnits wraps, so 1152 units give the same facing as Facing128.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptFacingGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"Facing0", "The facing of 0 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing128", "The facing of 128 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing256", "The facing of 256 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing384", "The facing of 384 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing512", "The facing of 512 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing640", "The facing of 640 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing768", "The facing of 768 of the 1024 units of a full turn."})
            .Marker(FieldDocumentationText{"Facing896", "The facing of 896 of the 1024 units of a full turn."})
            .Marker(
                FieldDocumentationText{"FromUnits", "The facing of the given units, taken modulo a full turn of 1024."})
            .Marker(ScriptGlobalNameMarker{"Facing"})
            .PublicConstructor(&T::Make)
            .Property("Facing0", &T::Facing0)
            .Property("Facing128", &T::Facing128)
            .Property("Facing256", &T::Facing256)
            .Property("Facing384", &T::Facing384)
            .Property("Facing512", &T::Facing512)
            .Property("Facing640", &T::Facing640)
            .Property("Facing768", &T::Facing768)
            .Property("Facing896", &T::Facing896)
            .Method("FromUnits", &T::FromUnits, {Param("units")});
    return info;
}

} // namespace Veltor::Common
