#pragma once

// The base of the ADPCM decoders: a read-only stream over a data chunk
// that decodes one block per refill into a queue of 16-bit little-endian
// samples, interleaved by channel, and ends after the last whole block.

#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

#include <cstdint>
#include <deque>

namespace Veltor::Common {

class WaveBlockStream : public Stream {
public:
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    int32_t ReadByte() override;

protected:
    WaveBlockStream(SoundBytes data, int32_t blockAlign, int32_t channels);

    // Appends the samples of the next block; the block's bytes are read from
    // Data(), which starts at the block. A short block raises the stream's
    // EndOfStreamError.
    virtual void DecodeBlock() = 0;
    // False once nothing more will be added (a decoder that counts its
    // output stops early).
    virtual bool MoreToCome() const { return true; }

    SpanReadStream& Data() noexcept { return reader_; }
    int32_t Channels() const noexcept { return channels_; }
    int32_t BlockAlign() const noexcept { return blockAlign_; }
    void PutSample(int16_t sample);

private:
    SoundBytes data_;
    SpanReadStream reader_;
    int32_t blockAlign_;
    int32_t channels_;
    int64_t blockCount_;
    int64_t blocksDone_ = 0;
    std::deque<uint8_t> queue_;
};

} // namespace Veltor::Common
