/*
 * Opens stored items relative to a package folder's handle and hands them out after a full read
 * has confirmed length and digest. Create moves the handle from the box into the object, and both
 * OpenVerified overloads reduce their record to a name, size and digest for OpenChecked. That
 * method takes a use of the directory handle, checks the content, rewinds the stream and passes
 * the stream and the use on to the reader. Dispose empties the slot, after which opening fails.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PackageDirectory.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <array>

namespace Veltor::Yarv2 {

std::unique_ptr<PackageDirectory>
PackageDirectory::Create(DirectoryHandleBox* box, const std::optional<std::string>& id, const RelativeOpen& opener) {
    // Checked before the box is emptied, so a malformed identifier leaves the handle with the
    // caller.
    std::optional<std::string> idP = RequireTaggedIdPOrAbsent(id, "id");
    if (!box) throw ArgumentNullError("box");
    auto handle = DirectoryHandleBox::Take(*box);
    return std::unique_ptr<PackageDirectory>(new PackageDirectory(std::move(handle), std::move(idP), opener));
}

PackageDirectory::PackageDirectory(std::shared_ptr<SharedFileHandle> handle, std::optional<std::string> id,
                                   const RelativeOpen& opener)
    : slot_(std::move(handle)), idP_(std::move(id)), opener_(&opener) {}

std::unique_ptr<VerifyingReadStream> PackageDirectory::OpenVerified(const ItemRecord* item) {
    // Tested ahead of the item, so a disposed directory is reported even when the item is null.
    if (!slot_.load(std::memory_order_acquire)) throw ObjectDisposedError("PackageDirectory");
    if (!item) throw ArgumentNullError("item");
    return OpenChecked(item->RelativeName(), item->Size(), item->Digest());
}

std::unique_ptr<VerifyingReadStream> PackageDirectory::OpenVerified(const BoundedSpanRecord* item) {
    if (!slot_.load(std::memory_order_acquire)) throw ObjectDisposedError("PackageDirectory");
    if (!item) throw ArgumentNullError("item");
    return OpenChecked(item->ExpectedName(), item->Size(), item->Digest());
}

std::unique_ptr<VerifyingReadStream> PackageDirectory::OpenChecked(std::string_view name, int64_t size,
                                                                   const std::string& digest) {
    // Loaded again, as Dispose may have run since the caller's test. The local pointer keeps the
    // handle object in existence for the rest of the method.
    auto handle = slot_.load(std::memory_order_acquire);
    if (!handle) throw ObjectDisposedError("PackageDirectory");
    // The reader keeps the directory's handle in use while it lives.
    handle->Acquire();
    std::shared_ptr<SharedFileHandle> companion = handle;
    // Gives the acquired use back when anything below throws before the reader has taken companion
    // over. Declared after companion, it is destroyed first, so the pointer it looks through is
    // still valid.
    struct ReleaseOnError {
        std::shared_ptr<SharedFileHandle>* use;
        ~ReleaseOnError() {
            if (*use) (*use)->Release();
        }
    } releaseOnError{&companion};

    // One message for a refused name, an unusable handle and a failed open, so the caller cannot
    // tell them apart by it.
    const std::string message = "The stored item cannot be opened in its package folder.";
    if (!opener_->Accept(name) || !opener_->IsUsable(handle.get())) throw IoError(message);
    RelativeOpenResult opened = opener_->Open(*handle, name);
    if (!opened.Succeeded || !opened.File.IsOpen()) throw IoError(message);
    std::unique_ptr<Stream> stream = opener_->StreamOf(std::move(opened.File));

    // A cheap test that spares hashing a file of the wrong length.
    if (stream->Length() != size) throw InvalidDataError("The stored item's length differs from its recorded size.");
    IncrementalDigest content;
    std::array<uint8_t, 64 * 1024> buffer{};
    int64_t total = 0;
    // Counts the bytes really read, since the file may change after Length was asked. With a
    // recorded size of 10, a read that brings the total to 12 fails at once instead of following a
    // growing file to its end; a file that shrank is caught after the loop.
    while (const int32_t n = stream->Read(buffer)) {
        total += n;
        if (total > size) throw InvalidDataError("The stored item's length differs from its recorded size.");
        content.Append(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
    }
    if (total != size) throw InvalidDataError("The stored item's length differs from its recorded size.");
    if (content.HexSoFar() != digest) throw InvalidDataError("The stored item's digest differs from its record.");
    // Hashing has left the stream at its end; without the rewind the reader would find no content.
    stream->SetPosition(0);

    auto reader = std::make_unique<VerifyingReadStream>(std::move(stream), digest, size, std::move(companion));
    return reader;
}

} // namespace Veltor::Yarv2
