#include "Veltor.Mods.Yarv2/StorageValues/ByteReader.h"

#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"
#include "Veltor.Mods.Yarv2/StorageValues/SummaryWriter.h"

#include "Veltor.Game/Support/Errors.h"

#include <cstring>

namespace Veltor::Yarv2 {

namespace {

// ASCII is well-formed UTF-8 byte by byte; most stored texts are ASCII, so
// eight bytes are looked at a step and only the rest go to the full check.
// Shorter texts are read as two overlapping words of four bytes.
bool IsAsciiOnly(const uint8_t* p, std::size_t n) noexcept {
    uint64_t high = 0;
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            high |= word;
        }
        uint64_t last;
        std::memcpy(&last, p + n - 8, 8);
        high |= last;
    } else if (n >= 4) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        high = first | last;
    } else {
        for (std::size_t i = 0; i < n; ++i) high |= p[i];
    }
    return (high & 0x8080808080808080ull) == 0;
}

// Out of line and cold, so that the readers of the small fields stay small
// enough to be inlined into their loops.
[[noreturn, gnu::cold, gnu::noinline]] void Refuse(const char* message) { throw InvalidDataError(message); }

} // namespace

void ByteReader::ThrowEndOfData() { throw EndOfStreamError("The stored summary ends before its fields do."); }

bool ByteReader::ReadBool() {
    uint8_t b = ReadByte();
    if (b > 1) throw InvalidDataError("A stored flag is neither 0 nor 1.");
    return b == 1;
}

int32_t ByteReader::ReadCount(int32_t max) {
    int32_t value = ReadInt32();
    if (value < 0 || value > max) throw InvalidDataError("A stored count is out of its range.");
    return value;
}

std::string_view ByteReader::TakePresentText() {
    int32_t length = ReadInt32();
    if (static_cast<uint32_t>(length) > SummaryWriter::MaxTextBytes) Refuse("A stored count is out of its range.");
    if (length == 0) Refuse("A stored text is empty.");
    Ensure(length);
    const uint8_t* start = data_.data() + position_;
    const std::string_view text = IsAsciiOnly(start, static_cast<std::size_t>(length))
                                      ? std::string_view(reinterpret_cast<const char*>(start), length)
                                      : StrictUtf8::Check(data_.subspan(position_, length));
    position_ += length;
    return text;
}

std::optional<std::string> ByteReader::ReadString() {
    uint8_t tag = ReadByte();
    if (tag == 0) return std::nullopt;
    if (tag != 1) Refuse("A stored text has an unknown tag.");
    return std::string(TakePresentText());
}

std::string ByteReader::ReadRequiredString() {
    std::optional<std::string> text = ReadString();
    if (!text) Refuse("A required stored text is absent.");
    return std::move(*text);
}

std::vector<std::string> ByteReader::ReadStringList(int32_t max) {
    int32_t count = ReadInt32();
    if (count < 0 || count > max) Refuse("A stored count is out of its range.");
    std::vector<std::string> texts;
    texts.reserve(count);
    while (static_cast<int32_t>(texts.size()) < count) {
        uint8_t tag = ReadByte();
        if (tag == 0) Refuse("A required stored text is absent.");
        if (tag != 1) Refuse("A stored text has an unknown tag.");
        texts.emplace_back(TakePresentText());
    }
    return texts;
}

PackedCell ByteReader::ReadPackedCell() {
    int32_t x = ReadInt32();
    int32_t y = ReadInt32();
    uint8_t layer = ReadByte();
    if (static_cast<uint32_t>(x) + 2048u > 4095u || static_cast<uint32_t>(y) + 2048u > 4095u)
        throw InvalidDataError("A stored cell lies outside the cell range.");
    return PackedCell(x, y, layer);
}

void ByteReader::ExpectSummaryHeader() {
    Ensure(5);
    for (uint8_t expected : SummaryWriter::Header)
        if (ReadByte() != expected) throw InvalidDataError("The bytes are not a map summary.");
}

void ByteReader::ExpectEnd() const {
    if (position_ != static_cast<int64_t>(data_.size()))
        throw InvalidDataError("The stored summary has bytes after its last field.");
}

} // namespace Veltor::Yarv2
