#pragma once

// The read stream of an opened file: it reads through its own duplicate of
// the file's descriptor and holds one use of the directory handle, so it
// keeps working after the opened file is disposed, and the directory stays
// open until both are gone.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class HandleReadStream final : public Stream {
public:
    // Takes over the stream and one use of the handle; ArgumentNullError
    // naming "inner" or "handle" for an absent one (the other is still
    // given back).
    HandleReadStream(std::unique_ptr<Stream> inner, std::shared_ptr<SharedFileHandle> handle);
    ~HandleReadStream() override;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override { return false; }
    // These forward to the inner stream; ObjectDisposedError once closed.
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Flush() override;
    // NotSupportedError: the stream only reads.
    void SetLength(int64_t length) override;
    using Stream::Write;
    void Write(std::span<const uint8_t> buffer) override;
    // Closes the duplicate and gives the handle's use back; again does
    // nothing.
    void Close() override;

private:
    Stream& Inner() const;

    mutable std::mutex lock_;
    std::unique_ptr<Stream> inner_;
    std::shared_ptr<SharedFileHandle> handle_;
};

} // namespace Veltor::Yarv2
