/*
 * Serves the entries of an opened archive from a table filled once in the constructor. A read
 * looks the name up, cuts the entry's stored bytes out of the shared archive view and wraps them
 * in a checking, inflating stream; opening a nested package passes that stream to the file
 * system's loaders. After disposal reads throw, while name lookups still answer from the table.
 */
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Zip/PackageSubStream.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor {

ZipArchivePackage::ZipArchivePackage(const std::vector<ZipDirectoryEntry>& entries,
                                     std::unique_ptr<SharedStreamSegment> view, PackageReadContext context,
                                     ContentFileSystem* fileSystem)
    : context_(std::move(context)), fileSystem_(fileSystem), view_(std::move(view)) {
    // Reading and disposing use the view without a null check, so a missing one is refused here.
    if (!view_) throw ArgumentNullError("view");
    entries_.Reserve(entries.size());
    for (const ZipDirectoryEntry& entry : entries) entries_.Add(ZipEntryTableKey(entry), entry);
}

ZipArchivePackage::~ZipArchivePackage() {
    try {
        Dispose();
    } catch (...) {
        // Closing the archive stream failed; a destructor cannot report it.
    }
}

std::vector<std::string> ZipArchivePackage::Contents() const {
    std::vector<std::string> names;
    names.reserve(entries_.Count());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

const ZipDirectoryEntry* ZipArchivePackage::Find(std::string_view name) const {
    // The table's keys are lower-case, so "Maps/Town.TBIN" is looked up as "maps/town.tbin".
    return entries_.Find(ToLowerInvariant(name));
}

std::unique_ptr<Stream> ZipArchivePackage::GetStream(std::string_view name) const {
    if (view_->IsReleased()) throw ObjectDisposedError("ZipArchivePackage");
    context_.ThrowIfStopped();
    const ZipDirectoryEntry* found = Find(name);
    if (found == nullptr) return nullptr;
    const ZipEntryInfo& entry = found->Entry();
    // Method 8 is deflate; data of any other method is delivered as stored, without decoding.
    return std::make_unique<PackageSubStream>(view_->CreateSubView(entry.DataOffset(), entry.CompressedSize()),
                                              entry.CompressionMethod() == 8, entry.UncompressedSize(), found->Crc32(),
                                              context_);
}

bool ZipArchivePackage::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::shared_ptr<ContentPackage> ZipArchivePackage::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    // The explicit null test matters when the package was made without a file system, since null
    // would then equal null.
    if (fileSystem == nullptr || fileSystem != fileSystem_)
        throw InvalidOperationError(
            "A nested zip package opens packages only through the file system it was made for.");
    std::unique_ptr<Stream> stream = GetStream(name);
    if (!stream) return nullptr;
    std::shared_ptr<ContentPackage> package;
    if (fileSystem->TryParseNestedPackage(stream, name, context_, package)) return package;
    // A loader that declines must leave the stream in place, because it is closed here.
    stream->Close();
    return nullptr;
}

void ZipArchivePackage::Dispose() { view_->Release(); }

} // namespace Veltor
