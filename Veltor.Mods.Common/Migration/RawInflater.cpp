/*
 * Decompresses raw deflate data with one zlib stream and one output buffer that are set up once
 * and used again for each block. A new or Reset stream takes input through Inflate, which fills
 * the buffer, hands it to the sink and repeats. The stream keeps its state between Inflate calls,
 * so after a false return more input may follow, while the next independent block needs Reset
 * first.
 */
#include "Veltor.Mods.Common/Migration/RawInflater.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

constexpr std::size_t InflaterHistoryBytes = 32768;

} // namespace

struct RawInflater::State {
    z_stream stream{};
    std::vector<uint8_t> piece;
};

RawInflater::RawInflater(std::size_t pieceBytes) : state_(std::make_unique<State>()) {
    state_->piece.resize(pieceBytes);
    // Negative window bits make zlib expect bare deflate data without a header or checksum.
    if (inflateInit2(&state_->stream, -MAX_WBITS) != Z_OK)
        throw InvalidOperationError("The deflate decompressor could not be set up.");
}

RawInflater::~RawInflater() { inflateEnd(&state_->stream); }

void RawInflater::Reset(std::span<const uint8_t> history) {
    z_stream& z = state_->stream;
    inflateReset(&z);
    // Deflate cannot refer back further than this: of 40000 bytes the first 7232 are dropped.
    if (history.size() > InflaterHistoryBytes) history = history.last(InflaterHistoryBytes);
    if (!history.empty()) inflateSetDictionary(&z, history.data(), static_cast<uInt>(history.size()));
}

bool RawInflater::Inflate(std::span<const uint8_t> input, const Sink& sink, std::string_view what) {
    z_stream& z = state_->stream;
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    for (;;) {
        z.next_out = state_->piece.data();
        z.avail_out = static_cast<uInt>(state_->piece.size());
        const int result = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = state_->piece.size() - z.avail_out;
        // The sink has to use or copy the bytes during the call, as the next round overwrites
        // them.
        if (produced > 0) sink(std::span<const uint8_t>(state_->piece.data(), produced));
        if (result == Z_STREAM_END) return true;
        // With the input used up, a round that filled the buffer is followed by another, since
        // zlib may still hold output.
        if (result == Z_BUF_ERROR || (result == Z_OK && z.avail_in == 0 && produced == 0)) return false;
        if (result != Z_OK)
            throw InvalidDataError(fmt::format("The deflate data of {} is corrupt: {}.", what,
                                               z.msg != nullptr ? z.msg : "unknown error"));
    }
}

} // namespace Veltor::Common
