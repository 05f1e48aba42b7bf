#pragma once

// Inflates raw deflate data (no zlib header or trailer) read from another
// stream, which is not owned and is left open. It reads the source in blocks
// of its own, so the source usually ends up ahead of what the inflater
// consumed: TotalIn() tells how far the deflate data really went, and
// IsFinished() whether its final block is complete. After the final block
// reads return 0 and the rest of the source is not touched.
//
// Damaged deflate data, and a source that ends before the final block, raise
// FormatError. Read-only and not seekable.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <vector>

namespace Veltor {

class InflatingReadStream : public Stream {
public:
    explicit InflatingReadStream(Stream& source);
    ~InflatingReadStream() override;

    bool CanRead() const override { return inflater_ != nullptr; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Close() override;

    bool IsFinished() const noexcept { return finished_; }
    // Compressed bytes the inflater has consumed.
    int64_t TotalIn() const noexcept { return totalIn_; }

private:
    struct Inflater;

    Stream* source_;
    std::unique_ptr<Inflater> inflater_;
    std::vector<uint8_t> input_;
    bool sourceEnded_ = false;
    bool finished_ = false;
    int64_t totalIn_ = 0;
};

} // namespace Veltor
