/*
 * Unregisters one placed entity to remove it and registers the same shared record to undo that.
 */
#include "Veltor.Mods.Common/Editor/Actions/RemoveEntityAction.h"

#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include <utility>

namespace Veltor::Common {

// The text is read from the record before the move, as description_ is declared first; record must
// not be null.
RemoveEntityAction::RemoveEntityAction(MapEntityRegistry& registry, std::shared_ptr<EditorPlacedEntity> record)
    : description_(EditorActionText::Record(EditorActionText::RemovedEntity, *record)), registry_(&registry),
      record_(std::move(record)) {}

void RemoveEntityAction::Reapply() { registry_->Unregister(*record_); }

void RemoveEntityAction::Revert() { registry_->Register(record_, false); }

} // namespace Veltor::Common
