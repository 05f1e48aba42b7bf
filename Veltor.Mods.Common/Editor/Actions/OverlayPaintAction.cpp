/*
 * Paint writes to the layer at once and logs each change; redo and undo replay that log with the
 * new or the earlier values.
 */
#include "Veltor.Mods.Common/Editor/Actions/OverlayPaintAction.h"

#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

#include <string>

namespace Veltor::Common {

OverlayPaintAction::OverlayPaintAction(CellOverlayLayer& layer, std::optional<int32_t> value)
    : layer_(&layer), value_(value) {}

void OverlayPaintAction::Paint(PackedCell cell) {
    for (const PackedCell covered : layer_->MirrorCells(cell)) {
        const std::optional<int32_t> current = layer_->TypeAt(covered);
        // Skipping recorded cells keeps their first entry: painting 3 over a cell that held 1 logs
        // 1, and a second pass adds nothing.
        if (current == value_ || recorded_.Contains(covered)) continue;
        recorded_.Set(covered, true);
        changes_.push_back({covered, current});
        layer_->SetCell(covered, value_);
    }
    // The count includes mirrored cells and grows with the stroke, so the text is rebuilt on every
    // call.
    const auto count = static_cast<int32_t>(changes_.size());
    description_ =
        value_ ? EditorActionText::CountAndType(EditorActionText::PaintedOverlay, count, std::to_string(*value_))
               : EditorActionText::Count(EditorActionText::ErasedOverlay, count);
}

void OverlayPaintAction::Reapply() {
    for (const OverlayChange& change : changes_) layer_->SetCell(change.Cell, value_);
}

// No cell occurs twice in the list, so forward order restores correctly.
void OverlayPaintAction::Revert() {
    for (const OverlayChange& change : changes_) layer_->SetCell(change.Cell, change.Previous);
}

} // namespace Veltor::Common
