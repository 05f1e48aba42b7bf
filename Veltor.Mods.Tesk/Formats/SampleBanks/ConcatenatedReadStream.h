#pragma once

// Two streams read one after the other, owned by this one: a served sample
// file is its built header followed by a window on the bank's data. It does
// not seek; a read that ends the first stream returns only its last bytes,
// the second stream's come with the next read.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>

namespace Veltor::Tesk {

class ConcatenatedReadStream final : public Stream {
public:
    ConcatenatedReadStream(std::unique_ptr<Stream> first, std::unique_ptr<Stream> second);

    bool CanRead() const override { return first_ != nullptr; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }
    // Both lengths, checked (OverflowError).
    int64_t Length() const override;
    // Position, seeking, resizing and writing: NotSupportedError.
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    void Write(std::span<const uint8_t> buffer) override;
    void Flush() override {}
    // ObjectDisposedError once closed.
    int32_t Read(std::span<uint8_t> buffer) override;
    // Closes and lets go of both streams.
    void Close() override;

private:
    std::unique_ptr<Stream> first_;
    std::unique_ptr<Stream> second_;
};

} // namespace Veltor::Tesk
