/*
 * Wraps the CellOffset constructor and its zero constant as script calls; neither reads the
 * context or the world.
 */
#pragma once

// The global table through which map scripts build cell offsets.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Primitives/CellOffset.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ScriptCellOffsetGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptCellOffsetGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<ScriptCellOffsetGlobals> Make(ScriptContext& context) {
        return std::make_unique<ScriptCellOffsetGlobals>(context);
    }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Both numbers go to CellOffset as given, without masking or a range check here, so negative
    // offsets are accepted.
    CellOffset New(int32_t x, int32_t y) const { return CellOffset(x, y); }
    CellOffset Zero() const { return CellOffset::Zero; }
};

} // namespace Veltor::Common
