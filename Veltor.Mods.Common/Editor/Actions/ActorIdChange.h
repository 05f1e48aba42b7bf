#pragma once

// The new identifier of the entity the map editor's entity panel edits. It
// is applied only when the edit is committed, since a new identifier means
// a new record: the old one leaves the registry, a copy under the
// identifier takes its place and becomes the selection. Reverting does the
// same with the identifier the entity had at first.
//
// While it selects the copy it raises the panel's reselecting flag, which
// tells the panel that the selection change is its own and reverts
// nothing. The flag is shared rather than the panel held, so a change kept
// in the history stays safe to undo after the panel is gone.

#include "Veltor.Mods.Common/Editor/Actions/ActorEditChange.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class EditorSelectTool;
class MapEntityRegistry;

class ActorIdChange final : public ActorEditChange {
public:
    // The registry must outlive the change.
    ActorIdChange(std::shared_ptr<bool> reselecting, std::shared_ptr<EditorSelectTool> tool,
                  MapEntityRegistry& registry, std::string initialId);

    // Dirty when the identifier differs from the first one, letter case
    // included.
    void SetValue(std::string id);

    const std::string& InitialId() const noexcept { return initialId_; }
    const std::optional<std::string>& NewId() const noexcept { return newId_; }
    void SetDirty(bool dirty) noexcept { dirty_ = dirty; }

    bool IsDirty() const override { return dirty_; }
    bool AppliesOnSave() const override { return true; }
    // Nothing before an identifier was set.
    void Apply(std::shared_ptr<EditorPlacedEntity>& entity) override;
    // Nothing while the record still has the first identifier.
    void Revert(std::shared_ptr<EditorPlacedEntity>& entity) override;

private:
    void Replace(std::shared_ptr<EditorPlacedEntity>& entity, const std::string& id);

    std::shared_ptr<bool> reselecting_;
    std::shared_ptr<EditorSelectTool> tool_;
    MapEntityRegistry* registry_;
    std::string initialId_;
    std::optional<std::string> newId_;
    bool dirty_ = false;
};

} // namespace Veltor::Common
