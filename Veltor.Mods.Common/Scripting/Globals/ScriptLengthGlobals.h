#pragma once

// The global table through which map scripts build world lengths.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ScriptLengthGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptLengthGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<ScriptLengthGlobals> Make(ScriptContext& context) {
        return std::make_unique<ScriptLengthGlobals>(context);
    }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    WorldLength New(int32_t units) const { return WorldLength(units); }
    // 1024 units a cell, wrapping in 32 bits.
    WorldLength FromCells(int32_t cells) const {
        return WorldLength(static_cast<int32_t>(static_cast<uint32_t>(cells) << 10));
    }
};

} // namespace Veltor::Common
