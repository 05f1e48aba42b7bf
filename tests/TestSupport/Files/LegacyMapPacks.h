#pragma once

// The packs of legacy isometric maps, built for tests: LZO1X and
// command-byte LZ chunk streams, tile records, and sections holding packed
// bytes as base64 text over numbered lines of 70 characters, as both legacy
// map families store their packs.

#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

inline void PutUInt16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline std::vector<uint8_t> LzoCompress(std::span<const uint8_t> bytes) {
    EXPECT_EQ(lzo_init(), LZO_E_OK);
    std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
    std::vector<uint8_t> out(bytes.size() + bytes.size() / 16 + 64 + 3);
    lzo_uint length = out.size();
    EXPECT_EQ(lzo1x_1_compress(bytes.data(), bytes.size(), out.data(), &length, work.data()), LZO_E_OK);
    out.resize(length);
    return out;
}

// Chunks of at most chunkSize bytes; statedSize (when not 0) replaces the
// unpacked size of every header.
inline std::vector<uint8_t> LzoChunks(std::span<const uint8_t> bytes, std::size_t chunkSize, uint32_t statedSize = 0) {
    std::vector<uint8_t> packed;
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize) {
        const std::span<const uint8_t> chunk = bytes.subspan(at, std::min(chunkSize, bytes.size() - at));
        const std::vector<uint8_t> block = LzoCompress(chunk);
        PutUInt16(packed, static_cast<uint32_t>(block.size()));
        PutUInt16(packed, statedSize != 0 ? statedSize : static_cast<uint32_t>(chunk.size()));
        packed.insert(packed.end(), block.begin(), block.end());
    }
    return packed;
}

inline std::vector<uint8_t> CommandLzChunks(std::span<const uint8_t> bytes, std::size_t chunkSize) {
    std::vector<uint8_t> packed;
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize) {
        const std::span<const uint8_t> chunk = bytes.subspan(at, std::min(chunkSize, bytes.size() - at));
        const std::vector<uint8_t> block = Common::EncodeCommandLz(chunk);
        PutUInt16(packed, static_cast<uint32_t>(block.size()));
        PutUInt16(packed, static_cast<uint32_t>(chunk.size()));
        packed.insert(packed.end(), block.begin(), block.end());
    }
    return packed;
}

struct TileRecord {
    uint16_t rx, ry, templateId;
    uint8_t index, height;
};

// 11 bytes a record: rx, ry, template id, two unused, tile index, height,
// one unused.
inline std::vector<uint8_t> TileRecords(std::span<const TileRecord> records) {
    std::vector<uint8_t> bytes;
    for (const TileRecord& r : records) {
        PutUInt16(bytes, r.rx);
        PutUInt16(bytes, r.ry);
        PutUInt16(bytes, r.templateId);
        bytes.insert(bytes.end(), {0, 0, r.index, r.height, 0});
    }
    return bytes;
}

inline std::string PackSection(std::string_view name, std::span<const uint8_t> packed) {
    const std::string text = Base64Encode(packed);
    std::string section = fmt::format("[{}]\n", name);
    for (std::size_t at = 0, line = 1; at < text.size(); at += 70, ++line)
        section += fmt::format("{}={}\n", line, text.substr(at, 70));
    return section;
}

} // namespace Veltor::Testing
