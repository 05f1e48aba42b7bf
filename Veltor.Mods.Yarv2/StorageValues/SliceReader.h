#pragma once

// Reads a frame's payload in place, from a window of a larger array. Every
// read checks that its bytes are there (EndOfStreamError) before it reads,
// and refuses what the writer never writes (InvalidDataError).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class SliceReader {
public:
    static SliceReader Init(std::span<const uint8_t> slice) noexcept { return SliceReader(slice); }

    void Ensure(int32_t count) const;
    int32_t ReadInt32();
    int64_t ReadInt64();
    bool ReadBool();
    int32_t ReadCount(int32_t max);
    // Texts of 1 to 134217728 bytes.
    std::optional<std::string> ReadString();
    std::string ReadRequiredString();
    std::vector<uint8_t> ReadBytes(int32_t max);
    void ExpectEnd() const;

    int32_t Position() const noexcept { return position_; }
    int32_t Length() const noexcept { return static_cast<int32_t>(slice_.size()); }

private:
    explicit SliceReader(std::span<const uint8_t> slice) noexcept : slice_(slice) {}
    std::span<const uint8_t> slice_;
    int32_t position_ = 0;
};

} // namespace Veltor::Yarv2
