#include "Veltor.Game/Graphics/Png/ZlibReadStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

namespace Veltor::Png {

ZlibReadStream::ZlibReadStream(std::span<const uint8_t> input) : remaining_(input) {
    if (inflateInit(&z_) != Z_OK) throw InvalidOperationError("The zlib decompressor could not be started.");
    open_ = true;
}

ZlibReadStream::~ZlibReadStream() { Close(); }

void ZlibReadStream::Close() {
    if (!open_) return;
    inflateEnd(&z_);
    open_ = false;
}

int32_t ZlibReadStream::Read(std::span<uint8_t> buffer) {
    if (!open_) throw ObjectDisposedError("ZlibReadStream");
    const auto wanted = static_cast<uInt>(std::min<std::size_t>(buffer.size(), std::numeric_limits<int32_t>::max()));
    if (wanted == 0 || ended_) return 0;
    z_.next_out = buffer.data();
    z_.avail_out = wanted;
    while (z_.avail_out > 0) {
        if (z_.avail_in == 0 && !remaining_.empty()) {
            const std::size_t n = std::min<std::size_t>(remaining_.size(), std::numeric_limits<uInt>::max());
            z_.next_in = const_cast<Bytef*>(remaining_.data());
            z_.avail_in = static_cast<uInt>(n);
            remaining_ = remaining_.subspan(n);
        }
        // inflate runs even when all input is taken in: it may still hold
        // output from earlier input (a long match, bits in its buffer), and
        // only it can tell whether the stream has reached its end.
        const int result = inflate(&z_, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ended_ = true;
            break;
        }
        if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR)
            throw FormatError(fmt::format("The compressed image data is damaged: {}.",
                                          z_.msg != nullptr ? std::string(z_.msg) : std::to_string(result)));
        // Z_BUF_ERROR: no progress although the output has room, so the
        // input is used up before the stream's end and checksum.
        if (result == Z_BUF_ERROR)
            throw FormatError(fmt::format("The compressed image data is cut short: its zlib stream ends after {} "
                                          "bytes without its end and checksum.",
                                          z_.total_in));
    }
    return static_cast<int32_t>(wanted - z_.avail_out);
}

} // namespace Veltor::Png
