#pragma once

// The PNG reader (ISO/IEC 15948), written for untrusted files: every size is
// checked against an ImageDecodeLimits before memory is reserved or data is
// inflated, every chunk CRC is checked, and anything outside the supported
// subset is a FormatError. Supported: palette images of bit depth 1, 2, 4
// and 8, and 8-bit truecolour with and without alpha, not interlaced.

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/RawImageFormat.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {

class ImageDecodeLimits;
class Stream;

namespace Png {

// What a read produces; RawImage takes it over.
struct DecodedPng {
    std::vector<ArgbColor> Palette;
    std::vector<uint8_t> Data;
    RawImage::TextMetadata Metadata;
    int32_t Width = 0;
    int32_t Height = 0;
    RawImageFormat Format = RawImageFormat::Rgba32;
};

// See RawImage::IsPng.
bool StartsWithPngSignature(Stream& stream);

// Reads one PNG file from the stream's position (see RawImage's stream
// constructor).
DecodedPng DecodePng(Stream& stream, const ImageDecodeLimits& limits);

// True for the indexed combinations (bit depth 1, 2, 4 or 8 with colour
// type 3), false for 8-bit truecolour (colour type 2) and truecolour with
// alpha (6); FormatError for everything else.
bool CheckPngBitDepth(uint8_t bitDepth, uint8_t colourType);

// Four bytes, most significant first; FormatError when the stream ends.
uint32_t ReadUInt32BigEndian(Stream& stream);

// `count` bytes; FormatError when the stream ends first.
std::vector<uint8_t> ReadBytesExactly(Stream& stream, int32_t count);

// Reads until buffer[offset .. offset + count) is filled; a count below 1
// reads nothing. FormatError when the stream ends first.
void FillBuffer(Stream& stream, std::span<uint8_t> buffer, int32_t offset, int32_t count);

// Moves `count` bytes from the source to the destination (or nowhere when it
// is null) in blocks of at most 65536 bytes, adding them to the running CRC.
// FormatError when the source ends first.
void CopyChunkData(Stream& source, Stream* destination, int64_t count, uint32_t& crc);

} // namespace Png
} // namespace Veltor
