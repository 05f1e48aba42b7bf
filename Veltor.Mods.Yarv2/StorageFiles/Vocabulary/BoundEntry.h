#pragma once

// A stored entry bound to an open stream of its file, checked against the
// entry's size. The stream is handed out once (TakeStream) or closed on
// Dispose, whichever comes first; the other then finds nothing.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Veltor::Yarv2 {

class BoundEntry : public Disposable {
public:
    // First failure wins: ArgumentNullError for an absent stream, then for
    // an absent entry; ArgumentError naming "stream" for a stream that
    // cannot read or seek, and (its own message) for one not at position 0
    // or whose length is not the entry's size. The stream is moved from
    // only on success, so a refused caller still owns it.
    static std::shared_ptr<BoundEntry> Create(const std::optional<StoredEntry>& entry,
                                              std::unique_ptr<Stream>&& stream);

    ~BoundEntry() override;
    BoundEntry(const BoundEntry&) = delete;
    BoundEntry& operator=(const BoundEntry&) = delete;

    const StoredEntry& Entry() const noexcept { return entry_; }
    // The caller owns the stream from here; InvalidOperationError when it
    // was already taken or the binding disposed.
    std::unique_ptr<Stream> TakeStream();
    void Dispose() override;

private:
    BoundEntry(StoredEntry entry, std::unique_ptr<Stream> stream)
        : entry_(std::move(entry)), stream_(std::move(stream)) {}

    std::unique_ptr<Stream> Exchange();

    const StoredEntry entry_;
    std::mutex mutex_;
    std::unique_ptr<Stream> stream_;
};

} // namespace Veltor::Yarv2
