#pragma once

// The read-only stream of one zip entry's data: it inflates deflated entries,
// delivers exactly the entry's uncompressed size, checks the read context
// before every read, and once the last byte is delivered checks that the
// stored data ends exactly there and that its CRC-32 matches the central
// directory's. Every fault of the entry data is a PackageIoError with code 0;
// the stream then stays where it was, and a seek to 0 starts over.
//
// A deflated entry of up to MaxWholeEntryBytes is inflated whole at its first
// read and served from memory; a larger one, or one whose data is not exactly
// a complete deflate stream of its size and checksum, is inflated piece by
// piece through zlib, which reports its faults as before.
//
// Seeking to any position other than the current one restarts the entry and
// reads forward to the target (re-inflating a deflated entry), so callers
// should read entries sequentially. The stream is for one thread at a time;
// only Close may race with itself.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor {

class InflatingReadStream;

class PackageSubStream : public Stream {
public:
    // Deflated entries up to this size (stored and uncompressed) are
    // inflated in one piece; the stream holds that much memory while it is read.
    static constexpr int64_t MaxWholeEntryBytes = int64_t{16} << 20;

    // `baseStream` is a seekable view of exactly the entry's stored bytes
    // (position 0 is the first data byte, its length is the compressed size)
    // and is owned from here on. `compressed` tells that the data is raw
    // deflate; `length` is the uncompressed size.
    PackageSubStream(std::unique_ptr<Stream> baseStream, bool compressed, int64_t length, uint32_t expectedCrc,
                     PackageReadContext readContext);
    ~PackageSubStream() override;

    bool CanRead() const override { return !closed_.load(); }
    bool CanSeek() const override { return !closed_.load(); }
    bool CanWrite() const override { return false; }

    int64_t Length() const override { return length_; }
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override { Seek(position, SeekOrigin::Begin); }
    // ArgumentOutOfRangeError for an unknown origin, OverflowError when the
    // target does not fit, IoError for a target outside 0..Length().
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    using Stream::Read;
    using Stream::Write;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    void Flush() override {}
    void Close() override;

private:
    void OpenDataStream();
    void InflateWholeOrStream();
    int32_t ReadData(std::span<uint8_t> buffer);
    int32_t ReadDataByte();
    void VerifyEnd();
    void CheckOpen() const;

    std::unique_ptr<Stream> baseStream_;
    std::unique_ptr<InflatingReadStream> inflater_; // null for a stored or wholly inflated entry
    Stream* dataStream_ = nullptr;                  // the inflater or the base stream
    // A wholly inflated entry, and how much of it is delivered.
    std::unique_ptr<uint8_t[]> whole_;
    std::size_t wholeSize_ = 0;
    std::size_t wholeAt_ = 0;
    bool wholePending_ = false; // the first read decides: whole or through the inflater
    bool wholeReady_ = false;
    PackageReadContext readContext_;
    uint32_t crc_ = 0; // running CRC-32 of the delivered bytes (the whole entry's, once inflated whole)
    bool compressed_;
    int64_t length_;
    uint32_t expectedCrc_;
    int64_t position_ = 0;
    bool verified_ = false;
    std::atomic<bool> closed_{false};
};

} // namespace Veltor
