#pragma once

// A read-only, seekable stream over an open file descriptor, which it owns.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor::Yarv2 {

class DescriptorStream : public Stream {
public:
    explicit DescriptorStream(OwnedDescriptor file) noexcept : file_(std::move(file)) {}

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
    void Close() override { file_.Reset(); }

private:
    int Open() const;

    OwnedDescriptor file_;
};

} // namespace Veltor::Yarv2
