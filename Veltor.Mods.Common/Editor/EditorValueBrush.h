#pragma once

// A brush that paints with one entry of a table, chosen by its 16-bit value
// (a terrain template by id, say): Init selects the first entry, in the
// table's order, whose value is the brush value (HasBrushValue).

#include "Veltor.Mods.Common/Editor/EditorBrushTable.h"
#include "Veltor.Mods.Common/Editor/EditorTool.h"

#include "Veltor.Game/Graphics/Renderable.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Common {

class EditorValueBrush : public EditorTool {
public:
    using EntryMatch = std::function<bool(const EditorBrushTable::Entry*)>;

    // Keeps the table and the value, starts with an empty preview and
    // selects the entry. InvalidOperationError naming the value when no
    // entry has it; NullReferenceError for an absent entry met on the way.
    // The renderer must outlive the brush.
    void Init(const EditorBrushTable& table, uint16_t value, WorldRenderer& renderer);

    uint16_t Value() const noexcept { return value_; }
    const std::shared_ptr<const EditorBrushEntry>& Selected() const noexcept { return selected_; }
    const RenderableList& Preview() const noexcept { return preview_; }

    // Whether a pair's entry has the value, all 16 bits. NullReferenceError
    // for no pair or a pair without an entry.
    static EntryMatch HasBrushValue(uint16_t value);

    // Uses no event yet.
    bool HandleMouse(const PointerInput&) override { return false; }

private:
    const EditorBrushTable* table_ = nullptr;
    WorldRenderer* renderer_ = nullptr;
    RenderableList preview_;
    uint16_t value_ = 0;
    std::shared_ptr<const EditorBrushEntry> selected_;
};

} // namespace Veltor::Common
