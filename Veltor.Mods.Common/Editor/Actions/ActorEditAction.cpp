/*
 * Runs a list of entity changes as one history step. Each change receives the action's own entity
 * pointer by reference, so when one swaps in a new record, the following changes and the next undo
 * or redo work on that record.
 */
#include "Veltor.Mods.Common/Editor/Actions/ActorEditAction.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditChange.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"

#include <utility>

namespace Veltor::Common {

ActorEditAction::ActorEditAction(std::shared_ptr<EditorPlacedEntity> entity,
                                 std::vector<std::shared_ptr<ActorEditChange>> changes)
    : entity_(std::move(entity)), changes_(std::move(changes)) {
    if (entity_ == nullptr) throw ArgumentNullError("entity");
    text_ = EditorActionText::Record(EditedKey, *entity_);
}

ActorEditAction::~ActorEditAction() = default;

void ActorEditAction::Execute() {
    // Holds the old record so that its name is still readable after a rename, and so that
    // comparing pointers shows whether a change replaced it.
    const std::shared_ptr<EditorPlacedEntity> before = entity_;
    for (const auto& change : changes_)
        if (change->AppliesOnSave()) change->Apply(entity_);
    if (entity_ != before)
        text_ = LocalizeText(RenamedKey, {EditorActionText::TypeArgument, entity_->TypeName(), OldIdArgument,
                                          before->Name(), NewIdArgument, entity_->Name()});
}

void ActorEditAction::Reapply() {
    for (const auto& change : changes_) change->Apply(entity_);
}

// Walks the list forwards, not backwards, so an identifier change at its head restores the record
// before the values are written to it.
void ActorEditAction::Revert() {
    for (const auto& change : changes_) change->Revert(entity_);
}

} // namespace Veltor::Common
