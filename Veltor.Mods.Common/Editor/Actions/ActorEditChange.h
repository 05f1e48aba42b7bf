#pragma once

// One change the map editor's entity panel recorded for the entity it
// edits. Value changes are applied live as the user edits and only
// reverted or applied again later; the identifier change is applied when
// the edit is committed. Either may put a new record in place of the one
// passed (a renamed entity is a new record), so the record is passed by
// reference and later changes act on the new one.

#include <memory>

namespace Veltor::Common {

class EditorPlacedEntity;

class ActorEditChange {
public:
    virtual ~ActorEditChange() = default;

    // Differs from what the entity had when editing began.
    virtual bool IsDirty() const = 0;
    // Must be applied when the edit is committed.
    virtual bool AppliesOnSave() const = 0;
    virtual void Apply(std::shared_ptr<EditorPlacedEntity>& entity) = 0;
    // Back to what the entity had when editing began.
    virtual void Revert(std::shared_ptr<EditorPlacedEntity>& entity) = 0;
};

} // namespace Veltor::Common
