/*
 * Both ends of the move are stored as absolute cells, so undo and redo set a position instead of
 * applying a difference.
 */
#include "Veltor.Mods.Common/Editor/Actions/MoveEntityAction.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include <utility>

namespace Veltor::Common {

// The members are initialized in declaration order: record_ is filled before start_ reads its
// cell, and start_ before target_ copies it.
MoveEntityAction::MoveEntityAction(std::shared_ptr<EditorPlacedEntity> record, MapEntityRegistry& registry,
                                   WorldRenderer& renderer, Int2Pair grabOffset, CellOffset cellOffset)
    : record_(std::move(record)), registry_(&registry), renderer_(&renderer), grabOffset_(grabOffset),
      cellOffset_(cellOffset), start_(record_->Cell()), target_(start_) {
    // Until the record follows the pointer the move reads as one to where it stands.
    description_ = EditorActionText::Move(record_->Name(), start_, target_);
}

// Each call starts from the cursor, not the last target, so no error builds up over a drag. Cursor
// (100,50) with grab offset (3,-2) looks up (103,48); if that is cell (7,4), a cell offset of
// (-1,0) gives (6,4).
void MoveEntityAction::Follow(Int2Pair cursor) {
    target_ = renderer_->Viewport().ViewToWorld(cursor + grabOffset_) + cellOffset_;
    followed_ = true;
    registry_->MoveToCell(*record_, target_);
    description_ = EditorActionText::Move(record_->Name(), start_, target_);
}

void MoveEntityAction::Reapply() { registry_->MoveToCell(*record_, target_); }

void MoveEntityAction::Revert() { registry_->MoveToCell(*record_, start_); }

} // namespace Veltor::Common
