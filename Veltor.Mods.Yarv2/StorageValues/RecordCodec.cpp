#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "Veltor.Game/Support/Memory/LargePageHeap.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

namespace {

void StoreFrameByte(std::span<uint8_t> bytes, int64_t index, uint8_t value) {
    if (index < 0 || index >= static_cast<int64_t>(bytes.size())) throw IndexOutOfRangeError();
    bytes[static_cast<size_t>(index)] = value;
}

// SHA-256 fed piece by piece, so that a frame's digest can take each piece
// of the payload while it is still in the cache from being copied.
class StreamedDigest {
public:
    StreamedDigest() : context_(EVP_MD_CTX_new()) {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
            throw InvalidOperationError("The frame digest could not be started.");
    }
    void Add(std::span<const uint8_t> bytes) {
        if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1)
            throw InvalidOperationError("The frame digest could not take its bytes.");
    }
    std::array<uint8_t, SHA256_DIGEST_LENGTH> Finish() {
        std::array<uint8_t, SHA256_DIGEST_LENGTH> digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1 || length != digest.size())
            throw InvalidOperationError("The frame digest could not be finished.");
        return digest;
    }

private:
    struct Free {
        void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> context_;
};

void RequireFrameBytes(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
    if (index < 0 || static_cast<int64_t>(bytes.size()) - index < count) throw IndexOutOfRangeError();
}

} // namespace

std::array<uint8_t, RecordCodec::DigestSize> RecordCodec::FrameDigest(std::span<const uint8_t> bytes) {
    static_assert(SHA256_DIGEST_LENGTH == DigestSize);
    std::array<uint8_t, DigestSize> digest{};
    SHA256(bytes.data(), bytes.size(), digest.data());
    return digest;
}

void RecordCodec::WriteInt32LE(std::span<uint8_t> bytes, int32_t index, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        StoreFrameByte(bytes, static_cast<int64_t>(index) + i, static_cast<uint8_t>(bits >> (8 * i)));
}

void RecordCodec::WriteInt64LE(std::span<uint8_t> bytes, int32_t index, int64_t value) {
    auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        StoreFrameByte(bytes, static_cast<int64_t>(index) + i, static_cast<uint8_t>(bits >> (8 * i)));
}

int32_t RecordCodec::ReadInt32LE(std::span<const uint8_t> bytes, int32_t index) {
    RequireFrameBytes(bytes, index, 4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[index + i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

int64_t RecordCodec::ReadInt64LE(std::span<const uint8_t> bytes, int32_t index) {
    RequireFrameBytes(bytes, index, 8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[index + i]) << (8 * i);
    return static_cast<int64_t>(bits);
}

std::vector<uint8_t> RecordCodec::FrameBuilder(FrameType type, std::span<const uint8_t> payload) {
    if (!IsDefined(type)) throw ArgumentOutOfRangeError("type", "The frame type is not a defined type.");
    if (static_cast<int64_t>(payload.size()) > MaxPayload)
        throw ArgumentOutOfRangeError("payload", "The payload is larger than a frame holds.");
    auto n = static_cast<int64_t>(payload.size());
    std::array<uint8_t, HeaderSize> header{};
    std::copy(FrameMagic.begin(), FrameMagic.end(), header.begin());
    header[4] = static_cast<uint8_t>(type);
    WriteInt32LE(header, 5, 1);
    WriteInt64LE(header, 9, n);
    // The frame is filled once, by copying, rather than cleared first. Each
    // 2 KiB piece is digested from the payload and then copied: the copy's
    // stores drain to memory while the next piece's digest computes, so the
    // copy costs little beside the digest. From 4 KiB on, the C library
    // copies by its string-move path instead, which on some processors is
    // several times slower where the frame's header leaves the two sides
    // differently aligned.
    constexpr std::size_t Piece = 2048;
    std::vector<uint8_t> frame(header.begin(), header.end());
    frame.reserve(static_cast<size_t>(n) + HeaderSize + DigestSize);
    // A large frame is new memory that the copy touches page by page; in
    // large pages it takes a five-hundredth of the page faults.
    LargePageHeap::Advise(frame.data(), frame.capacity());
    StreamedDigest digest;
    digest.Add(header);
    for (std::size_t at = 0; at < payload.size(); at += Piece) {
        const std::span<const uint8_t> piece = payload.subspan(at, std::min(Piece, payload.size() - at));
        digest.Add(piece);
        frame.insert(frame.end(), piece.begin(), piece.end());
    }
    const auto sum = digest.Finish();
    frame.insert(frame.end(), sum.begin(), sum.end());
    return frame;
}

ValueOutcome<std::span<const uint8_t>> RecordCodec::FrameChecker(std::span<const uint8_t> data, FrameType expected) {
    if (!IsDefined(expected))
        throw ArgumentOutOfRangeError("expected", "The expected frame type is not a defined type.");
    if (data.size() < static_cast<size_t>(HeaderSize)) return FrameError(5);
    if (!std::equal(FrameMagic.begin(), FrameMagic.end(), data.begin())) return FrameError(7);
    int32_t version = ReadInt32LE(data, 5);
    if (version >= 2) return ValueOutcome<std::span<const uint8_t>>::Failure(NewResult(35, 0));
    if (version != 1) return FrameError(7);
    auto type = static_cast<FrameType>(data[4]);
    if (!IsDefined(type) || type != expected) return FrameError(7);
    int64_t length = ReadInt64LE(data, 9);
    if (length < 0) return FrameError(12);
    if (length > MaxPayload) return FrameError(19);
    if (length + HeaderSize + DigestSize != static_cast<int64_t>(data.size())) return FrameError(5);
    auto digest = FrameDigest(data.first(static_cast<size_t>(length) + HeaderSize));
    if (!std::equal(digest.begin(), digest.end(), data.begin() + HeaderSize + length)) return FrameError(6);
    return ValueOutcome<std::span<const uint8_t>>::Success(data.subspan(HeaderSize, static_cast<size_t>(length)));
}

} // namespace Veltor::Yarv2
