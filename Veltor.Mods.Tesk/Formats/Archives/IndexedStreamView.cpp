/*
 * Serves an archive's named entries as a content package. The constructor copies the names into an
 * index and a list; a lookup by name goes through the index to an id, which the archive then opens
 * under the view's token. Dispose swaps the archive pointer for null, after which reads raise
 * while the copied names still answer.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/IndexedStreamView.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryHandle.h"
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"

#include <utility>

namespace Veltor::Tesk {

IndexedStreamView::IndexedStreamView(std::string name, std::shared_ptr<OpenArchive> archive, Common::AccessToken token,
                                     ContentFileSystem* context)
    : token_(std::move(token)), context_(context), name_(std::move(name)) {
    if (archive == nullptr) throw ArgumentNullError("archive");
    // Of two names that are equal without case, the first in the archive's order wins. The later
    // one is left out of the list too, and stays reachable by its id.
    for (const ArchiveEntry& entry : archive->Entries())
        if (entry.Name.has_value() && index_.emplace(*entry.Name, entry.Id).second) names_.push_back(*entry.Name);
    // Stored last, because the loop above still reads the pointer that this move empties.
    archive_.store(std::move(archive));
}

IndexedStreamView::~IndexedStreamView() {
    try {
        Dispose();
    } catch (...) {
        // Closing the archive failed; nothing is left to give back.
    }
}

std::shared_ptr<OpenArchive> IndexedStreamView::RequireArchive() const {
    // The caller gets its own reference, so a Dispose on another thread cannot destroy the archive
    // object during a read.
    std::shared_ptr<OpenArchive> archive = archive_.load();
    if (archive == nullptr) throw ObjectDisposedError("IndexedStreamView");
    return archive;
}

std::vector<std::string> IndexedStreamView::Contents() const { return names_; }

std::vector<ArchiveEntry> IndexedStreamView::Entries() const { return RequireArchive()->Entries(); }

std::unique_ptr<Stream> IndexedStreamView::GetStream(std::string_view name) const {
    // Comes before the name tests, so a disposed view raises even for an empty or unknown name.
    const std::shared_ptr<OpenArchive> archive = RequireArchive();
    if (name.empty()) return nullptr;
    auto it = index_.find(std::string(name));
    if (it == index_.end()) return nullptr;
    return archive->OpenEntry(it->second, &token_);
}

std::unique_ptr<ArchiveEntryHandle> IndexedStreamView::OpenEntryHandle(int32_t id) const {
    return RequireArchive()->OpenEntryHandle(id, &token_);
}

bool IndexedStreamView::Contains(std::string_view name) const {
    return !name.empty() && index_.contains(std::string(name));
}

std::shared_ptr<ContentPackage> IndexedStreamView::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    // A view made without a file system refuses each call, even one that passes null too.
    if (fileSystem != context_ || context_ == nullptr)
        throw InvalidOperationError("A legacy archive opens the packages inside it only for the file system that "
                                    "opened the archive.");
    std::unique_ptr<Stream> stream = GetStream(name);
    if (stream == nullptr) return nullptr;
    std::shared_ptr<ContentPackage> package;
    if (context_->TryParseNestedPackage(stream, name, token_.Context(), package)) return package;
    // The parser may have taken the stream over and left null, so it is closed only if still held.
    if (stream != nullptr) stream->Close();
    return nullptr;
}

void IndexedStreamView::Dispose() {
    // The exchange gives the archive to one caller alone; a second or concurrent Dispose finds
    // null and does nothing.
    if (std::shared_ptr<OpenArchive> old = archive_.exchange(nullptr)) old->Dispose();
}

} // namespace Veltor::Tesk
