#pragma once

// The global table of facings for map scripts: the eight principal facings
// (multiples of an eighth of a turn) and any other one from a number of
// units. Reads no world state. Game thread only.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ScriptFacingGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptFacingGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptFacingGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    TurnAngle Facing0() const { return TurnAngle(0); }
    TurnAngle Facing128() const { return TurnAngle(128); }
    TurnAngle Facing256() const { return TurnAngle(256); }
    TurnAngle Facing384() const { return TurnAngle(384); }
    TurnAngle Facing512() const { return TurnAngle(512); }
    TurnAngle Facing640() const { return TurnAngle(640); }
    TurnAngle Facing768() const { return TurnAngle(768); }
    TurnAngle Facing896() const { return TurnAngle(896); }
    // Any int32, taken modulo a turn of 1024 units.
    TurnAngle FromUnits(int32_t units) const { return TurnAngle(units); }
};

} // namespace Veltor::Common
