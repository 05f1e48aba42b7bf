/*
 * Decodes fields one after another from a byte window, with one position that the reads move
 * forward. The typed reads go through Ensure before they touch the bytes, and the longer ones
 * build on ReadInt32 for their length. Callers must read fields in the order they were stored and
 * finish with ExpectEnd to learn of leftover bytes. A failed read may already have moved the
 * position past a tag or length.
 */
#include "Veltor.Mods.Yarv2/StorageValues/SliceReader.h"

#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

constexpr uint32_t SliceTextLimit = 0x8000000;

} // namespace

// The subtraction is done in 64 bits and compares what is left, so a large count cannot overflow a
// sum with the position.
void SliceReader::Ensure(int32_t count) const {
    if (count < 0 || static_cast<int64_t>(slice_.size()) - position_ < count)
        throw EndOfStreamError("The stored record ends before its fields do.");
}

int32_t SliceReader::ReadInt32() {
    Ensure(4);
    uint32_t value = 0;
    // Lowest byte first, whatever the machine's own order: 2C 01 00 00 gives 0x12C, which is 300.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(slice_[position_ + i]) << (8 * i);
    position_ += 4;
    return static_cast<int32_t>(value);
}

int64_t SliceReader::ReadInt64() {
    Ensure(8);
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(slice_[position_ + i]) << (8 * i);
    position_ += 8;
    return static_cast<int64_t>(value);
}

bool SliceReader::ReadBool() {
    Ensure(1);
    uint8_t b = slice_[position_++];
    if (b > 1) throw InvalidDataError("A stored flag is neither 0 nor 1.");
    return b == 1;
}

int32_t SliceReader::ReadCount(int32_t max) {
    int32_t value = ReadInt32();
    if (value < 0 || value > max) throw InvalidDataError("A stored count is out of its range.");
    return value;
}

std::optional<std::string> SliceReader::ReadString() {
    Ensure(1);
    uint8_t tag = slice_[position_++];
    if (tag == 0) return std::nullopt;
    if (tag != 1) throw InvalidDataError("A stored text has an unknown tag.");
    int32_t length = ReadInt32();
    // Subtracting 1 as unsigned refuses zero, negative and overlong lengths in one comparison: 0
    // wraps to 0xFFFFFFFF, while 134217728 becomes 0x7FFFFFF and passes.
    if (static_cast<uint32_t>(length) - 1u >= SliceTextLimit)
        throw InvalidDataError("A stored text's length is out of its range.");
    Ensure(length);
    std::string text = StrictUtf8::Decode(slice_.subspan(position_, length));
    position_ += length;
    return text;
}

std::string SliceReader::ReadRequiredString() {
    std::optional<std::string> text = ReadString();
    if (!text) throw InvalidDataError("A required stored text is absent.");
    return std::move(*text);
}

std::vector<uint8_t> SliceReader::ReadBytes(int32_t max) {
    int32_t length = ReadInt32();
    if (length < 0 || length > max) throw InvalidDataError("A stored count is out of its range.");
    // Checked before the copy, so a length beyond the window allocates nothing.
    Ensure(length);
    auto part = slice_.subspan(position_, length);
    position_ += length;
    return {part.begin(), part.end()};
}

void SliceReader::ExpectEnd() const {
    if (position_ != static_cast<int64_t>(slice_.size()))
        throw InvalidDataError("The stored record has bytes after its last field.");
}

} // namespace Veltor::Yarv2
