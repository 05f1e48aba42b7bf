#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"

#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void ByteWriter::WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }

void ByteWriter::WriteInt32(int32_t value) {
    size_t at = bytes_.size();
    bytes_.resize(at + 4);
    RecordCodec::WriteInt32LE(bytes_, static_cast<int32_t>(at), value);
}

void ByteWriter::WriteCount(int32_t value) {
    if (value < 0) throw ArgumentOutOfRangeError("value", "A count may not be negative.");
    WriteInt32(value);
}

void ByteWriter::WriteInt64(int64_t value) {
    size_t at = bytes_.size();
    bytes_.resize(at + 8);
    RecordCodec::WriteInt64LE(bytes_, static_cast<int32_t>(at), value);
}

void ByteWriter::WriteBytes(const std::optional<std::span<const uint8_t>>& value) {
    if (!value) throw ArgumentNullError("value");
    if (value->size() > INT32_MAX) throw ArgumentOutOfRangeError("value", "The byte string is too long.");
    WriteInt32(static_cast<int32_t>(value->size()));
    bytes_.insert(bytes_.end(), value->begin(), value->end());
}

void ByteWriter::WriteString(const std::optional<std::string_view>& value) {
    if (!value) {
        bytes_.push_back(0);
        return;
    }
    std::span<const uint8_t> encoded = StrictUtf8::Encode(*value, "value");
    if (encoded.empty()) throw ArgumentError("The empty text has no stored form.", "value");
    if (encoded.size() > INT32_MAX) throw ArgumentOutOfRangeError("value", "The text is too long.");
    bytes_.push_back(1);
    WriteInt32(static_cast<int32_t>(encoded.size()));
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
}

void ByteWriter::WriteRequiredString(const std::optional<std::string_view>& value) {
    if (!value) throw ArgumentNullError("value");
    WriteString(value);
}

} // namespace Veltor::Yarv2
