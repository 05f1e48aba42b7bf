#pragma once

// A legacy archive opened into a table of its entries over one shared data
// stream. Every read first checks that the archive is open and that the
// caller's access token is the one it was opened with (and still valid);
// then an entry is found by its id and read through a bounded view. The
// stream lives in one slot that the archive and its entry handles share:
// Dispose empties it with one atomic exchange, so the stream is given back
// once and the handles end with the archive. No locks.

#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Veltor {
class SharedStreamSegment;
class Stream;
} // namespace Veltor

namespace Veltor::Tesk {

class ArchiveEntryHandle;

class OpenArchive {
public:
    // The archive's data stream, or null once the archive is disposed.
    struct StreamSlot {
        std::atomic<std::shared_ptr<SharedStreamSegment>> Stream;
    };

    // ArgumentNullError for a missing stream; ArgumentError naming the id of
    // an entry listed twice.
    OpenArchive(std::vector<ArchiveEntry> entries, std::shared_ptr<SharedStreamSegment> dataStream,
                Common::AccessToken owner);
    ~OpenArchive();
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    const std::vector<ArchiveEntry>& Entries() const noexcept { return entries_; }
    const Common::AccessToken& Owner() const noexcept { return owner_; }
    // Null when the id is not listed.
    const ArchiveEntry* FindEntry(int32_t id) const;

    // The stream, for a token of the archive's owner and scope that is still
    // valid: ObjectDisposedError once disposed, InvalidOperationError for a
    // null or foreign token, then the token's own check.
    std::shared_ptr<SharedStreamSegment> CheckAccess(const Common::AccessToken* token) const;
    // The entry's bytes; null for an id the archive does not list (after
    // the access check).
    std::unique_ptr<Stream> OpenEntry(int32_t id, const Common::AccessToken* token) const;
    // A handle that opens the entry later, for as long as the archive is
    // open; null for an unlisted id (after the access check).
    std::unique_ptr<ArchiveEntryHandle> OpenEntryHandle(int32_t id, const Common::AccessToken* token) const;

    // Gives the stream back, once.
    void Dispose();
    bool IsDisposed() const noexcept { return slot_->Stream.load() == nullptr; }

private:
    std::vector<ArchiveEntry> entries_;
    std::unordered_map<int32_t, std::size_t> entriesById_;
    std::shared_ptr<StreamSlot> slot_;
    Common::AccessToken owner_;
};

} // namespace Veltor::Tesk
