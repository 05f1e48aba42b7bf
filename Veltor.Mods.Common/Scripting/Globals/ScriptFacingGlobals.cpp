#include "Veltor.Mods.Common/Scripting/Globals/ScriptFacingGlobals.h"

#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

ScriptFacingGlobals::ScriptFacingGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptFacingGlobals> ScriptFacingGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptFacingGlobals>(context);
}

const TypeInfo& ScriptFacingGlobals::StaticType() {
    using T = ScriptFacingGlobals;
    static const TypeInfo& info = TypeInfo::Describe<T>("ScriptFacingGlobals")
                                      .Base<ScriptGlobalTable>()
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
