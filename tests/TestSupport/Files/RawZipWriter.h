#pragma once

// A zip writer that puts down every header field as it is told, so that
// tests can build archives that are malformed in exactly one way. Start from
// RawZipEntry::Make (a consistent stored or deflated entry) and change the
// local or central fields, or the end record, before writing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Testing {

struct RawZipHeader {
    uint16_t VersionNeeded = 20;
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint32_t Crc32 = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    std::string Name;
    std::string Extra;
};

struct RawZipEntry {
    RawZipHeader Local;
    RawZipHeader Central;
    std::string Stored; // the bytes after the local header
    uint32_t ExternalAttributes = 0;
    uint16_t DiskStart = 0;
    std::string Comment;
    // Where the central header says the local header is; by default where
    // the writer put it.
    std::optional<uint32_t> LocalOffset;
    // When false, the entry has a central header only (its LocalOffset must
    // then point somewhere).
    bool WriteLocal = true;

    // A consistent entry of the data, stored or deflated.
    static RawZipEntry Make(std::string name, std::string data, bool deflate = false);
    // A consistent deflated entry of `size` zero bytes, made in blocks, so
    // that an entry of a ratio near 1000 costs only its deflated bytes.
    static RawZipEntry Zeros(std::string name, uint32_t size);
};

struct RawZipEnd {
    uint16_t Disk = 0;
    uint16_t DirectoryDisk = 0;
    std::optional<uint16_t> EntriesOnDisk;
    std::optional<uint16_t> TotalEntries;
    std::optional<uint32_t> DirectorySize;
    std::optional<uint32_t> DirectoryOffset;
    std::string Comment;
    std::optional<uint16_t> CommentLength;
    std::string Trailing; // bytes after the record
};

std::vector<uint8_t> WriteRawZip(const std::vector<RawZipEntry>& entries, const RawZipEnd& end = {});

// The local header and stored data of an entry, as WriteRawZip lays them down.
std::string LocalRecordBytes(const RawZipEntry& entry);

} // namespace Veltor::Testing
