/*
 * Holds an archive's entries, a table from id to position, and the slot with the data stream. An
 * opening passes CheckAccess, looks up the id, and then makes either a view of the bytes or a
 * handle for later. The handles share the slot, so when Dispose empties it, the archive and its
 * handles stop opening entries together.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryHandle.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Tesk {

OpenArchive::OpenArchive(std::vector<ArchiveEntry> entries, std::shared_ptr<SharedStreamSegment> dataStream,
                         Common::AccessToken owner)
    : entries_(std::move(entries)), slot_(std::make_shared<StreamSlot>()), owner_(std::move(owner)) {
    if (dataStream == nullptr) throw ArgumentNullError("dataStream");
    // The table keeps positions in entries_, so the vector must not be reordered afterwards. A
    // repeated id is refused even when both entries describe the same bytes.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entriesById_.emplace(entries_[i].Id, i).second)
            throw ArgumentError(
                fmt::format("The archive lists the id {:08X} twice.", static_cast<uint32_t>(entries_[i].Id)),
                "entries");
    slot_->Stream.store(std::move(dataStream));
}

OpenArchive::~OpenArchive() {
    try {
        Dispose();
    } catch (...) {
        // Closing the stream failed; nothing is left to give back.
    }
}

const ArchiveEntry* OpenArchive::FindEntry(int32_t id) const {
    auto it = entriesById_.find(id);
    // The pointer leads into entries_ and is good only while the archive lives.
    return it == entriesById_.end() ? nullptr : &entries_[it->second];
}

std::shared_ptr<SharedStreamSegment> OpenArchive::CheckAccess(const Common::AccessToken* token) const {
    std::shared_ptr<SharedStreamSegment> stream = slot_->Stream.load();
    // Disposal is reported ahead of a wrong token, and a token of another identity is refused
    // before its own check runs.
    if (stream == nullptr) throw ObjectDisposedError("OpenArchive");
    if (token == nullptr || !token->SameIdentity(owner_))
        throw InvalidOperationError("The access token does not belong to this legacy archive.");
    token->Check();
    return stream;
}

std::unique_ptr<Stream> OpenArchive::OpenEntry(int32_t id, const Common::AccessToken* token) const {
    const std::shared_ptr<SharedStreamSegment> stream = CheckAccess(token);
    const ArchiveEntry* entry = FindEntry(id);
    // An unknown id gives null rather than an error, but only to a caller whose token has passed.
    if (entry == nullptr) return nullptr;
    return stream->CreateSubView(entry->Offset, entry->Length);
}

std::unique_ptr<ArchiveEntryHandle> OpenArchive::OpenEntryHandle(int32_t id, const Common::AccessToken* token) const {
    // Called for its errors alone; the handle loads the slot again when it is opened.
    CheckAccess(token);
    const ArchiveEntry* entry = FindEntry(id);
    if (entry == nullptr) return nullptr;
    // The handle carries the archive's own token, not the caller's, and may outlive the archive
    // object because it co-owns the slot.
    return std::make_unique<ArchiveEntryHandle>(entry->Name, entry->Length, entry->Offset, slot_, owner_);
}

void OpenArchive::Dispose() {
    // The exchange hands the stream to one caller, so Release runs once even though the destructor
    // calls Dispose again.
    if (std::shared_ptr<SharedStreamSegment> old = slot_->Stream.exchange(nullptr)) old->Release();
}

} // namespace Veltor::Tesk
