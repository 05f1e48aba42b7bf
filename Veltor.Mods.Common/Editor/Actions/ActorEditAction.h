#pragma once

// A committed edit of the map editor's entity panel as one step of the
// edit history. The value changes were applied live before the commit, so
// the first execution applies only what waits for the commit (a new
// identifier); undo reverts every change and redo applies every change
// again, in order, each on the record the one before left in place.

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ActorEditChange;
class EditorPlacedEntity;

class ActorEditAction final : public IUndoableEdit {
public:
    // The kind and the identifier; after a rename the kind, the old and the
    // new identifier.
    static constexpr std::string_view EditedKey = "editor-history-edited-entity";
    static constexpr std::string_view RenamedKey = "editor-history-renamed-entity";
    static constexpr std::string_view OldIdArgument = "old-id";
    static constexpr std::string_view NewIdArgument = "new-id";

    // The changes are the action's own from now on.
    ActorEditAction(std::shared_ptr<EditorPlacedEntity> entity, std::vector<std::shared_ptr<ActorEditChange>> changes);
    ~ActorEditAction() override;

    void Execute() override;
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return text_; }

    const std::shared_ptr<EditorPlacedEntity>& Entity() const noexcept { return entity_; }
    const std::vector<std::shared_ptr<ActorEditChange>>& Changes() const noexcept { return changes_; }

private:
    std::string text_;
    std::shared_ptr<EditorPlacedEntity> entity_;
    std::vector<std::shared_ptr<ActorEditChange>> changes_;
};

} // namespace Veltor::Common
