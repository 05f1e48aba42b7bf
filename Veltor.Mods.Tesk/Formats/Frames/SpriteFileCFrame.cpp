/*
 * Converts between the 8-byte frame record and its fields, and exposes the decoded pixels as a
 * frame whose size comes from the shared header; size and pixels are empty until an owner and
 * pixels have been set.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <array>

namespace Veltor::Tesk {

void SpriteFileCFrame::Read(Stream& stream, std::shared_ptr<const SpriteFileCHeader> owner) {
    Owner = std::move(owner);
    const uint32_t place = ReadUInt32(stream);
    // The low 24 bits are the offset and the top byte the format: 0x8000000E means offset 14,
    // format 0x80.
    DataOffset = static_cast<int32_t>(place & 0xFFFFFF);
    Format = static_cast<uint16_t>(place >> 24);
    ReferenceOffset = ReadUInt16(stream);
    ReferenceFormat = ReadUInt16(stream);
}

void SpriteFileCFrame::Write(Stream& stream) const {
    // An offset above 0xFFFFFF would spill into the format byte, so SpriteFileCReader::Write
    // limits it first.
    const uint32_t place = static_cast<uint32_t>(DataOffset) | (static_cast<uint32_t>(Format) << 24);
    const std::array<uint8_t, RecordBytes> record = {
        static_cast<uint8_t>(place),           static_cast<uint8_t>(place >> 8),
        static_cast<uint8_t>(place >> 16),     static_cast<uint8_t>(place >> 24),
        static_cast<uint8_t>(ReferenceOffset), static_cast<uint8_t>(ReferenceOffset >> 8),
        static_cast<uint8_t>(ReferenceFormat), static_cast<uint8_t>(ReferenceFormat >> 8)};
    stream.Write(record);
}

Int2Pair SpriteFileCFrame::Size() const { return Owner ? Int2Pair(Owner->Width, Owner->Height) : Int2Pair(); }

std::span<const uint8_t> SpriteFileCFrame::Data() const {
    return Pixels ? std::span<const uint8_t>(*Pixels) : std::span<const uint8_t>();
}

void SpriteFileCFrame::SetData(std::vector<uint8_t> data) {
    Pixels = std::make_shared<const std::vector<uint8_t>>(std::move(data));
}

} // namespace Veltor::Tesk
