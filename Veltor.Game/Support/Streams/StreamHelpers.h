#pragma once

// The binary building blocks of every file and packet format: fixed-width
// values (always little-endian, whatever the host, since peers and stored
// files depend on it), exact-length reads that fail at a premature end,
// strings stored with a byte count or a terminating zero, and whole-stream
// reads. The helpers keep no state; apart from ReadAllBytes and ReadAllText,
// which take the stream and close it, they leave the stream open and
// positioned after what they read.
//
// A stream that ends early raises EndOfStreamError; what was read before
// stays consumed. Texts are UTF-8; ill-formed bytes read as U+FFFD.

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/TextLines.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

// The next byte; EndOfStreamError at the end.
uint8_t ReadUInt8(Stream& stream);
uint16_t ReadUInt16(Stream& stream);
int16_t ReadInt16(Stream& stream);
uint32_t ReadUInt32(Stream& stream);
int32_t ReadInt32(Stream& stream);
float ReadFloat32(Stream& stream);
double ReadFloat64(Stream& stream);

// Each writes its bytes with one write call.
void WriteInt32(Stream& stream, int32_t value);
void WriteInt64(Stream& stream, int64_t value);
void WriteUInt64(Stream& stream, uint64_t value);
void WriteFloat32(Stream& stream, float value);

// Reads until the span is full.
void FillExactly(Stream& stream, std::span<uint8_t> buffer);

// Reads exactly `count` bytes into array[offset..]. ArgumentOutOfRangeError
// ("count") for a negative count, or (from the stream) for a range outside
// the array.
void ReadExactlyInto(Stream& stream, std::span<uint8_t> array, int32_t offset, int32_t count);

// Exactly `count` bytes; ArgumentOutOfRangeError ("count") when negative.
std::vector<uint8_t> ReadExactBytes(Stream& stream, int32_t count);

// The next byte (0..255) without consuming it, or -1 at the end. The stream
// must be able to seek (NotSupportedError otherwise, before anything is read).
int32_t PeekByte(Stream& stream);

// `byteCount` bytes decoded as UTF-8; ArgumentOutOfRangeError when negative.
std::string ReadUtf8String(Stream& stream, int32_t byteCount);

// Bytes up to a zero byte, which is consumed and not part of the text.
std::string ReadZeroTerminatedString(Stream& stream);

// `count` bytes of one-byte characters (Latin-1), returned as UTF-8;
// ArgumentOutOfRangeError ("count") when negative.
std::string ReadFixedText(Stream& stream, int32_t count);

// A name of the legacy container indexes: at most MaxNameStringBytes bytes
// of Latin-1 ended by a zero byte (consumed, not part of the name), returned
// as UTF-8. InvalidDataError when no zero byte comes within the limit.
inline constexpr int32_t MaxNameStringBytes = 255;
std::string ReadNameString(Stream& stream);

// An int32 byte count, then that many bytes of UTF-8. A negative count raises
// ArgumentOutOfRangeError and a count above maxLength InvalidOperationError,
// both after the four count bytes are consumed.
std::string ReadLengthPrefixedString(Stream& stream, int32_t maxLength);

// Writes the byte count of the text as int32 and then its bytes; returns the
// number of bytes written (count + 4).
int32_t WriteLengthPrefixedString(Stream& stream, std::string_view text);

// The bytes from the current position to the end. The stream is closed
// afterwards, also when an error is raised.
std::vector<uint8_t> ReadAllBytes(std::unique_ptr<Stream> stream);

// The text from the current position to the end (a UTF-8 byte-order mark is
// dropped). The stream is closed afterwards, also when an error is raised.
std::string ReadAllText(std::unique_ptr<Stream> stream);

// The lines of the text, read lazily (see TextLines).
TextLines ReadTextLines(Stream& stream);

} // namespace Veltor
