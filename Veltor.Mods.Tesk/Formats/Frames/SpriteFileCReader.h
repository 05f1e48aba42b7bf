#pragma once

// Reads sprite file C into trimmed frames. The frame records are the first
// game's (see SpriteFileCFrame); the header and the frame data around them
// are our own, since the original ones are not known here:
//
//   uint16 frame count, uint16 frame width, uint16 frame height, then one
//   8-byte record a frame. At a record's data offset: a uint32 byte count and
//   that many bytes of command-byte coded data (see CommandLz). Format 0x80
//   codes the pixels; 0x40 and 0x20 code bytes XORed onto the reference
//   frame's pixels (0 keeps a pixel). Coded data shorter than the frame
//   leaves the remaining pixels 0 (or the reference's).

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class SpriteFileCFrame;

class SpriteFileCReader {
public:
    static constexpr int32_t HeaderBytes = 6;

    // The decoded record frames in file order, each linked to its reference
    // frame. EndOfStreamError when the stream ends inside the header, a
    // record or a frame's data; InvalidDataError for a frame size beyond the
    // sheet image limits, a 0x40 frame whose reference offset is no frame's
    // data offset (naming both offsets), a 0x20 frame with no frame before
    // it, a reference frame not decoded before the frame (a later one, or
    // itself), two records with one data offset, another format, or coded
    // data that is broken or longer than the frame. The position is restored
    // afterwards.
    static std::vector<std::shared_ptr<SpriteFileCFrame>> ReadRecordFrames(Stream& stream);

    // The frames of the file, each trimmed (see TrimmedSpriteFrame); the
    // errors of ReadRecordFrames.
    static FrameLoader::Frames Read(Stream& stream);

    // Writes a file of stand-alone frames of the given size, in order.
    // ArgumentError for no frames, more than 65535, a pixel count that is
    // not width x height, or a size outside 65535 x 65535 (see
    // LegacySpriteFile::EqualFramesHeader).
    static void Write(Stream& stream, Int2Pair frameSize, std::span<const std::vector<uint8_t>> frames);
};

} // namespace Veltor::Tesk
