#pragma once

// The samples of an MP3 sound as 16-bit little-endian PCM, decoded as they
// are read. Read-only and not seekable.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>

namespace Veltor::Common {

class Mp3Decoder;

class Mp3DecoderStream final : public Stream {
public:
    explicit Mp3DecoderStream(std::unique_ptr<Mp3Decoder> decoder);
    ~Mp3DecoderStream() override;

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;

private:
    std::unique_ptr<Mp3Decoder> decoder_;
};

} // namespace Veltor::Common
