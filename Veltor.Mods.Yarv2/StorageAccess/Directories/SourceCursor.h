#pragma once

// Hands out the items of a source one at a time: the next item comes only
// after the caller accepted the previous one. Next, Accept and Close take
// the cursor's one lock, which is left on every path, errors included.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/CursorSource.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/CursorStep.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace Veltor::Yarv2 {

class SourceCursor {
public:
    // ArgumentNullError without a source. Items carry no payload or one of
    // exactly payloadType.
    SourceCursor(int64_t owner, std::unique_ptr<CursorSource> source, const std::type_info& payloadType);
    SourceCursor(const SourceCursor&) = delete;
    SourceCursor& operator=(const SourceCursor&) = delete;
    ~SourceCursor();

    // Refused (status 2) once closed or while an item is outstanding; the
    // end (status 1) when the source has no more; otherwise the next item
    // (status 0). InvalidCastError for a payload of another type,
    // OverflowError when the sequence would pass its largest value.
    CursorStep Next();
    // Tells the source the outstanding item is done. InvalidOperationError
    // when the cursor is closed, nothing is outstanding or the item is not
    // the outstanding one.
    void Accept(const CursorItem* item);
    // Finishes the outstanding item, if any, and disposes the source; a
    // second call does nothing.
    void Close();

    int64_t Owner() const noexcept { return owner_; }
    // The sequence number of the item handed out last; lock-free, so the
    // source may ask it from inside the cursor's calls.
    int64_t Sequence() const noexcept { return counter_.load(std::memory_order_acquire); }

private:
    mutable std::mutex lock_;
    int64_t owner_;
    std::unique_ptr<CursorSource> source_;
    const std::type_info* payloadType_;
    std::shared_ptr<const CursorItem> outstanding_;
    bool finished_ = false;
    std::atomic<int64_t> counter_{0};
};

} // namespace Veltor::Yarv2
