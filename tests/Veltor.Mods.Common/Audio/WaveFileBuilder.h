/*
 * Assembles a RIFF/WAVE byte stream in memory: the constructor lays down the 12-byte header, and
 * the writers append to one public vector and return the builder so that calls chain. Nothing goes
 * back over earlier bytes, so the RIFF size stays 0 unless a test patches the vector.
 */
#pragma once

// Wave files built byte by byte for the tests: chunks appended in order,
// sizes given by hand where a test needs them wrong.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

class WaveFileBuilder {
public:
    WaveFileBuilder() {
        Text("RIFF");
        U32(0);
        Text("WAVE");
    }
    WaveFileBuilder& Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    WaveFileBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Low byte first, as RIFF wants; U32 builds on this, so U32(0x01020304) appends 04 03 02 01.
    WaveFileBuilder& U16(uint16_t v) {
        U8(static_cast<uint8_t>(v & 0xFF));
        return U8(static_cast<uint8_t>(v >> 8));
    }
    WaveFileBuilder& U32(uint32_t v) {
        U16(static_cast<uint16_t>(v & 0xFFFF));
        return U16(static_cast<uint16_t>(v >> 16));
    }
    // The chunk size 16 is the sum of the fields after it: 2 + 2 + 4 + 4 + 2 + 2.
    WaveFileBuilder& Fmt(uint16_t code, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits) {
        Text("fmt ").U32(16).U16(code).U16(channels).U32(rate).U32(rate * blockAlign).U16(blockAlign);
        return U16(bits);
    }
    WaveFileBuilder& Chunk(const std::string& id, const std::vector<uint8_t>& data) {
        return Chunk(id, static_cast<uint32_t>(data.size()), data);
    }
    // The size is written as given and may disagree with data; no pad byte follows data of odd
    // length.
    WaveFileBuilder& Chunk(const std::string& id, uint32_t size, const std::vector<uint8_t>& data) {
        Text(id).U32(size);
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

} // namespace Veltor::Common::Testing
