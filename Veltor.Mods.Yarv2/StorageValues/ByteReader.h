#pragma once

// Reads a whole byte array: the map summary's form, with its header, text
// lists and packed cells. The same strictness as SliceReader, with a text
// bound of 65536 bytes.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ByteReader {
public:
    static ByteReader Create(std::span<const uint8_t> data) noexcept { return ByteReader(data); }

    // EndOfStreamError unless `count` more bytes are left. Inline, as it is
    // asked before every field.
    void Ensure(int32_t count) const {
        if (count < 0 || static_cast<int64_t>(data_.size()) - position_ < count) ThrowEndOfData();
    }
    // Inline too: a summary is thousands of small fields.
    uint8_t ReadByte() {
        Ensure(1);
        return data_[position_++];
    }
    bool ReadBool();
    int32_t ReadInt32() {
        Ensure(4);
        const uint8_t* p = data_.data() + position_;
        const uint32_t value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        position_ += 4;
        return static_cast<int32_t>(value);
    }
    int32_t ReadCount(int32_t max);
    std::optional<std::string> ReadString();
    std::string ReadRequiredString();
    std::vector<std::string> ReadStringList(int32_t max);
    // x and y each in -2048..2047, checked after all nine bytes are read.
    PackedCell ReadPackedCell();
    void ExpectSummaryHeader();
    void ExpectEnd() const;

    int32_t Position() const noexcept { return position_; }

private:
    [[noreturn]] static void ThrowEndOfData();
    explicit ByteReader(std::span<const uint8_t> data) noexcept : data_(data) {}
    // A present text after its tag, checked as UTF-8 and passed over; the
    // view is into the data.
    std::string_view TakePresentText();

    std::span<const uint8_t> data_;
    int32_t position_ = 0;
};

} // namespace Veltor::Yarv2
