/*
 * Selects the table entry a brush paints with by comparing 16-bit values. Init stores its
 * arguments, then runs the predicate from HasBrushValue over the table.
 */
#include "Veltor.Mods.Common/Editor/EditorValueBrush.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

EditorValueBrush::EntryMatch EditorValueBrush::HasBrushValue(uint16_t value) {
    return [value](const EditorBrushTable::Entry* pair) {
        if (pair == nullptr || pair->second == nullptr) throw NullReferenceError("A value brush entry is absent.");
        return pair->second->BrushValue() == value;
    };
}

void EditorValueBrush::Init(const EditorBrushTable& table, uint16_t value, WorldRenderer& renderer) {
    table_ = &table;
    renderer_ = &renderer;
    preview_.clear();
    value_ = value;
    const EntryMatch matches = HasBrushValue(value_);
    // The first match ends the search, so of two entries with the same value the earlier wins, and
    // an absent entry behind the match is never noticed.
    for (const EditorBrushTable::Entry& pair : table.BrushEntries()) {
        if (!matches(&pair)) continue;
        selected_ = pair.second;
        return;
    }
    throw InvalidOperationError(fmt::format("No entry of the brush's table has the value {}.", value_));
}

} // namespace Veltor::Common
