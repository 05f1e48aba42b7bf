/*
 * Builds cabinet bytes in memory, with the tables at fixed offsets instead of packed one after
 * another. InstallCabinetHeader fills the header file and picks one of two record layouts from the
 * version, while InstallCabinetVolume gathers file data and reports where each piece lands, an
 * offset a caller can put in a descriptor's DataOffset. The two are built apart, so the caller
 * keeps descriptors, volume words and data in step. Both write through the same Put helpers, which
 * grow the buffer with zeros, so a byte that is not written reads as zero.
 */
#pragma once

// Writes multi-volume install cabinets for the tests: a header file with
// its directory, group and file tables, and volume files with their data.

#include "Veltor.Mods.Common/Migration/CabinetFileDescriptor.h"
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

using InstallCabinetBytes = std::vector<uint8_t>;

// Stores the low bytes of value, lowest first, whatever the host's byte order: with bytes = 2,
// 0x12345 becomes 45 23 and the rest is dropped. bytes must not exceed 4, the width of value.
inline void PutInstallCabinetAt(InstallCabinetBytes& out, std::size_t at, uint32_t value, int bytes) {
    // The buffer grows but never shrinks, so tables can be written in any order.
    if (out.size() < at + static_cast<std::size_t>(bytes)) out.resize(at + static_cast<std::size_t>(bytes), 0);
    for (int k = 0; k < bytes; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
}
inline void PutInstallCabinetText(InstallCabinetBytes& out, std::size_t at, const std::string& text) {
    if (out.size() < at + text.size() + 1) out.resize(at + text.size() + 1, 0);
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    // The end mark is written explicitly, because the place may already hold other bytes.
    out[at + text.size()] = 0;
}

// Where the tables start: the common header, the file table and the group
// list.
constexpr std::size_t InstallCabinetC = 16, InstallCabinetT = 8192, InstallCabinetG = 1024;

// First and Last go unchanged into the group's record as two 32-bit words; they are not checked
// against the file list.
struct InstallCabinetGroup {
    std::string Name;
    uint32_t First, Last;
};

// The header file of a cabinet with these directories, groups and files.
// Group i hangs in list slot 2 * i; groupListLoop makes the last node point
// back at the first.
inline InstallCabinetBytes InstallCabinetHeader(uint32_t version, const std::vector<std::string>& directories,
                                                const std::vector<InstallCabinetGroup>& groups,
                                                const std::vector<CabinetFileDescriptor>& files,
                                                bool groupListLoop = false) {
    const bool newLayout = InstallCabinetReader::MajorVersion(version) >= 6;
    // Everything before the file table fits in these bytes; directories and files extend the
    // buffer as they are written.
    InstallCabinetBytes out(InstallCabinetT, 0);
    PutInstallCabinetAt(out, 0, InstallCabinetReader::Signature, 4);
    PutInstallCabinetAt(out, 4, version, 4);
    PutInstallCabinetAt(out, 12, InstallCabinetC, 4);
    // Offsets inside the common header count from its own start, not from the start of the file:
    // the file table at 8192 is stored as 8192 - 16 = 8176.
    PutInstallCabinetAt(out, InstallCabinetC + 12, InstallCabinetT - InstallCabinetC, 4);
    PutInstallCabinetAt(out, InstallCabinetC + 28, static_cast<uint32_t>(directories.size()), 4);
    PutInstallCabinetAt(out, InstallCabinetC + 44, InstallCabinetG, 4);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The strides bound the input: records reach the names at 1000 + 100 * 30 = 4000, so at
        // most 30 groups fit, each with a name of up to 39 characters plus its zero.
        const std::size_t node = 400 + 12 * i, record = 1000 + 100 * i, name = 4000 + 40 * i;
        // Without the loop, group 1 puts node 412 in slot 2. With it, each pass writes node 400 to
        // slot 0, so the other groups are reachable through the links alone.
        PutInstallCabinetAt(out, InstallCabinetC + 62 + 4 * (groupListLoop ? 0 : 2 * i),
                            static_cast<uint32_t>(i == 0 || !groupListLoop ? node : 400), 4);
        PutInstallCabinetAt(out, InstallCabinetC + node + 4, static_cast<uint32_t>(record), 4);
        // With two groups the links run 400, 412, 400. Without the loop the link stays zero.
        if (groupListLoop)
            PutInstallCabinetAt(out, InstallCabinetC + node + 8,
                                static_cast<uint32_t>(i + 1 < groups.size() ? node + 12 : 400), 4);
        PutInstallCabinetAt(out, InstallCabinetC + record, static_cast<uint32_t>(name), 4);
        PutInstallCabinetText(out, InstallCabinetC + name, groups[i].Name);
        // The index pair sits 22 bytes into the record in the new layout and 76 bytes in the old
        // one.
        const std::size_t indexes = InstallCabinetC + record + 4 + 18 + (newLayout ? 0 : 54);
        PutInstallCabinetAt(out, indexes, groups[i].First, 4);
        PutInstallCabinetAt(out, indexes + 4, groups[i].Last, 4);
    }
    for (std::size_t d = 0; d < directories.size(); ++d) {
        // Directory and file name offsets count from the file table. Directory 1 is stored as 240;
        // 20 directories fit before the file entries begin at 1024.
        PutInstallCabinetAt(out, InstallCabinetT + 4 * d, static_cast<uint32_t>(200 + 40 * d), 4);
        PutInstallCabinetText(out, InstallCabinetT + 200 + 40 * d, directories[d]);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CabinetFileDescriptor& f = files[i];
        const uint32_t nameOffset = static_cast<uint32_t>(12000 + 40 * i);
        PutInstallCabinetText(out, InstallCabinetT + nameOffset, f.Name);
        if (newLayout) {
            // New layout: fixed records of 87 bytes, back to back, so file 2 starts 1024 + 174 =
            // 1198 bytes into the table.
            const std::size_t at = InstallCabinetT + InstallCabinetG + 87 * i;
            PutInstallCabinetAt(out, at, f.Flags, 2);
            PutInstallCabinetAt(out, at + 2, f.ExpandedSize, 4);
            PutInstallCabinetAt(out, at + 10, f.CompressedSize, 4);
            PutInstallCabinetAt(out, at + 18, f.DataOffset, 4);
            PutInstallCabinetAt(out, at + 58, nameOffset, 4);
            PutInstallCabinetAt(out, at + 62, f.DirectoryIndex, 2);
            PutInstallCabinetAt(out, at + 76, f.LinkPrevious, 4);
            PutInstallCabinetAt(out, at + 84, f.LinkFlags, 1);
            PutInstallCabinetAt(out, at + 85, f.Volume, 2);
        } else {
            const std::size_t at = InstallCabinetT + 4096 + 64 * i;
            // Old layout: a list of offsets leads to the records, file 1 to 4160. Volume,
            // LinkPrevious and LinkFlags are not written here, so such a header does not carry
            // them.
            PutInstallCabinetAt(out, InstallCabinetT + InstallCabinetG + 4 * i, static_cast<uint32_t>(4096 + 64 * i),
                                4);
            PutInstallCabinetAt(out, at, nameOffset, 4);
            PutInstallCabinetAt(out, at + 4, f.DirectoryIndex, 4);
            PutInstallCabinetAt(out, at + 8, f.Flags, 2);
            PutInstallCabinetAt(out, at + 10, f.ExpandedSize, 4);
            PutInstallCabinetAt(out, at + 14, f.CompressedSize, 4);
            PutInstallCabinetAt(out, at + 38, f.DataOffset, 4);
        }
    }
    return out;
}

// A volume: its header words and its data from offset 100.
struct InstallCabinetVolume {
    // Set by the caller; File writes them as they are and derives none of them from Data.
    std::array<uint32_t, 16> Words{};
    InstallCabinetBytes Data;

    // Returns the offset within the finished volume, not within Data: the first piece gets 100,
    // and after 30 bytes the next gets 130.
    uint32_t Add(const InstallCabinetBytes& bytes) {
        const uint32_t at = static_cast<uint32_t>(100 + Data.size());
        Data.insert(Data.end(), bytes.begin(), bytes.end());
        return at;
    }
    InstallCabinetBytes File() const {
        InstallCabinetBytes out(100, 0);
        PutInstallCabinetAt(out, 0, InstallCabinetReader::Signature, 4);
        // The words fill bytes 20 to 83; the rest of the 100-byte header, apart from the
        // signature, stays zero.
        for (std::size_t w = 0; w < 16; ++w) PutInstallCabinetAt(out, 20 + 4 * w, Words[w], 4);
        out.insert(out.end(), Data.begin(), Data.end());
        return out;
    }
};

} // namespace Veltor::Common::Testing
