/*
 * Works in one of two modes: over a state source it only counts and describes, while over a layer
 * it also clears and restores. A null layer pointer marks the first mode.
 */
#include "Veltor.Mods.Common/Editor/Actions/EditorObjectAction.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"

namespace Veltor::Common {

// The subtraction is done unsigned because signed overflow is undefined. Given 5 and Taken 2 yield
// 3; Given 2 and Taken 5 yield -3.
int32_t EditorObjectAction::ValueSpan(const EditorStateTally* value) {
    if (value == nullptr) throw NullReferenceError("An editor state value is absent.");
    return static_cast<int32_t>(static_cast<uint32_t>(value->Given) - static_cast<uint32_t>(value->Taken));
}

void EditorObjectAction::Init(const EditorStateSource* source) {
    if (source == nullptr) throw NullReferenceError("The editor action has no object to clear.");
    source_ = source;
    saved_ = source->EditorState();
    // Negative spans count too: spans of 3 and -1 give a total of 2.
    uint32_t total = 0;
    for (const auto& [key, tally] : saved_) total += static_cast<uint32_t>(ValueSpan(&tally));
    total_ = static_cast<int32_t>(total);
    description_ = LocalizeText(DescriptionKey, {CountArgument, total_});
}

EditorObjectAction::EditorObjectAction(CellOverlayLayer& layer) : layer_(&layer) {
    uint32_t total = 0;
    for (const auto& [key, cells] : layer.TypeCells()) {
        // A type with an empty cell set still gets an entry, so the saved table has the same keys
        // as the layer.
        std::vector<PackedCell>& saved = savedCells_.Set(key, {});
        saved.reserve(cells.Count());
        for (const auto& [cell, set] : cells) saved.push_back(cell);
        total += static_cast<uint32_t>(cells.Count());
    }
    total_ = static_cast<int32_t>(total);
    description_ = LocalizeText(DescriptionKey, {CountArgument, total_});
}

// The saved cells stay untouched, so a later undo can restore them again.
void EditorObjectAction::Reapply() {
    if (layer_ != nullptr) layer_->ClearAll();
}

void EditorObjectAction::Revert() {
    if (layer_ != nullptr) layer_->RestoreAll(savedCells_);
}

} // namespace Veltor::Common
