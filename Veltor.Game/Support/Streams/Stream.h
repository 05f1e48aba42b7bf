#pragma once

// The engine's byte stream: the base of memory, file, zip entry, concatenated
// and queue-fed streams, and what every binary format reads and writes.
//
// A stream says what it can do (CanRead, CanSeek, CanWrite); an operation it
// cannot do raises NotSupportedError. Reads return the number of bytes read,
// 0 only at the end. Once closed, a stream raises ObjectDisposedError (as far
// as the kind of stream keeps state to tell).

#include <cstdint>
#include <span>

namespace Veltor {

enum class SeekOrigin : int32_t {
    Begin = 0,
    Current = 1,
    End = 2,
};

class Stream {
public:
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;

    // Length and position in bytes; NotSupportedError when the stream cannot seek.
    virtual int64_t Length() const;
    virtual int64_t Position() const;
    virtual void SetPosition(int64_t position);
    virtual int64_t Seek(int64_t offset, SeekOrigin origin);
    virtual void SetLength(int64_t length);

    // Reads up to buffer.size() bytes; 0 at the end of the stream.
    virtual int32_t Read(std::span<uint8_t> buffer);
    // Reads `count` bytes into `array` from `offset`: ArgumentOutOfRangeError
    // when the range does not lie inside the array, before anything is read.
    int32_t Read(std::span<uint8_t> array, int32_t offset, int32_t count);
    // The next byte (0..255), or -1 at the end.
    virtual int32_t ReadByte();

    virtual void Write(std::span<const uint8_t> buffer);
    void Write(std::span<const uint8_t> array, int32_t offset, int32_t count);
    virtual void WriteByte(uint8_t value);

    virtual void Flush() {}
    // Releases what the stream holds. Closing twice is harmless.
    virtual void Close() {}

protected:
    // Where Seek lands for a stream at position of the given length
    // (ArgumentError for an unknown origin, InvalidOperationError before the start).
    static int64_t SeekTarget(int64_t position, int64_t length, int64_t offset, SeekOrigin origin);
    Stream() = default;

    [[noreturn]] static void ThrowNotSupported(const char* what);
};

} // namespace Veltor
