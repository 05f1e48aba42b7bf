#pragma once

// The global table through which map scripts read and move the camera: the
// viewport of the shown world. Where no world is shown (a dedicated server)
// the camera reads as the origin and moving it does nothing. Game thread
// only.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <memory>

namespace Veltor::Common {

class ScriptCameraGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptCameraGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptCameraGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The viewport's centre.
    Int3Position CameraPosition() const;
    // Centres the viewport on the position, as far as the map's bounds let
    // it.
    void SetCameraPosition(Int3Position position);
};

} // namespace Veltor::Common
