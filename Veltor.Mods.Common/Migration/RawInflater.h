#pragma once

// One raw deflate decompressor (no zlib header) that is reused block after
// block: Reset starts a fresh stream, optionally with earlier output preset
// as its history, and Inflate hands each piece of output to a sink.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Veltor::Common {

class RawInflater {
public:
    using Sink = std::function<void(std::span<const uint8_t>)>;

    // pieceBytes: the most output handed over at a time.
    explicit RawInflater(std::size_t pieceBytes);
    ~RawInflater();
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;

    // A fresh stream; the history (at most the last 32 KiB are used) lets
    // the block refer to bytes before its own start.
    void Reset(std::span<const uint8_t> history = {});

    // Inflates the whole input; returns whether the deflate stream ended in
    // it. InvalidDataError naming `what` for corrupt data.
    bool Inflate(std::span<const uint8_t> input, const Sink& sink, std::string_view what);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace Veltor::Common
