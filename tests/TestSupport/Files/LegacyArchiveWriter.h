#pragma once

// Writes legacy game archives (see ArchiveIndex) in any of the three layouts,
// for tests and fuzz seeds: from (name, bytes) pairs hashed with one hash
// type, with or without the archive's own name list, or from raw entries.
// Enciphered indexes are enciphered with the stand-in key scheme's inverse.
// An archive is just bytes, so archives nest as the bytes of a file.

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndexEntry.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveKeyScheme.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"
#include "Veltor.Mods.Common/LegacyFormats/BigNumberWorkspace.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

enum class LegacyArchiveLayout { Old, NewPlain, NewEnciphered };

struct LegacyArchiveFile {
    std::string Name;
    std::vector<uint8_t> Bytes;
};

inline std::vector<uint8_t> LegacyBytes(std::string_view text) { return {text.begin(), text.end()}; }

inline void PutLegacyUInt16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLegacyUInt32(std::vector<uint8_t>& out, uint32_t value) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

// The key block the writer uses unless told otherwise.
inline Common::ArchiveKeyScheme::KeyBlock TestKeyBlock() {
    Common::ArchiveKeyScheme::KeyBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 37 + 11);
    return block;
}

// An archive of the given entries and data; the data follows the index.
inline std::vector<uint8_t>
WriteLegacyArchiveEntries(LegacyArchiveLayout layout, const std::vector<Common::ArchiveIndexEntry>& entries,
                          const std::vector<uint8_t>& data,
                          const Common::ArchiveKeyScheme::KeyBlock& keyBlock = TestKeyBlock()) {
    std::vector<uint8_t> index;
    PutLegacyUInt16(index, static_cast<uint32_t>(entries.size()));
    PutLegacyUInt32(index, static_cast<uint32_t>(data.size()));
    for (const Common::ArchiveIndexEntry& e : entries) {
        PutLegacyUInt32(index, e.Id);
        PutLegacyUInt32(index, e.Offset);
        PutLegacyUInt32(index, e.Length);
    }
    std::vector<uint8_t> out;
    if (layout != LegacyArchiveLayout::Old) {
        PutLegacyUInt16(out, 0);
        PutLegacyUInt16(out, layout == LegacyArchiveLayout::NewEnciphered ? 2 : 0);
    }
    if (layout == LegacyArchiveLayout::NewEnciphered) {
        out.insert(out.end(), keyBlock.begin(), keyBlock.end());
        const std::size_t blocks = (12 * entries.size() + 13) / 8;
        index.resize(blocks * 8, 0);
        std::vector<uint32_t> words(blocks * 2);
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = uint32_t{index[4 * i]} | uint32_t{index[4 * i + 1]} << 8 | uint32_t{index[4 * i + 2]} << 16 |
                       uint32_t{index[4 * i + 3]} << 24;
        Common::BigNumberWorkspace workspace;
        const auto key = Common::StandInArchiveKeyScheme::Instance().DeriveArchiveKey(workspace, keyBlock);
        for (uint32_t word : Common::StandInArchiveKeyScheme::EncipherBlocks(key, words)) PutLegacyUInt32(out, word);
    } else {
        out.insert(out.end(), index.begin(), index.end());
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The bytes of a name list in the archives' own layout.
inline std::vector<uint8_t> WriteLegacyNameList(const std::vector<std::string>& names) {
    std::vector<uint8_t> out;
    PutLegacyUInt32(out, static_cast<uint32_t>(names.size()));
    for (const std::string& name : names) {
        PutLegacyUInt16(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    return out;
}

// An archive of the files, each listed under the hash of its name of the
// given type, their data in the given order. With `nameList`, the archive
// also holds a name list (listed last) naming every file.
inline std::vector<uint8_t> WriteLegacyArchive(LegacyArchiveLayout layout, std::vector<LegacyArchiveFile> files,
                                               int32_t hashType = 1, bool nameList = false) {
    if (nameList) {
        std::vector<std::string> names;
        for (const LegacyArchiveFile& file : files) names.push_back(file.Name);
        files.push_back({std::string(Common::ArchiveIndex::NameListName), WriteLegacyNameList(names)});
    }
    std::vector<Common::ArchiveIndexEntry> entries;
    std::vector<uint8_t> data;
    for (const LegacyArchiveFile& file : files) {
        entries.push_back({Common::ArchiveNameHash(file.Name, hashType), static_cast<uint32_t>(data.size()),
                           static_cast<uint32_t>(file.Bytes.size())});
        data.insert(data.end(), file.Bytes.begin(), file.Bytes.end());
    }
    return WriteLegacyArchiveEntries(layout, entries, data);
}

} // namespace Veltor::Testing
