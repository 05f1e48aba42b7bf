#pragma once

// Raw deflate streams (no zlib header) for the cabinet fixtures, through
// zlib itself, optionally with a preset dictionary of earlier bytes.

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Veltor::Common::Testing {

inline std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data, const std::vector<uint8_t>& dictionary = {}) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    if (!dictionary.empty()) deflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size()));
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())) + 16);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace Veltor::Common::Testing
