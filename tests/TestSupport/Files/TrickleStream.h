#pragma once

// A read-only, non-seekable stream that hands out at most `chunk` bytes per
// read: it checks that readers loop until they have what they need. Header
// only, so the fuzz targets can use it too.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Veltor::Testing {

class TrickleStream : public Stream {
public:
    explicit TrickleStream(std::vector<uint8_t> bytes, std::size_t chunk = 1)
        : bytes_(std::move(bytes)), chunk_(chunk) {}

    bool CanRead() const override { return !closed_; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    int32_t Read(std::span<uint8_t> buffer) override {
        std::size_t n = std::min({buffer.size(), chunk_, bytes_.size() - position_});
        if (n > 0) std::memcpy(buffer.data(), bytes_.data() + position_, n);
        position_ += n;
        ++reads_;
        return static_cast<int32_t>(n);
    }
    void Close() override { closed_ = true; }

    bool Closed() const noexcept { return closed_; }
    std::size_t Consumed() const noexcept { return position_; }
    int Reads() const noexcept { return reads_; }

private:
    std::vector<uint8_t> bytes_;
    std::size_t chunk_;
    std::size_t position_ = 0;
    int reads_ = 0;
    bool closed_ = false;
};

} // namespace Veltor::Testing
