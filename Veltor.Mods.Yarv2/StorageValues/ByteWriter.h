#pragma once

// Writes a record's fields in the store's little-endian byte form. An
// argument error is raised before any byte of the failing field is written;
// callers drop the writer on an error.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ByteWriter {
public:
    static ByteWriter Create() { return ByteWriter(); }

    void WriteBool(bool value);
    void WriteInt32(int32_t value);
    // ArgumentOutOfRangeError for a negative count.
    void WriteCount(int32_t value);
    void WriteInt64(int64_t value);
    // The length as int32, then the bytes. ArgumentNullError for an absent array.
    void WriteBytes(const std::optional<std::span<const uint8_t>>& value);
    // Absent: the byte 0. Present: 1, the byte length, the UTF-8 bytes; the
    // empty text has no form (ArgumentError).
    void WriteString(const std::optional<std::string_view>& value);
    // ArgumentNullError for an absent text.
    void WriteRequiredString(const std::optional<std::string_view>& value);

    std::vector<uint8_t> ToArray() const { return bytes_; }
    void Dispose() noexcept { std::vector<uint8_t>().swap(bytes_); }

private:
    ByteWriter() = default;
    std::vector<uint8_t> bytes_;
};

} // namespace Veltor::Yarv2
