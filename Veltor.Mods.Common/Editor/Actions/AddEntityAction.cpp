/*
 * Adds an entity record to the registry and takes it out again on undo.
 */
#include "Veltor.Mods.Common/Editor/Actions/AddEntityAction.h"

#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

namespace Veltor::Common {

AddEntityAction::AddEntityAction(MapEntityRegistry& registry, const EntityInitValues& definition)
    : registry_(&registry), definition_(definition.Clone()) {}

void AddEntityAction::Reapply() {
    // Clones again so the kept definition can serve later runs. A redo may get another name, so
    // the description is rebuilt too.
    added_ = registry_->Add(registry_->NextFreeName(), definition_.Clone(), false);
    description_ = EditorActionText::Record(EditorActionText::AddedEntity, *added_);
}

void AddEntityAction::Revert() {
    if (added_ != nullptr) registry_->Unregister(*added_);
}

} // namespace Veltor::Common
