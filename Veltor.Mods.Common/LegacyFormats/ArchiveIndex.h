#pragma once

// A legacy game archive opened as a read-only package. The archive starts
// with an index of 12-byte entries that name each file only by a hash of its
// name (ArchiveNameHash), in one of three layouts, little-endian:
//
//   old:             uint16 count (not 0), uint32 data size, the entries
//   new, plain:      uint16 0, uint16 flags (bit 1 clear), then as old
//   new, enciphered: uint16 0, uint16 flags (bit 1 set), an 80-byte key
//                    block, then the old layout's index enciphered in 8-byte
//                    blocks (padded to whole blocks)
//
// and the files' data follows it. The index is turned into one keyed by name
// by hashing the names the caller knows and those of the name list the
// archive may hold (NameListFile, under NameListName), with whichever hash
// type names more entries; entries that no name hashes to are only counted
// in the log. Files are served as windows onto the archive stream, which the
// archive shares with them (SharedRegionSource).

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndexEntry.h"
#include "Veltor.Mods.Common/LegacyFormats/SharedRegionSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ArchiveKeyScheme;

class ArchiveIndex final : public ContentPackage {
    struct Passkey {};

public:
    using NameIndex = OrderedMap<std::string, ArchiveIndexEntry>;

    // The largest entry that opens (512 MiB).
    static constexpr uint32_t MaxEntryLength = 0x20000000;
    // The name of the archive's own list of names (ours).
    static constexpr std::string_view NameListName = "archive-names.list";
    // The log channel of the count of unnamed entries.
    static constexpr std::string_view LogChannel = "content";

    // Reads the index from position 0 of the stream (later positions are
    // absolute too) and takes the stream. Nested packages open under
    // `context` (see NestedLegacyPackages.h). EndOfStreamError for a cut
    // header, entry or enciphered block (a short enciphered index before any
    // block is deciphered); ContentError listing every id that two entries
    // share; the name list's errors. Any error closes the stream.
    static std::shared_ptr<ArchiveIndex> Read(std::unique_ptr<Stream> stream, std::string name,
                                              std::span<const std::string> knownNames,
                                              const PackageReadContext& context, const ArchiveKeyScheme& scheme);

    ArchiveIndex(Passkey, std::unique_ptr<Stream> stream, std::string name, PackageReadContext context);
    ~ArchiveIndex() override;

    std::string Name() const override { return name_; }
    // The names of Index, in the order they were resolved.
    std::vector<std::string> Contents() const override;
    // GetContent of the named entry, or null for a name not in Index.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override { return index_.Contains(name); }
    // The named file parsed as a package by the file system's nested
    // loaders, or null (also for a name not in Index).
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    // Gives the archive's share of its stream back; files still open keep
    // reading until they close.
    void Dispose() override;

    const NameIndex& Index() const noexcept { return index_; }
    // Where the file data begins; entry offsets count from here.
    int64_t DataStart() const noexcept { return dataStart_; }
    // A read-only window of the entry's bytes. InvalidDataError for an entry
    // longer than MaxEntryLength; OverflowError when its absolute offset does
    // not fit; ObjectDisposedError after Dispose.
    std::unique_ptr<Stream> GetContent(const ArchiveIndexEntry& entry) const;
    // Index with absolute offsets (the low 32 bits of DataStart + Offset).
    NameIndex AbsoluteIndex() const;
    // Every entry's id in the index's order, those no name resolved
    // included, for checks of a name against the archive's own entries.
    std::span<const uint32_t> EntryIds() const noexcept { return entryIds_; }

private:
    void ReadIndex(std::span<const std::string> knownNames, const ArchiveKeyScheme& scheme);
    NameIndex ResolveNames(const std::vector<ArchiveIndexEntry>& entries, std::span<const std::string> knownNames);

    std::string name_;
    SharedRegionSource source_;
    PackageReadContext context_;
    NameIndex index_;
    int64_t dataStart_ = 0;
    std::vector<uint32_t> entryIds_;
};

} // namespace Veltor::Common
