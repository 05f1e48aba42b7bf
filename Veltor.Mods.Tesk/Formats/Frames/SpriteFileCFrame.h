#pragma once

// The 8-byte frame record of the first game's sprite file C, and the frame
// the file's reader decodes into it. A record says where the frame's data
// starts and how it is coded: 0x80 stands alone, 0x40 and 0x20 change the
// pixels of a reference frame (one found by its data offset, or the
// previous frame).

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

// The header of a sprite file C as far as its frames need it.
struct SpriteFileCHeader {
    int32_t FrameCount = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

class SpriteFileCFrame final : public ImageFrame {
public:
    static constexpr int32_t RecordBytes = 8;
    static constexpr uint16_t StandAlone = 0x80;
    static constexpr uint16_t ChangesFrameAtOffset = 0x40;
    static constexpr uint16_t ChangesPreviousFrame = 0x20;

    SpriteFileCFrame() = default;

    // Stores the owner and reads the record at the stream's position;
    // EndOfStreamError when the stream ends inside it.
    void Read(Stream& stream, std::shared_ptr<const SpriteFileCHeader> owner);
    // Writes the 8-byte record.
    void Write(Stream& stream) const;

    // The decoded pixels; null until the reader sets them.
    std::shared_ptr<const std::vector<uint8_t>> Pixels;
    // The frame this one's changes apply to; null for a frame that stands alone.
    const SpriteFileCFrame* ReferenceFrame = nullptr;
    std::shared_ptr<const SpriteFileCHeader> Owner;
    int32_t DataOffset = 0;
    uint16_t Format = 0;
    int32_t ReferenceOffset = 0;
    uint16_t ReferenceFormat = 0;

    int32_t PixelType() const override { return 0; }
    // The owner's frame size ((0, 0) without an owner).
    Int2Pair Size() const override;
    Int2Pair FrameSize() const override { return Size(); }
    Float2Vector Offset() const override { return {}; }
    std::span<const uint8_t> Data() const override;
    void SetData(std::vector<uint8_t> data);
};

} // namespace Veltor::Tesk
