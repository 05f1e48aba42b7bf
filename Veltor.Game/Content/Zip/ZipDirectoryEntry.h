#pragma once

// What a zip reader keeps of one central directory entry: the entry record
// and the CRC-32 the central directory gives for the entry's data. An
// immutable record like ZipEntryInfo.

#include "Veltor.Game/Content/Zip/ZipEntryInfo.h"

#include <cstdint>
#include <string>

namespace Veltor {

class ZipDirectoryEntry final {
public:
    ZipDirectoryEntry() = default;
    ZipDirectoryEntry(ZipEntryInfo entry, uint32_t crc32) : entry_(std::move(entry)), crc32_(crc32) {}

    const ZipEntryInfo& Entry() const noexcept { return entry_; }
    uint32_t Crc32() const noexcept { return crc32_; }

    ZipDirectoryEntry WithEntry(ZipEntryInfo entry) const { return {std::move(entry), crc32_}; }
    ZipDirectoryEntry WithCrc32(uint32_t crc32) const { return {entry_, crc32}; }
    void Deconstruct(ZipEntryInfo& entry, uint32_t& crc32) const {
        entry = entry_;
        crc32 = crc32_;
    }

    bool operator==(const ZipDirectoryEntry& other) const noexcept = default;
    int32_t Hash() const noexcept;
    // "ZipDirectoryEntry { Entry = ZipEntryInfo { ... }, Crc32 = 1234 }"
    std::string ToString() const;

private:
    ZipEntryInfo entry_;
    uint32_t crc32_ = 0;
};

// The key under which a zip package files a directory entry: its name.
inline const std::string& ZipEntryTableKey(const ZipDirectoryEntry& entry) noexcept { return entry.Entry().Name(); }

} // namespace Veltor

template <>
struct std::hash<Veltor::ZipDirectoryEntry> : Veltor::MemberHash<Veltor::ZipDirectoryEntry> {};
