#include "Veltor.Mods.Common/Editor/Actions/ActorIdChange.h"

#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include <utility>

namespace Veltor::Common {

ActorIdChange::ActorIdChange(std::shared_ptr<bool> reselecting, std::shared_ptr<EditorSelectTool> tool,
                             MapEntityRegistry& registry, std::string initialId)
    : reselecting_(std::move(reselecting)), tool_(std::move(tool)), registry_(&registry),
      initialId_(std::move(initialId)) {}

void ActorIdChange::SetValue(std::string id) {
    dirty_ = id != initialId_;
    newId_ = std::move(id);
}

void ActorIdChange::Apply(std::shared_ptr<EditorPlacedEntity>& entity) {
    if (newId_) Replace(entity, *newId_);
}

void ActorIdChange::Revert(std::shared_ptr<EditorPlacedEntity>& entity) {
    // An identifier that was never applied leaves nothing to undo: a copy
    // would only take the selection from whatever the user chose meanwhile.
    if (entity->Name() != initialId_) Replace(entity, initialId_);
}

void ActorIdChange::Replace(std::shared_ptr<EditorPlacedEntity>& entity, const std::string& id) {
    registry_->Unregister(*entity);
    entity = entity->CloneAs(id);
    registry_->Register(entity, false);
    // Lowered again however the selection change ends.
    struct Lowering {
        bool* flag;
        ~Lowering() {
            if (flag != nullptr) *flag = false;
        }
    } lowering{reselecting_.get()};
    if (reselecting_ != nullptr) *reselecting_ = true;
    tool_->SetSelection(std::make_shared<const EditorSelection>(EditorSelection{nullptr, entity}));
}

} // namespace Veltor::Common
