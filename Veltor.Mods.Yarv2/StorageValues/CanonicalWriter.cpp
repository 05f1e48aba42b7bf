#include "Veltor.Mods.Yarv2/StorageValues/CanonicalWriter.h"

#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor::Yarv2 {

void WriteInt32LittleEndian(Stream& stream, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) stream.WriteByte(static_cast<uint8_t>(bits >> shift));
}

void WriteLengthPrefixedText(Stream& stream, std::string_view text) {
    const std::span<const uint8_t> bytes = StrictUtf8::Encode(text);
    WriteInt32LittleEndian(stream, CheckedCast<int32_t>(bytes.size()));
    stream.Write(bytes);
}

} // namespace Veltor::Yarv2
