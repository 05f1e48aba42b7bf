#pragma once

#include "Veltor.Game/Content/Zip/ZipDirectoryEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Testing {

struct ZipTestEntry {
    std::string Name;
    std::string Data;
    bool Deflate = false;
    bool Directory = false; // added as a directory entry; Data is ignored
};

// A zip archive of the entries in order, written in memory with libzip.
std::vector<uint8_t> WriteZipArchive(const std::vector<ZipTestEntry>& entries);

// The central directory of an archive as a zip reader records it, with the
// data offset taken from each local header. Only for well-formed archives
// of the kind WriteZipArchive writes.
std::vector<ZipDirectoryEntry> ReadZipDirectory(const std::vector<uint8_t>& archive);

// The bytes as raw deflate data (no zlib header or trailer).
std::vector<uint8_t> RawDeflate(const std::string& data);

uint32_t Crc32Of(const std::string& data);

} // namespace Veltor::Testing
