#pragma once

// A stream that checks what it reads: the length and the digest of the
// whole content, and the companion handle's confirmation. The verdict comes
// at the first read that returns 0, or as soon as the expected length is
// reached, so a caller that stops after exactly the expected bytes is
// checked too; any byte beyond them fails. A failed verdict is an
// InvalidDataError; reads after a verdict at the end return 0.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <atomic>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class VerifyingReadStream : public Stream {
public:
    // ArgumentNullError without an inner stream; the expected digest must be
    // 64 lower-case hexadecimal digits and the length not negative. The
    // companion handle may be absent; it is released with the stream.
    VerifyingReadStream(std::unique_ptr<Stream> inner, std::string expectedDigest, int64_t expectedLength,
                        std::shared_ptr<SharedFileHandle> companion);
    ~VerifyingReadStream() override;

    bool CanRead() const override { return inner_->CanRead(); }
    bool CanSeek() const override { return inner_->CanSeek(); }
    bool CanWrite() const override { return false; }
    int64_t Length() const override { return inner_->Length(); }
    int64_t Position() const override { return inner_->Position(); }
    void SetPosition(int64_t position) override { inner_->SetPosition(position); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return inner_->Seek(offset, origin); }
    void Flush() override { inner_->Flush(); }
    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Close() override;

    int64_t BytesRead() const noexcept { return bytesRead_; }

private:
    [[noreturn]] void Fail() const;
    void GiveVerdict();

    std::unique_ptr<Stream> inner_;
    IncrementalDigest digest_;
    std::string expectedDigest_;
    int64_t expectedLength_;
    int64_t bytesRead_ = 0;
    bool checked_ = false;
    std::atomic<std::shared_ptr<SharedFileHandle>> companion_;
};

} // namespace Veltor::Yarv2
