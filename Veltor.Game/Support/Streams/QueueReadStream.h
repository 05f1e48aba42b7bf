#pragma once

// A read-only, forward-only stream over the output of an incremental decoder.
// It owns a base stream of encoded input and a queue of decoded bytes; when a
// reader wants more bytes than the queue holds, it asks the derived class to
// decode the next piece of the base stream into the queue (Fill). Derived
// classes (decompressors, decoders of encoded data) supply only that step.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Veltor {

class QueueReadStream : public Stream {
public:
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    // Fewer bytes than asked for only once the input is exhausted; 0 only at
    // the end (or for an empty buffer, which never calls Fill).
    int32_t Read(std::span<uint8_t> buffer) override;
    int32_t ReadByte() override;

    // Closes the base stream.
    void Close() override;

protected:
    // ArgumentNullError when the base stream is missing, ArgumentError when it
    // cannot read.
    explicit QueueReadStream(std::unique_ptr<Stream> baseStream);

    // Decodes the next piece of the base stream and appends the bytes to the
    // buffer; true when the input is exhausted and no later call would add
    // bytes. It may append nothing and return false: it is then called again.
    virtual bool Fill(Stream& baseStream, std::deque<uint8_t>& buffer) = 0;

    Stream& BaseStream() const noexcept { return *baseStream_; }
    bool Finished() const noexcept { return finished_; }

private:
    std::deque<uint8_t> buffer_;
    std::unique_ptr<Stream> baseStream_;
    bool finished_ = false;
};

} // namespace Veltor
