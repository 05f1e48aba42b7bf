#pragma once

// One change the map editor can take back: it applies itself when first
// recorded, reverses itself on undo and applies itself again on redo. The
// description is the localised text shown in the history list.

#include <string>

namespace Veltor::Common {

class IUndoableEdit {
public:
    virtual ~IUndoableEdit() = default;

    virtual void Execute() = 0;
    virtual void Reapply() = 0;
    virtual void Revert() = 0;
    virtual const std::string& Description() const = 0;
};

} // namespace Veltor::Common
