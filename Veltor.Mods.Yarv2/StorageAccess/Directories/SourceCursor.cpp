/*
 * Runs a source through a strict cycle: Next hands out a numbered item, Accept reports it done,
 * and Close settles whatever is left. The lock is held while the source is called, so a source
 * must not call back into these three; Sequence takes no lock and may be asked.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SourceCursor.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <exception>

#include <limits>

namespace Veltor::Yarv2 {

SourceCursor::SourceCursor(int64_t owner, std::unique_ptr<CursorSource> source, const std::type_info& payloadType)
    : owner_(owner), source_(std::move(source)), payloadType_(&payloadType) {
    if (!source_) throw ArgumentNullError("source");
}

SourceCursor::~SourceCursor() {
    try {
        Close();
    } catch (const std::exception& error) {
        // A destructor cannot raise: a cursor dropped without Close logs
        // what its source said instead.
        WriteLogLine("storage", fmt::format("A dropped cursor's source failed to finish: {}", error.what()));
    }
}

CursorStep SourceCursor::Next() {
    std::lock_guard guard(lock_);
    // The source is still asked for its refusal after Close, so it has to answer that even once
    // disposed.
    if (finished_ || outstanding_) return CursorStep{CursorStep::Refused, source_->Refusal(), nullptr};
    if (!source_->TakeNext()) return CursorStep{CursorStep::End, std::nullopt, nullptr};
    // Relaxed is enough because the counter is written under this same lock.
    const int64_t counter = counter_.load(std::memory_order_relaxed);
    if (counter == std::numeric_limits<int64_t>::max()) throw OverflowError();
    const int64_t sequence = counter + 1;
    std::shared_ptr<CursorItem> item = source_->MakeItem(*this, owner_, sequence);
    // Stored after MakeItem, so a source asking Sequence from there still sees the previous
    // number: 0 while item 1 is being made. An item rejected below has used up its number.
    counter_.store(sequence, std::memory_order_release);
    if (!item) throw NullReferenceError("The cursor's source made no item.");
    if (item->Payload.has_value() && item->Payload.type() != *payloadType_)
        throw InvalidCastError("The cursor's source made an item of another payload type.");
    outstanding_ = item;
    return CursorStep{CursorStep::Item, std::nullopt, std::move(item)};
}

void SourceCursor::Accept(const CursorItem* item) {
    std::lock_guard guard(lock_);
    // The null and identity tests come first, so the source is asked about the outstanding item
    // and no other.
    if (finished_ || !outstanding_ || !item || item != outstanding_.get() || !source_->IsCurrentItem(*item, *this))
        throw InvalidOperationError("The item is not the cursor's outstanding item.");
    // Cleared whether or not the source takes the item back cleanly.
    struct Clear {
        // Declared after the guard, so it is destroyed first and the item is cleared while the
        // lock is still held.
        std::shared_ptr<const CursorItem>& outstanding;
        ~Clear() { outstanding.reset(); }
    } clear{outstanding_};
    source_->MarkDone(*item);
}

void SourceCursor::Close() {
    std::lock_guard guard(lock_);
    if (finished_) return;
    std::exception_ptr markError;
    if (outstanding_) {
        try {
            source_->MarkDone(*outstanding_);
        } catch (...) {
            // Kept for later so that a failing MarkDone does not prevent the source from being
            // disposed.
            markError = std::current_exception();
        }
    }
    outstanding_.reset();
    // Set before Dispose, so if that raises, a later Close, the destructor's included, does not
    // dispose again.
    finished_ = true;
    source_->Dispose();
    if (markError) std::rethrow_exception(markError);
}

} // namespace Veltor::Yarv2
