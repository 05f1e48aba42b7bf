/*
 * Links the script property CameraPosition to the viewport of the context's renderer. The getter
 * and the setter each ask the context for the renderer on every call and keep no state of their
 * own, and StaticType joins the two into one readable and writable property.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCameraGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

ScriptCameraGlobals::ScriptCameraGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptCameraGlobals> ScriptCameraGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptCameraGlobals>(context);
}

Int3Position ScriptCameraGlobals::CameraPosition() const {
    WorldRenderer* renderer = Context().Renderer();
    // A null renderer gives a default position instead of an error, so a script can read the
    // camera without first asking whether a world is shown.
    return renderer != nullptr ? renderer->Viewport().CentrePosition() : Int3Position();
}

void ScriptCameraGlobals::SetCameraPosition(Int3Position position) {
    // The renderer is declared in the condition, so the viewport is reached only when the pointer
    // is not null.
    if (WorldRenderer* renderer = Context().Renderer()) renderer->Viewport().CentreOn(position);
}

const TypeInfo& ScriptCameraGlobals::StaticType() {
    using T = ScriptCameraGlobals;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptCameraGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"CameraPosition",
                                           "The position at the centre of the view; setting it moves the view there."})
            .Marker(ScriptGlobalNameMarker{"Camera"})
            .PublicConstructor(&T::Make)
            .Property("CameraPosition", &T::CameraPosition, &T::SetCameraPosition);
    return info;
}

} // namespace Veltor::Common
