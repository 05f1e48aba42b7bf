#pragma once

// A stream handed out for reading together with its length, read once when
// it is wrapped.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class SizedReadStream {
public:
    // ArgumentNullError without a stream.
    explicit SizedReadStream(std::shared_ptr<Stream> stream);

    const std::shared_ptr<Stream>& Source() const noexcept { return stream_; }
    int64_t Length() const noexcept { return length_; }

private:
    std::shared_ptr<Stream> stream_;
    int64_t length_ = 0;
};

} // namespace Veltor::Yarv2
