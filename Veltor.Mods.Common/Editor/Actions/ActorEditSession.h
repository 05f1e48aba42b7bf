#pragma once

// What the map editor's entity panel changed on one entity while it was
// shown: the identifier change first, then the value changes in the order
// the panel added them (the owner, then the options in row order). Since
// the identifier change comes first, a revert restores the record with the
// first identifier before the values are written back to it.

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class ActorEditChange;
class ActorIdChange;
class EditorPlacedEntity;
class EditorSelectTool;
class MapEntityRegistry;

class ActorEditSession {
public:
    using ChangePtr = std::shared_ptr<ActorEditChange>;

    // The reselecting flag is the panel's (see ActorIdChange). The registry
    // must outlive the session.
    ActorEditSession(std::shared_ptr<bool> reselecting, std::shared_ptr<EditorSelectTool> tool,
                     MapEntityRegistry& registry, std::shared_ptr<EditorPlacedEntity> entity);
    ~ActorEditSession();
    ActorEditSession(const ActorEditSession&) = delete;
    ActorEditSession& operator=(const ActorEditSession&) = delete;

    void SetId(std::string id);
    void Add(ChangePtr change);
    bool HasChanges() const;
    // The dirty changes in list order, taken now: a commit owns this list,
    // so later edits of the session never change what it undoes or redoes.
    std::vector<ChangePtr> DirtyChanges() const;
    // Reverts every dirty change, in list order.
    void Revert();

    const std::shared_ptr<EditorPlacedEntity>& Entity() const noexcept { return entity_; }
    const ActorIdChange& IdChange() const noexcept { return *idChange_; }
    const std::vector<ChangePtr>& Changes() const noexcept { return changes_; }

private:
    std::shared_ptr<ActorIdChange> idChange_;
    std::vector<ChangePtr> changes_;
    std::shared_ptr<EditorPlacedEntity> entity_;
};

} // namespace Veltor::Common
