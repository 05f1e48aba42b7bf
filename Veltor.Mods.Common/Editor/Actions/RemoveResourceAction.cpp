/*
 * Empties one resource cell and can refill it from the type and density saved by the latest run.
 */
#include "Veltor.Mods.Common/Editor/Actions/RemoveResourceAction.h"

#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"

namespace Veltor::Common {

RemoveResourceAction::RemoveResourceAction(ResourceLayer& layer, PackedCell cell, std::string_view type)
    : description_(EditorActionText::Type(EditorActionText::RemovedResource, type)), layer_(&layer), cell_(cell) {}

// The contents must be read before the clear, or undo would have nothing to restore.
void RemoveResourceAction::Reapply() {
    const ResourceCellContents contents = layer_->ContentsAt(cell_);
    savedType_ = contents.Type;
    savedDensity_ = contents.Density;
    layer_->ClearResource(cell_);
}

void RemoveResourceAction::Revert() {
    layer_->ClearResource(cell_);
    // An empty saved type means the cell held nothing, so clearing it was enough.
    if (!savedType_.empty()) layer_->AddResource(savedType_, cell_, savedDensity_);
}

} // namespace Veltor::Common
