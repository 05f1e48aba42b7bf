#pragma once

// A served clip: its built WAVE header followed by a window on the bank's
// data, both owned by this stream. It reads and seeks across the two parts
// as one file; the bank's bytes are read on demand, never copied.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>

namespace Veltor {
class ConcatenatedReadStream;
}

namespace Veltor::Yarv2 {

class WavClipStream final : public Stream {
public:
    // ArgumentNullError for a missing part.
    WavClipStream(std::unique_ptr<Stream> header, std::unique_ptr<Stream> data);
    ~WavClipStream() override;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override { return false; }
    // ObjectDisposedError once closed.
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    int32_t ReadByte() override;
    // Closes both parts; later calls do nothing.
    void Close() override;

private:
    ConcatenatedReadStream& Joined() const;

    std::unique_ptr<Stream> header_;
    std::unique_ptr<Stream> data_;
    std::unique_ptr<ConcatenatedReadStream> joined_;
};

} // namespace Veltor::Yarv2
