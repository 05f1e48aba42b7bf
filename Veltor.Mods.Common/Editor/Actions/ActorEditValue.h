#pragma once

// A value of the edited entity (a flag, a slider's number, an owner, a
// chosen text) with the setter that writes it. The panel calls the setter
// itself as the user edits and tells the value here, so that a revert can
// write the first value back and a redo the last one again.

#include "Veltor.Mods.Common/Editor/Actions/ActorEditChange.h"

#include <functional>
#include <memory>
#include <utility>

namespace Veltor::Common {

template <class T, class Equal = std::equal_to<T>>
class ActorEditValue final : public ActorEditChange {
public:
    using Setter = std::function<void(EditorPlacedEntity& entity, const T& value)>;

    ActorEditValue(Setter setter, T value) : setter_(std::move(setter)), current_(value), initial_(std::move(value)) {}

    // Clean again once the value is back at the first one.
    void SetValue(T value) {
        dirty_ = !Equal{}(initial_, value);
        current_ = std::move(value);
    }

    const T& Current() const noexcept { return current_; }
    const T& Initial() const noexcept { return initial_; }
    void SetDirty(bool dirty) noexcept { dirty_ = dirty; }

    bool IsDirty() const override { return dirty_; }
    bool AppliesOnSave() const override { return false; }
    void Apply(std::shared_ptr<EditorPlacedEntity>& entity) override { setter_(*entity, current_); }
    void Revert(std::shared_ptr<EditorPlacedEntity>& entity) override { setter_(*entity, initial_); }

private:
    Setter setter_;
    T current_;
    T initial_;
    bool dirty_ = false;
};

} // namespace Veltor::Common
