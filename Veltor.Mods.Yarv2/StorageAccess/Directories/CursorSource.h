#pragma once

// The source behind a SourceCursor. The cursor calls it under its lock, one
// call at a time.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/CursorStep.h"

#include <memory>

namespace Veltor::Yarv2 {

class CursorSource {
public:
    virtual ~CursorSource() = default;
    // Moves to the next item; false at the end.
    virtual bool TakeNext() = 0;
    // The caller is done with the item.
    virtual void MarkDone(const CursorItem& item) = 0;
    virtual void Dispose() = 0;
    // The item object of the item taken last.
    virtual std::shared_ptr<CursorItem> MakeItem(const SourceCursor& cursor, int64_t owner, int64_t sequence) = 0;
    // Whether the item is the one the cursor handed out last.
    virtual bool IsCurrentItem(const CursorItem& item, const SourceCursor& cursor) const = 0;
    // Why a step was refused.
    virtual StorageResult Refusal() const = 0;
};

} // namespace Veltor::Yarv2
