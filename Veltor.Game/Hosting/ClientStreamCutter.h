#pragma once

// Cuts a client's byte stream into its packets: [int32 size][int32 frame]
// [size - 4 payload bytes] each, whatever the pieces the bytes arrive in.
// A size below 4, or a payload above the limit, makes the stream unusable.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

class ClientStreamCutter {
public:
    struct Packet {
        int32_t Frame = 0;
        std::vector<uint8_t> Payload;
    };

    // maxPayload: none for no limit (a local host).
    explicit ClientStreamCutter(std::optional<int32_t> maxPayload) : maxPayload_(maxPayload) {}

    // Appends the bytes and moves the packets they complete into `out`.
    // False when a header announces a length out of range (the payload
    // length is then in BadLength); the rest of the stream is to be dropped.
    bool Append(std::span<const uint8_t> bytes, std::vector<Packet>& out);

    int64_t BadLength() const noexcept { return badLength_; }
    // Bytes held for a packet not yet complete.
    std::size_t Pending() const noexcept { return unparsed_.size(); }

private:
    std::optional<int32_t> maxPayload_;
    std::vector<uint8_t> unparsed_;
    bool inHeader_ = true;
    std::size_t expected_ = 8;
    int32_t frame_ = 0;
    int64_t badLength_ = 0;
};

} // namespace Veltor
