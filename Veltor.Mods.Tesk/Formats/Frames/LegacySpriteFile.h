#pragma once

// A sprite file A as a whole. The frame records are the first game's (see
// SpriteFileAFrame); the file header around them is our own, since the
// original one is not known here:
//
//   uint16 frame count (at least 1), uint16 frame width, uint16 frame height,
//   then one uint32 absolute offset a frame, each at or after the end of the
//   offset table.
//
// The writer stores equally sized frames of palette indices so that reading
// gives the same pixels back.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileAFrame.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class LegacySpriteFile {
public:
    static constexpr int32_t HeaderBytes = 6;

    // Whether the stream's header has the file's structure: a frame count
    // of at least 1 and offsets that lie between the offset table's end and
    // the last header's start. The position is left unchanged.
    static bool IsSpriteFile(Stream& stream);

    // Reads the header and every frame (see SpriteFileAFrame::Read for the
    // errors); InvalidDataError when the frames together hold more pixels
    // than the sheet image limits' decoded bytes. The position is restored
    // afterwards.
    static LegacySpriteFile Read(Stream& stream);

    // Writes one file of frames of the given size, in order. ArgumentError
    // for no frames, a frame whose pixel count is not width x height, a size
    // the header cannot hold (width above 65535, height above 255), a frame
    // that uses all 256 colours and indices 1 to 4 (no remap table can
    // hold it), or a frame record above 65535 bytes.
    static void Write(Stream& stream, Int2Pair frameSize, std::span<const std::vector<uint8_t>> frames);

    // The six header bytes both sprite files start with (frame count, frame
    // width and height) after checking the frames: ArgumentError for no
    // frames or more than 65535, a size outside 65535 x maxHeight, or a
    // frame whose pixel count is not width x height.
    static std::vector<uint8_t> EqualFramesHeader(Int2Pair frameSize, std::span<const std::vector<uint8_t>> frames,
                                                  int32_t maxHeight);

    Int2Pair FrameSize;
    std::vector<SpriteFileAFrame> Frames;
};

} // namespace Veltor::Tesk
