#pragma once

// The engine's own zip reader, for packages found inside other packages. It
// accepts a small, strict subset of the format: one disk, no zip64, no
// encryption, no data descriptors, stored or deflated regular files only,
// names that are plain relative paths, one end record that ends the archive,
// local headers that repeat their central headers, extra fields made of
// whole blocks, and entries that never overlap. Every structure is checked against the limits and the read
// context's budget before any entry data is touched, and an archive either
// opens whole or not at all.
//
// Refusals are PackageIoError: code 0 for a malformed, inconsistent or
// unsupported archive, 1 for an archive beyond its ZipReadLimits (or nested
// deeper than the budget allows), 2 when the budget has too few entries or
// bytes left. Offset arithmetic that overflows is an OverflowError.
//
// Entry names are lower-cased (Unicode simple case mapping), so names that
// differ only in case clash and lookups ignore case. The reader may be
// disposed as soon as a package is made from it: each package keeps its own
// handle on the archive stream.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Zip/ZipDirectoryEntry.h"
#include "Veltor.Game/Content/Zip/ZipEntryInfo.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentFileSystem;
class SharedStreamSegment;
class Stream;
class ZipArchivePackage;
class ZipReadLimits;

// The two refusals of the zip readers, for a malformed archive (code 0) and
// for one beyond its limits (code 1).
PackageIoError CorruptArchiveError(const std::string& message);
PackageIoError LimitExceededError(const std::string& message);

class ZipArchiveReader {
    struct Passkey {};

public:
    static constexpr uint32_t LocalHeaderSignature = 0x04034B50;
    static constexpr uint32_t CentralHeaderSignature = 0x02014B50;
    static constexpr uint32_t EndRecordSignature = 0x06054B50;
    static constexpr int32_t LocalHeaderSize = 30;
    static constexpr int32_t CentralHeaderSize = 46;
    static constexpr int32_t EndRecordSize = 22;
    // The end record and the longest comment it may carry.
    static constexpr int32_t MaxEndRecordSearch = EndRecordSize + 65535;

    // Opens the archive the stream holds; the stream is the reader's from
    // here on (and is closed when opening fails). ArgumentNullError for a
    // missing stream or limits; InvalidOperationError when the context
    // carries a policy whose zip limits are other than `limits`;
    // ArgumentError naming "stream" when it is not at position 0. One
    // nesting level, the entry count and the sum of the uncompressed sizes
    // are taken from the context's budget; the reader reads under the
    // deeper context that results.
    static std::unique_ptr<ZipArchiveReader> Open(std::unique_ptr<Stream> stream,
                                                  std::shared_ptr<const ZipReadLimits> limits,
                                                  const PackageReadContext& context);

    ZipArchiveReader(Passkey, std::unique_ptr<SharedStreamSegment> segment, PackageReadContext context,
                     std::vector<ZipDirectoryEntry> directory);
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    // The entries in central directory order.
    const std::vector<ZipEntryInfo>& Entries() const noexcept { return entries_; }
    const std::vector<ZipDirectoryEntry>& DirectoryEntries() const noexcept { return directory_; }
    // The context the reader reads under, one level below the one it was
    // opened with.
    const PackageReadContext& Context() const noexcept { return context_; }

    // A package over the entries. ObjectDisposedError once the reader is
    // disposed; InvalidOperationError unless `context` shares the reader's
    // budget and policy; then the context's stop check. The package reads
    // under the reader's own context and opens nested packages through
    // `fileSystem` only.
    std::shared_ptr<ZipArchivePackage> CreatePackage(const PackageReadContext& context,
                                                     ContentFileSystem* fileSystem = nullptr) const;

    // Gives back the reader's handle on the archive stream; packages made
    // from it keep theirs. Later calls do nothing.
    void Dispose();

    // Little-endian fields of a byte array; IndexOutOfRangeError when the
    // field reaches past the end.
    static uint16_t ReadUInt16LE(std::span<const uint8_t> bytes, std::size_t index);
    static uint32_t ReadUInt32LE(std::span<const uint8_t> bytes, std::size_t index);
    // Whether external attributes mark a directory, link, device, pipe or
    // socket in their Unix file type bits (0x70000000).
    static constexpr bool IsSpecialFileType(uint32_t externalAttributes) noexcept {
        return (externalAttributes & 0x70000000u) != 0;
    }
    // Checks an entry name and gives it lower-cased: code 0 for an empty
    // name, '\', ':', a leading or trailing '/', control characters, or an
    // empty, "." or ".." part; code 1 for more parts than the limits allow
    // or more bytes. The name must be well-formed UTF-8.
    static std::string ValidateEntryName(std::string_view name, const ZipReadLimits& limits);

private:
    std::unique_ptr<SharedStreamSegment> segment_;
    PackageReadContext context_;
    std::vector<ZipDirectoryEntry> directory_;
    std::vector<ZipEntryInfo> entries_;
};

} // namespace Veltor
