/*
 * Decompresses on demand with zlib, pulling blocks from the source into input_ only when the
 * previous block is used up. The z_stream keeps its place in input_ between calls, so input left
 * over from one Read serves the next. finished_ and sourceEnded_ are never reset, and a null
 * inflater_ means closed.
 */
#include "Veltor.Game/Support/Streams/InflatingReadStream.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace Veltor {

namespace {
constexpr std::size_t InputBlockSize = 64 * 1024;
}

struct InflatingReadStream::Inflater {
    // Zeroed fields make zlib use its default allocators, and avail_in at 0 makes the first Read
    // fetch a block.
    z_stream stream{};
};

InflatingReadStream::InflatingReadStream(Stream& source)
    : source_(&source), inflater_(std::make_unique<Inflater>()), input_(InputBlockSize) {
    // Negative window bits: raw deflate, as zip entries store it.
    int result = inflateInit2(&inflater_->stream, -MAX_WBITS);
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    if (result != Z_OK) throw InvalidOperationError(fmt::format("The inflater could not start (zlib {}).", result));
}

InflatingReadStream::~InflatingReadStream() { Close(); }

void InflatingReadStream::Close() {
    if (!inflater_) return;
    inflateEnd(&inflater_->stream);
    inflater_.reset();
}

int32_t InflatingReadStream::Read(std::span<uint8_t> buffer) {
    if (!inflater_) throw ObjectDisposedError("InflatingReadStream");
    if (finished_ || buffer.empty()) return 0;
    z_stream& z = inflater_->stream;
    auto wanted = static_cast<uInt>(std::min<std::size_t>(buffer.size(), std::numeric_limits<int32_t>::max()));
    z.next_out = buffer.data();
    z.avail_out = wanted;
    // Goes on until at least one byte has come out, because returning 0 would tell the caller that
    // the data is over. A call may still give fewer bytes than asked for.
    while (z.avail_out == wanted) {
        if (z.avail_in == 0 && !sourceEnded_) {
            int32_t read = source_->Read(std::span<uint8_t>(input_));
            if (read == 0) sourceEnded_ = true;
            z.next_in = input_.data();
            z.avail_in = static_cast<uInt>(read);
        }
        uInt before = z.avail_in;
        int result = inflate(&z, Z_NO_FLUSH);
        // inflate lowers avail_in by what it used: 1000 before and 300 after adds 700.
        totalIn_ += before - z.avail_in;
        if (result == Z_STREAM_END) {
            finished_ = true;
            // The last bytes can arrive together with the end mark, so the return below still
            // counts them, and later reads give 0.
            break;
        }
        if (result == Z_MEM_ERROR) throw std::bad_alloc();
        // Z_BUF_ERROR alone only says that inflate could not progress. It means truncated data
        // once the input is used up and the source has ended; before that, the next round fetches
        // another block.
        if (result == Z_BUF_ERROR && z.avail_in == 0 && sourceEnded_)
            throw FormatError(fmt::format("The deflate data ends after {} bytes, before its final block.", totalIn_));
        // No progress although input and room are there: never loop on it.
        if (result == Z_BUF_ERROR && z.avail_in != 0 && z.avail_in == before && z.avail_out == wanted)
            throw FormatError(fmt::format("The deflate data cannot be decoded after {} bytes.", totalIn_));
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw FormatError(fmt::format("The deflate data is damaged after {} bytes: {}.", totalIn_,
                                          z.msg != nullptr ? z.msg : "unknown error"));
    }
    return static_cast<int32_t>(wanted - z.avail_out);
}

} // namespace Veltor
