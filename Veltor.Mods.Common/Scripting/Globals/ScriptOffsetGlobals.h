/*
 * Both script functions return a new value and read neither the world nor the context, which the
 * constructor just hands to the base.
 */
#pragma once

// The global table through which map scripts build world offsets.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Primitives/Int3Offset.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ScriptOffsetGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptOffsetGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}
    // StaticType registers this as the constructor, so its signature must keep taking the context
    // alone.
    static std::unique_ptr<ScriptOffsetGlobals> Make(ScriptContext& context) {
        return std::make_unique<ScriptOffsetGlobals>(context);
    }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    Int3Offset New(int32_t x, int32_t y, int32_t z) const { return Int3Offset(x, y, z); }
    Int3Offset Zero() const { return Int3Offset::Zero; }
};

} // namespace Veltor::Common
