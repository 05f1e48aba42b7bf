/*
 * Checks a record's four values on construction and turns them into one fixed byte sequence. Bytes
 * runs WriteTo over a memory stream, so both give the same form.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ReservedFileRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/CanonicalWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

namespace Veltor::Yarv2 {

ReservedFileRecord::ReservedFileRecord(std::string canonicalName, ItemKind category, int64_t length, std::string digest)
    : canonicalName_(std::move(canonicalName)), category_(category), length_(length), digest_(std::move(digest)) {
    // The checks read the members, because the name and digest parameters have already been moved
    // from.
    ValidateSafeName(std::string_view(canonicalName_), "canonicalName");
    if (!IsDefined(category_)) throw ArgumentOutOfRangeError("category");
    if (length_ < 0 || length_ > MaximumLength) throw ArgumentOutOfRangeError("length");
    if (!IsHex64(std::string_view(digest_)))
        throw ArgumentError("A file digest is 64 lower-case hexadecimal digits.", "digest");
}

void ReservedFileRecord::WriteTo(Stream& stream) const {
    WriteLengthPrefixedText(stream, canonicalName_);
    WriteInt32LittleEndian(stream, static_cast<int32_t>(category_));
    // The largest length, 0x80000000, does not fit a signed 32-bit number. Split as unsigned, it
    // is written as low half 0x80000000 and high half 0, with no bit lost.
    const auto length = static_cast<uint64_t>(length_);
    WriteInt32LittleEndian(stream, static_cast<int32_t>(static_cast<uint32_t>(length)));
    WriteInt32LittleEndian(stream, static_cast<int32_t>(static_cast<uint32_t>(length >> 32)));
    WriteLengthPrefixedText(stream, digest_);
}

std::vector<uint8_t> ReservedFileRecord::Bytes() const {
    MemoryStream stream;
    WriteTo(stream);
    return stream.Bytes();
}

} // namespace Veltor::Yarv2
