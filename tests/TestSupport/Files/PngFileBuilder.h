/*
 * Builds a PNG in memory as one growing byte vector that starts with the eight-byte signature.
 * Header, Palette, Data and End prepare their payloads and hand them to Chunk, which frames and
 * appends them, while Raw appends bytes with no framing. The appending calls return the builder,
 * so they chain, and chunks land in call order. Neither that order nor the field values are
 * checked, so malformed files can be built too.
 */
#pragma once

// Hand-built PNG files for the reader's tests and the fuzz seeds: chunks are
// framed and checksummed here with zlib's CRC-32, independently of the
// engine's writer. Header only.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

// `raw` as one zlib stream.
inline std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> raw, int level = 6) {
    // compressBound gives the worst-case size, so the buffer is large enough for compress2, which
    // then replaces size with the length really written; the resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

inline void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

class PngFileBuilder {
public:
    PngFileBuilder() : bytes_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'} {}

    PngFileBuilder& Chunk(std::string_view type, std::span<const uint8_t> data) {
        AppendBigEndian(bytes_, static_cast<uint32_t>(data.size()));
        // The CRC covers the type and the data but not the length, so its start is marked once the
        // length is written. An empty IEND chunk comes to 12 bytes: a zero length, the type and
        // the CRC of the type alone.
        const std::size_t typeStart = bytes_.size();
        bytes_.insert(bytes_.end(), type.begin(), type.end());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        const uLong crc = crc32(0, bytes_.data() + typeStart, static_cast<uInt>(bytes_.size() - typeStart));
        AppendBigEndian(bytes_, static_cast<uint32_t>(crc));
        return *this;
    }
    PngFileBuilder& Chunk(std::string_view type, std::initializer_list<uint8_t> data) {
        return Chunk(type, std::span<const uint8_t>(data.begin(), data.size()));
    }
    PngFileBuilder& Chunk(std::string_view type, std::string_view text) {
        return Chunk(type, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    PngFileBuilder& Header(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                           uint8_t interlace = 0) {
        std::vector<uint8_t> data;
        AppendBigEndian(data, width);
        AppendBigEndian(data, height);
        // The two zeros are the compression and filter methods. Two four-byte sizes and five
        // single bytes make the 13 bytes of an IHDR payload.
        data.insert(data.end(), {bitDepth, colourType, 0, 0, interlace});
        return Chunk("IHDR", data);
    }

    // PLTE of the given RGB triples.
    PngFileBuilder& Palette(std::span<const std::array<uint8_t, 3>> entries) {
        std::vector<uint8_t> data;
        for (const auto& e : entries) data.insert(data.end(), e.begin(), e.end());
        return Chunk("PLTE", data);
    }

    // IDAT of the zlib-compressed filtered rows (each starting with its
    // filter byte).
    PngFileBuilder& Data(std::span<const uint8_t> filteredRows) { return Chunk("IDAT", ZlibCompress(filteredRows)); }

    PngFileBuilder& End() { return Chunk("IEND", std::span<const uint8_t>()); }

    PngFileBuilder& Raw(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace Veltor::Testing
