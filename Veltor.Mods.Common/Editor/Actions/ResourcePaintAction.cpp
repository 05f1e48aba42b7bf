/*
 * Paints cells as the stroke goes and keeps one change per cell for undo and redo. Paint writes to
 * the layer at once, so Execute has nothing left to do; Reapply and Revert then replay the kept
 * changes.
 */
#include "Veltor.Mods.Common/Editor/Actions/ResourcePaintAction.h"

#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

#include <utility>

namespace Veltor::Common {

ResourcePaintAction::ResourcePaintAction(std::string type, ResourceLayer& layer)
    : layer_(&layer), type_(std::move(type)) {}

void ResourcePaintAction::Fill(const ResourceChange& change) {
    layer_->ClearResource(change.Cell);
    layer_->AddResource(change.NewType, change.Cell, layer_->MaxDensity(change.NewType));
}

void ResourcePaintAction::Paint(ResourceChange change) {
    Fill(change);
    // Painting a cell again writes it again but records nothing: a second Previous could hold the
    // stroke's own paint. Cells A, B, A give a count of 2.
    if (!recorded_.Contains(change.Cell)) {
        recorded_.Set(change.Cell, true);
        changes_.push_back(std::move(change));
    }
    description_ =
        EditorActionText::CountAndType(EditorActionText::PaintedResource, static_cast<int32_t>(changes_.size()), type_);
}

void ResourcePaintAction::Reapply() {
    for (const ResourceChange& change : changes_) Fill(change);
}

void ResourcePaintAction::Revert() {
    for (const ResourceChange& change : changes_) {
        layer_->ClearResource(change.Cell);
        if (!change.Previous.Type.empty())
            layer_->AddResource(change.Previous.Type, change.Cell, change.Previous.Density);
    }
}

} // namespace Veltor::Common
