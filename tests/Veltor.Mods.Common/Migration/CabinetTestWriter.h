#pragma once

// Writes single-file cabinets for the tests: one MSZIP folder and its file
// table, built byte by byte.

#include "RawDeflate.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

using CabinetBytes = std::vector<uint8_t>;

// Up to eight bytes, little-endian (fields wider than the value are zero-filled).
inline void PutCabinetBytes(CabinetBytes& out, uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}
inline void PutCabinetBytesAt(CabinetBytes& out, std::size_t at, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
}

struct CabinetEntry {
    std::string Name;
    uint32_t Offset, Size;
    uint16_t Folder = 0;
};

// One folder whose uncompressed data is cut into blocks of blockBytes, each
// block deflated on its own but with the folder's earlier output as its
// dictionary (as the format allows), then the file table.
inline CabinetBytes Cabinet(const CabinetBytes& folderData, std::size_t blockBytes,
                            const std::vector<CabinetEntry>& entries, uint16_t flags = 0, uint16_t compression = 1) {
    CabinetBytes out{'M', 'S', 'C', 'F'};
    out.resize(36, 0);
    PutCabinetBytesAt(out, 26, 1, 2); // folders
    PutCabinetBytesAt(out, 28, static_cast<uint32_t>(entries.size()), 2);
    PutCabinetBytesAt(out, 30, flags, 2);
    const std::size_t folderEntry = out.size();
    out.resize(out.size() + 8, 0);
    PutCabinetBytesAt(out, 16, static_cast<uint32_t>(out.size()), 4); // first file entry
    for (const CabinetEntry& e : entries) {
        PutCabinetBytes(out, e.Size, 4);
        PutCabinetBytes(out, e.Offset, 4);
        PutCabinetBytes(out, e.Folder, 2);
        PutCabinetBytes(out, 0, 6);
        out.insert(out.end(), e.Name.begin(), e.Name.end());
        out.push_back(0);
    }
    PutCabinetBytesAt(out, folderEntry, static_cast<uint32_t>(out.size()), 4);
    uint16_t blocks = 0;
    for (std::size_t at = 0; at < folderData.size(); at += blockBytes, ++blocks) {
        const CabinetBytes block(folderData.begin() + static_cast<std::ptrdiff_t>(at),
                                 folderData.begin() +
                                     static_cast<std::ptrdiff_t>(std::min(at + blockBytes, folderData.size())));
        const CabinetBytes history(folderData.begin() + static_cast<std::ptrdiff_t>(at > 32768 ? at - 32768 : 0),
                                   folderData.begin() + static_cast<std::ptrdiff_t>(at));
        const CabinetBytes packed = RawDeflate(block, history);
        PutCabinetBytes(out, 0, 4); // checksum
        PutCabinetBytes(out, static_cast<uint32_t>(packed.size() + 2), 2);
        PutCabinetBytes(out, static_cast<uint32_t>(block.size()), 2);
        out.push_back('C');
        out.push_back('K');
        out.insert(out.end(), packed.begin(), packed.end());
    }
    PutCabinetBytesAt(out, folderEntry + 4, blocks, 2);
    PutCabinetBytesAt(out, folderEntry + 6, compression, 2);
    return out;
}

} // namespace Veltor::Common::Testing
