#pragma once

// A seekable stream over an open file descriptor, which it owns: reading,
// writing or both, as the descriptor was opened, and reading through a
// buffer of its own when given a size. Writes go to the system at once.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstddef>
#include <vector>

namespace Veltor::Yarv2 {

enum class DescriptorAccess { Read, Write, ReadWrite };

class DescriptorStream : public Stream {
public:
    explicit DescriptorStream(OwnedDescriptor file) noexcept : file_(std::move(file)) {}
    // Reads of less than the buffer fill the buffer first.
    DescriptorStream(OwnedDescriptor file, std::size_t bufferSize) : file_(std::move(file)), buffer_(bufferSize) {}
    DescriptorStream(OwnedDescriptor file, DescriptorAccess access, std::size_t bufferSize = 0)
        : file_(std::move(file)), access_(access), buffer_(bufferSize) {}

    bool CanRead() const override { return file_.IsOpen() && access_ != DescriptorAccess::Write; }
    bool CanSeek() const override { return file_.IsOpen(); }
    bool CanWrite() const override { return file_.IsOpen() && access_ != DescriptorAccess::Read; }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    // IoError when the system refuses the read; NotSupportedError for a
    // stream that only writes.
    int32_t Read(std::span<uint8_t> buffer) override;
    using Stream::Write;
    // Every byte, or IoError; NotSupportedError for a stream that only reads.
    void Write(std::span<const uint8_t> buffer) override;
    void SetLength(int64_t length) override;
    // The descriptor read and written through, -1 once closed.
    int Descriptor() const noexcept { return file_.Get(); }
    void Close() override {
        file_.Reset();
        buffered_ = 0;
        consumed_ = 0;
    }

private:
    int Open() const;
    int32_t ReadDirect(std::span<uint8_t> buffer);
    // Puts the file back where the reader is, so that a write lands there.
    void DropReadBuffer();

    OwnedDescriptor file_;
    DescriptorAccess access_ = DescriptorAccess::Read;
    std::vector<uint8_t> buffer_;
    // Bytes of buffer_ read from the file, and how many of them were handed out.
    std::size_t buffered_ = 0;
    std::size_t consumed_ = 0;
};

} // namespace Veltor::Yarv2
