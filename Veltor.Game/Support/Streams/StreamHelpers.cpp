/*
 * Reads and writes the basic values of binary formats on top of Stream: little-endian numbers,
 * exact byte runs and several kinds of string. Fixed-size and counted reads loop until they have
 * every byte or throw EndOfStreamError, so callers do not see a partial value. Text leaves here as
 * UTF-8, either through DecodeUtf8 or by widening bytes one at a time. Helpers that take a Stream
 * by reference leave it open; those that take ownership close it.
 */
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace Veltor {

namespace {

// Above this many bytes an exact read grows its buffer as data arrives, so a
// count taken from damaged input cannot reserve memory the stream never fills.
constexpr int32_t UpFrontLimit = 1 << 20;

// Reads sizeof(Raw) bytes, least significant first.
template <class Raw>
Raw ReadLittleEndian(Stream& stream) {
    uint8_t bytes[16] = {};
    FillExactly(stream, std::span<uint8_t>(bytes, sizeof(Raw)));
    Raw raw = 0;
    // Starting from the last byte puts the first one lowest: bytes 34 12 (hex) give 0x12, then
    // 0x1234.
    for (std::size_t i = sizeof(Raw); i-- > 0;) raw = static_cast<Raw>((raw << 8) | bytes[i]);
    return raw;
}

template <class U>
void WriteLittleEndian(Stream& stream, U raw) {
    uint8_t bytes[16];
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(raw >> (8 * i));
    // The whole value goes out in a single Write call.
    stream.Write(std::span<const uint8_t>(bytes, sizeof(U)));
}

void CheckCount(int32_t count) {
    if (count < 0)
        throw ArgumentOutOfRangeError("count", fmt::format("The byte count must not be negative: {}.", count));
}

// Reads `count` bytes into a buffer of the given byte type, growing it in
// steps for large counts.
template <class Buffer>
void ReadExactlyGrowing(Stream& stream, Buffer& buffer, int32_t count) {
    auto total = static_cast<std::size_t>(count);
    if (count <= UpFrontLimit) {
        buffer.resize(total);
        FillExactly(stream, std::span(reinterpret_cast<uint8_t*>(buffer.data()), total));
        return;
    }
    std::size_t filled = 0;
    while (filled < total) {
        // The buffer at most doubles after the first step, and only once the earlier part has been
        // filled. A count of 5 MiB is read up to 1, 2, 4 and then 5 MiB, so input that ends early
        // fails before the full size is reserved.
        std::size_t next = std::min(total, std::max<std::size_t>(filled * 2, UpFrontLimit));
        buffer.resize(next);
        FillExactly(stream, std::span(reinterpret_cast<uint8_t*>(buffer.data()) + filled, next - filled));
        filled = next;
    }
}

// Runs body(stream), then closes the stream; on an error the stream is closed
// too and the first error is the one that propagates.
template <class Body>
auto ClosingAfter(std::unique_ptr<Stream> stream, Body body) {
    if (!stream) throw ArgumentNullError("stream");
    try {
        auto result = body(*stream);
        // The result is complete before the stream closes. If this Close throws, the handler
        // closes again and that error reaches the caller instead of the result.
        stream->Close();
        return result;
    } catch (...) {
        try {
            stream->Close();
        } catch (...) {
            // The error that interrupted the read is the one worth reporting.
        }
        // The inner handler has ended by now, so this rethrows the error that interrupted the
        // work, not one from closing.
        throw;
    }
}

} // namespace

uint8_t ReadUInt8(Stream& stream) {
    int32_t b = stream.ReadByte();
    if (b < 0) throw EndOfStreamError();
    return static_cast<uint8_t>(b);
}

uint16_t ReadUInt16(Stream& stream) { return ReadLittleEndian<uint16_t>(stream); }
int16_t ReadInt16(Stream& stream) { return static_cast<int16_t>(ReadLittleEndian<uint16_t>(stream)); }
uint32_t ReadUInt32(Stream& stream) { return ReadLittleEndian<uint32_t>(stream); }
int32_t ReadInt32(Stream& stream) { return static_cast<int32_t>(ReadLittleEndian<uint32_t>(stream)); }
// bit_cast keeps the stored bit pattern; a static_cast would convert the integer's numeric value
// instead.
float ReadFloat32(Stream& stream) { return std::bit_cast<float>(ReadLittleEndian<uint32_t>(stream)); }
double ReadFloat64(Stream& stream) { return std::bit_cast<double>(ReadLittleEndian<uint64_t>(stream)); }

void WriteInt32(Stream& stream, int32_t value) { WriteLittleEndian(stream, static_cast<uint32_t>(value)); }
void WriteInt64(Stream& stream, int64_t value) { WriteLittleEndian(stream, static_cast<uint64_t>(value)); }
void WriteUInt64(Stream& stream, uint64_t value) { WriteLittleEndian(stream, value); }
void WriteFloat32(Stream& stream, float value) { WriteLittleEndian(stream, std::bit_cast<uint32_t>(value)); }

void FillExactly(Stream& stream, std::span<uint8_t> buffer) {
    // Read may deliver fewer bytes than asked for before the end, so one call is not enough. An
    // empty buffer returns without touching the stream, and bytes taken before a failure stay
    // consumed.
    while (!buffer.empty()) {
        int32_t n = stream.Read(buffer);
        if (n <= 0) throw EndOfStreamError();
        buffer = buffer.subspan(static_cast<std::size_t>(n));
    }
}

void ReadExactlyInto(Stream& stream, std::span<uint8_t> array, int32_t offset, int32_t count) {
    CheckCount(count);
    while (count > 0) {
        // The array overload checks the range on each pass, so a bad range throws before anything
        // is read. A count of 0 returns without that check.
        int32_t n = stream.Read(array, offset, count);
        if (n <= 0) throw EndOfStreamError();
        offset += n;
        count -= n;
    }
}

std::vector<uint8_t> ReadExactBytes(Stream& stream, int32_t count) {
    CheckCount(count);
    std::vector<uint8_t> bytes;
    ReadExactlyGrowing(stream, bytes, count);
    return bytes;
}

int32_t PeekByte(Stream& stream) {
    if (!stream.CanSeek()) throw NotSupportedError("Peeking needs a stream that can seek.");
    int32_t b = stream.ReadByte();
    // At the end no byte was consumed, so stepping back here would move the stream to the wrong
    // place.
    if (b < 0) return -1;
    stream.Seek(-1, SeekOrigin::Current);
    return b;
}

std::string ReadUtf8String(Stream& stream, int32_t byteCount) {
    CheckCount(byteCount);
    std::string bytes;
    // An empty string does not touch the stream, so it can be read even at the end.
    if (byteCount == 0) return bytes;
    ReadExactlyGrowing(stream, bytes, byteCount);
    return DecodeUtf8(std::move(bytes));
}

std::string ReadZeroTerminatedString(Stream& stream) {
    std::string bytes;
    for (;;) {
        uint8_t b = ReadUInt8(stream);
        // The terminating zero is consumed but not stored, leaving the stream at the byte after
        // it.
        if (b == 0) break;
        bytes.push_back(static_cast<char>(b));
    }
    return DecodeUtf8(std::move(bytes));
}

namespace {
// Treats the byte as the code point of the same number and appends its UTF-8 form. Values from
// 0x80 take two bytes: 0xE9 becomes 0xC3 0xA9.
void AppendLatin1(std::string& text, uint8_t byte) {
    if (byte < 0x80) {
        text.push_back(static_cast<char>(byte));
    } else {
        text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
}
} // namespace

std::string ReadFixedText(Stream& stream, int32_t count) {
    CheckCount(count);
    std::string bytes;
    if (count == 0) return bytes;
    ReadExactlyGrowing(stream, bytes, count);
    std::string text;
    text.reserve(bytes.size());
    // Zero bytes are kept as characters, and the text can grow to twice count when the bytes are
    // 0x80 or above.
    for (char c : bytes) AppendLatin1(text, static_cast<uint8_t>(c));
    return text;
}

std::string ReadNameString(Stream& stream) {
    std::string text;
    for (int32_t read = 0;; ++read) {
        uint8_t b = ReadUInt8(stream);
        // The zero is tested before the limit, so a name of exactly MaxNameStringBytes bytes is
        // still accepted when its terminator follows.
        if (b == 0) return text;
        if (read == MaxNameStringBytes)
            throw InvalidDataError(
                fmt::format("A stored name runs past {} bytes without its terminating zero.", MaxNameStringBytes));
        AppendLatin1(text, b);
    }
}

std::string ReadLengthPrefixedString(Stream& stream, int32_t maxLength) {
    int32_t count = ReadInt32(stream);
    CheckCount(count);
    // The limit is checked before any text is read or memory set aside for it; the four count
    // bytes are already consumed by then.
    if (count > maxLength)
        throw InvalidOperationError(
            fmt::format("The stored string is {} bytes long; at most {} bytes are allowed.", count, maxLength));
    return ReadUtf8String(stream, count);
}

int32_t WriteLengthPrefixedString(Stream& stream, std::string_view text) {
    auto count = CheckedCast<int32_t>(text.size());
    CheckedAdd<int32_t>(count, 4); // the total must be representable too
    WriteInt32(stream, count);
    if (count > 0) stream.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // The result includes the four bytes of the count, which the stored count itself leaves out:
    // "abc" stores 3 and returns 7.
    return count + 4;
}

std::vector<uint8_t> ReadAllBytes(std::unique_ptr<Stream> stream) {
    return ClosingAfter(std::move(stream), [](Stream& s) {
        if (s.CanSeek()) {
            // Only the part from the current position on is read, so a caller may skip a header
            // first.
            int64_t remaining = s.Length() - s.Position();
            if (remaining <= 0) return std::vector<uint8_t>();
            if (remaining > std::numeric_limits<int32_t>::max())
                throw InvalidOperationError(
                    fmt::format("The stream holds {} more bytes; at most 2147483647 can be read at once.", remaining));
            return ReadExactBytes(s, static_cast<int32_t>(remaining));
        }
        std::vector<uint8_t> bytes;
        uint8_t chunk[1024];
        // Without seeking the size is unknown, so chunks are collected until a read returns
        // nothing; a short read does not end the loop.
        for (;;) {
            int32_t n = s.Read(chunk, 0, 1024);
            if (n < 1) break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    });
}

std::string ReadAllText(std::unique_ptr<Stream> stream) {
    std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    std::span<const uint8_t> text(bytes);
    // Drops one leading UTF-8 byte order mark, which would otherwise show up as a character at the
    // start of the text.
    if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) text = text.subspan(3);
    return DecodeUtf8(text);
}

TextLines ReadTextLines(Stream& stream) { return TextLines(stream); }

} // namespace Veltor
