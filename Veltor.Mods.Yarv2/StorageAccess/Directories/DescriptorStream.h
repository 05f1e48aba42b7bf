#pragma once

// A read-only, seekable stream over an open file descriptor, which it owns,
// reading through a buffer of its own when given a size.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstddef>
#include <vector>

namespace Veltor::Yarv2 {

class DescriptorStream : public Stream {
public:
    explicit DescriptorStream(OwnedDescriptor file) noexcept : file_(std::move(file)) {}
    // Reads of less than the buffer fill the buffer first.
    DescriptorStream(OwnedDescriptor file, std::size_t bufferSize) : file_(std::move(file)), buffer_(bufferSize) {}

    bool CanRead() const override { return file_.IsOpen(); }
    bool CanSeek() const override { return file_.IsOpen(); }
    bool CanWrite() const override { return false; }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    // IoError when the system refuses the read.
    int32_t Read(std::span<uint8_t> buffer) override;
    void Close() override {
        file_.Reset();
        buffered_ = 0;
        consumed_ = 0;
    }

private:
    int Open() const;
    int32_t ReadDirect(std::span<uint8_t> buffer);

    OwnedDescriptor file_;
    std::vector<uint8_t> buffer_;
    // Bytes of buffer_ read from the file, and how many of them were handed out.
    std::size_t buffered_ = 0;
    std::size_t consumed_ = 0;
};

} // namespace Veltor::Yarv2
