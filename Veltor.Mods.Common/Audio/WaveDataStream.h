/*
 * Forwards reading and seeking to a SpanReadStream built on the shared bytes. Each instance has
 * its own reader and so its own position, while the shared pointer keeps the bytes alive for as
 * long as the stream exists.
 */
#pragma once

// A read-only, seekable stream over a sound's data chunk: the PCM samples
// of an uncoded wave file.

#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

namespace Veltor::Common {

class WaveDataStream final : public Stream {
public:
    explicit WaveDataStream(SoundBytes data) : data_(std::move(data)), reader_(*data_) {}

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return false; }
    int64_t Length() const override { return reader_.Length(); }
    int64_t Position() const override { return reader_.Position(); }
    void SetPosition(int64_t position) override { reader_.SetPosition(position); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return reader_.Seek(offset, origin); }

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override { return reader_.Read(buffer); }
    int32_t ReadByte() override { return reader_.ReadByte(); }

private:
    // Must stay declared before reader_: members are built in this order, and reader_ is built
    // from *data_, after the constructor's argument has been moved away.
    SoundBytes data_;
    SpanReadStream reader_;
};

} // namespace Veltor::Common
