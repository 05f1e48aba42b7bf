/*
 * Collects the changes made to one entity and answers which of them differ from the starting
 * state. The identifier change exists from construction and other changes are appended through
 * Add; the dirty ones can be handed out as a list or reverted here.
 */
#include "Veltor.Mods.Common/Editor/Actions/ActorEditSession.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditChange.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorIdChange.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

ActorEditSession::ActorEditSession(std::shared_ptr<bool> reselecting, std::shared_ptr<EditorSelectTool> tool,
                                   MapEntityRegistry& registry, std::shared_ptr<EditorPlacedEntity> entity)
    : entity_(std::move(entity)) {
    if (entity_ == nullptr) throw ArgumentNullError("entity");
    idChange_ = std::make_shared<ActorIdChange>(std::move(reselecting), std::move(tool), registry, entity_->Name());
    // The list and idChange_ share one object, so what SetId sets is seen by HasChanges,
    // DirtyChanges and Revert.
    changes_.push_back(idChange_);
}

ActorEditSession::~ActorEditSession() = default;

void ActorEditSession::SetId(std::string id) { idChange_->SetValue(std::move(id)); }

void ActorEditSession::Add(ChangePtr change) {
    if (change == nullptr) throw ArgumentNullError("change");
    changes_.push_back(std::move(change));
}

bool ActorEditSession::HasChanges() const {
    return std::any_of(changes_.begin(), changes_.end(), [](const ChangePtr& change) { return change->IsDirty(); });
}

// The list is new, but its entries are the session's own change objects, not copies.
std::vector<ActorEditSession::ChangePtr> ActorEditSession::DirtyChanges() const {
    std::vector<ChangePtr> dirty;
    for (const ChangePtr& change : changes_)
        if (change->IsDirty()) dirty.push_back(change);
    return dirty;
}

void ActorEditSession::Revert() {
    // Taken first: a change's revert must not see the list it walks change.
    const std::vector<ChangePtr> dirty = DirtyChanges();
    // entity_ goes in by reference, so after an identifier revert Entity() answers the replacement
    // record.
    for (const ChangePtr& change : dirty) change->Revert(entity_);
}

} // namespace Veltor::Common
