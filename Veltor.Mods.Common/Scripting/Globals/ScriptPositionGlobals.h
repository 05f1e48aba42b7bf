/*
 * Both script functions return a new value and read neither the world nor the map, so New does not
 * check that a position lies on the map.
 */
#pragma once

// The global table through which map scripts build world positions.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ScriptPositionGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptPositionGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}
    // StaticType registers this as the constructor, so its signature must keep taking the context
    // alone.
    static std::unique_ptr<ScriptPositionGlobals> Make(ScriptContext& context) {
        return std::make_unique<ScriptPositionGlobals>(context);
    }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    Int3Position New(int32_t x, int32_t y, int32_t z) const { return Int3Position(x, y, z); }
    Int3Position Zero() const { return Int3Position::Zero; }
};

} // namespace Veltor::Common
