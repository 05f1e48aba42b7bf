#pragma once

// The global table through which map scripts build cells: on the ground, or
// on one of the map's other cell layers.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ScriptCellGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptCellGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<ScriptCellGlobals> Make(ScriptContext& context) {
        return std::make_unique<ScriptCellGlobals>(context);
    }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Layer 0; x is not masked (its bits above 12 fall off), y keeps 12 bits.
    PackedCell New(int32_t x, int32_t y) const {
        return PackedCell(
            static_cast<int32_t>((static_cast<uint32_t>(x) << 20) | ((static_cast<uint32_t>(y) & 0xFFFu) << 8)));
    }
    // On a layer the world's cell map defines (layer 0 needs none, and is
    // packed without looking at the layers); ScriptError listing the ground
    // and each defined layer by byte and name otherwise.
    PackedCell NewOnLayer(int32_t x, int32_t y, uint8_t layer) const;
    PackedCell Zero() const { return PackedCell::Zero; }
};

} // namespace Veltor::Common
