#include "Veltor.Mods.Yarv2/StorageFiles/Handles/HandleReadStream.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

HandleReadStream::HandleReadStream(std::unique_ptr<Stream> inner, std::shared_ptr<SharedFileHandle> handle)
    : inner_(std::move(inner)), handle_(std::move(handle)) {
    if (!inner_ || !handle_) {
        const char* missing = inner_ ? "handle" : "inner";
        Close();
        throw ArgumentNullError(missing);
    }
}

HandleReadStream::~HandleReadStream() { Close(); }

Stream& HandleReadStream::Inner() const {
    std::lock_guard guard(lock_);
    if (!inner_) throw ObjectDisposedError("HandleReadStream");
    return *inner_;
}

bool HandleReadStream::CanRead() const {
    std::lock_guard guard(lock_);
    return inner_ && inner_->CanRead();
}

bool HandleReadStream::CanSeek() const {
    std::lock_guard guard(lock_);
    return inner_ && inner_->CanSeek();
}

int64_t HandleReadStream::Length() const { return Inner().Length(); }
int64_t HandleReadStream::Position() const { return Inner().Position(); }
void HandleReadStream::SetPosition(int64_t position) { Inner().SetPosition(position); }
int64_t HandleReadStream::Seek(int64_t offset, SeekOrigin origin) { return Inner().Seek(offset, origin); }
int32_t HandleReadStream::Read(std::span<uint8_t> buffer) { return Inner().Read(buffer); }
void HandleReadStream::Flush() { Inner().Flush(); }
void HandleReadStream::SetLength(int64_t) { ThrowNotSupported("SetLength"); }
void HandleReadStream::Write(std::span<const uint8_t>) { ThrowNotSupported("Write"); }

void HandleReadStream::Close() {
    std::unique_ptr<Stream> inner;
    std::shared_ptr<SharedFileHandle> handle;
    {
        std::lock_guard guard(lock_);
        inner = std::move(inner_);
        handle = std::move(handle_);
    }
    if (inner) inner->Close();
    if (handle) handle->Release();
}

} // namespace Veltor::Yarv2
