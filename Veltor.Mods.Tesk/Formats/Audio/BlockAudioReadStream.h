#pragma once

// A read-only stream over a voice block decoder: it reads what the decoder
// delivers and reports the decoder's length and position. It cannot seek
// or write; closing it releases the decoder.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>

namespace Veltor::Tesk {

class VoiceBlockDecoder;

class BlockAudioReadStream final : public Stream {
public:
    explicit BlockAudioReadStream(std::unique_ptr<VoiceBlockDecoder> decoder);
    ~BlockAudioReadStream() override;

    // While the decoder has bytes left.
    bool CanRead() const override;
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }
    int64_t Length() const override;
    int64_t Position() const override;
    // NotSupportedError, as are seeking, writing, flushing and setting the length.
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    void WriteByte(uint8_t value) override;
    void Flush() override;
    void Close() override;

    VoiceBlockDecoder* Decoder() const noexcept { return decoder_.get(); }

private:
    std::unique_ptr<VoiceBlockDecoder> decoder_;
    bool released_ = false;
};

} // namespace Veltor::Tesk
