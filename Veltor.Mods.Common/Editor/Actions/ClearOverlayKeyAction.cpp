/*
 * The saved list is filled once, at construction, and neither clearing nor restoring changes it,
 * so undo and redo can alternate any number of times. Only the layer's content for this one key is
 * touched.
 */
#include "Veltor.Mods.Common/Editor/Actions/ClearOverlayKeyAction.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

namespace {

// A key whose cell set exists but is empty passes and yields an empty list; only an absent set
// throws.
std::vector<PackedCell> SavedKeyCells(const CellOverlayLayer& layer, int32_t key) {
    const CellOverlayLayer::CellSet* cells = layer.TypeCells().Find(key);
    if (cells == nullptr) throw KeyNotFoundError(fmt::format("The overlay layer has no cells of the type {}.", key));
    std::vector<PackedCell> saved;
    saved.reserve(cells->Count());
    for (const auto& [cell, set] : *cells) saved.push_back(cell);
    return saved;
}

} // namespace

// The parameter key is handed to SavedKeyCells because key_ is declared after saved_ and has no
// value yet at that point.
ClearOverlayKeyAction::ClearOverlayKeyAction(CellOverlayLayer& layer, int32_t key)
    : layer_(&layer), saved_(SavedKeyCells(layer, key)), key_(key) {
    description_ = EditorActionText::CountAndType(EditorActionText::ClearedOverlayType,
                                                  static_cast<int32_t>(saved_.size()), std::to_string(key));
}

void ClearOverlayKeyAction::Reapply() { layer_->ClearType(key_); }

void ClearOverlayKeyAction::Revert() { layer_->ReplaceTypeCells(key_, saved_); }

} // namespace Veltor::Common
