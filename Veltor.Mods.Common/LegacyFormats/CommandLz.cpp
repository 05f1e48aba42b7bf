/*
 * Packs and unpacks bytes as a run of commands with no header or end marker; the end of the source
 * ends the data. A command below 0x80 is followed by that many plus one literal bytes. One from
 * 0x80 up is followed by a four-byte little-endian place in the earlier output to copy from. The
 * encoder writes places as absolute indexes, so its output must be decoded with `relative` false.
 */
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace Veltor::Common {

namespace {

constexpr int32_t CommandLzMaxLiterals = 0x80;
constexpr int32_t CommandLzMinCopy = 3;
// The low seven bits store the length minus 3, so copies run from 3 to 130 bytes.
constexpr int32_t CommandLzMaxCopy = 0x7F + CommandLzMinCopy;
constexpr int32_t CommandLzHashBits = 15;

// Reads three bytes, which the caller must have available. Different triples can share a hash, so
// a hit is only a candidate to compare.
uint32_t CommandLzHash(const uint8_t* bytes) {
    const uint32_t value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
    return (value * 2654435761u) >> (32 - CommandLzHashBits);
}

// Splits long runs: 300 bytes become pieces of 128, 128 and 44 with command bytes 0x7F, 0x7F and
// 0x2B. An empty range writes nothing.
void PutCommandLzLiterals(std::vector<uint8_t>& out, std::span<const uint8_t> bytes, int32_t start, int32_t end) {
    while (start < end) {
        const int32_t count = std::min(end - start, CommandLzMaxLiterals);
        out.push_back(static_cast<uint8_t>(count - 1));
        out.insert(out.end(), bytes.begin() + start, bytes.begin() + start + count);
        start += count;
    }
}

} // namespace

int32_t DecodeCommandLz(std::span<const uint8_t> source, std::span<uint8_t> destination, int32_t sourceStart,
                        bool relative) {
    if (sourceStart < 0 || static_cast<std::size_t>(sourceStart) > source.size())
        throw ArgumentOutOfRangeError("sourceStart");
    const std::size_t sourceSize = source.size();
    const std::size_t capacity = destination.size();
    std::size_t in = static_cast<std::size_t>(sourceStart);
    std::size_t out = 0;
    auto cut = [&]() {
        return InvalidDataError(fmt::format("The coded data ends inside the command at byte {}.", in));
    };
    auto tooSmall = [&](std::size_t count) {
        return InvalidDataError(
            fmt::format("The coded data writes {} bytes at byte {}, past the destination's {}.", count, out, capacity));
    };
    while (in < sourceSize) {
        const uint8_t command = source[in];
        if (command < 0x80) {
            const std::size_t count = command + 1u;
            // `in` is below sourceSize here and `out` never passes the capacity, so neither
            // unsigned subtraction can wrap.
            if (sourceSize - in - 1 < count) throw cut();
            if (capacity - out < count) throw tooSmall(count);
            std::memcpy(destination.data() + out, source.data() + in + 1, count);
            in += 1 + count;
            out += count;
            continue;
        }
        if (sourceSize - in < 5) throw cut();
        // Command 0x85 copies 5 + 3 = 8 bytes.
        const std::size_t count = (command & 0x7Fu) + CommandLzMinCopy;
        const uint32_t place = source[in + 1] | (source[in + 2] << 8) | (source[in + 3] << 16) |
                               (static_cast<uint32_t>(source[in + 4]) << 24);
        // The copy reads only bytes already written: from an absolute index
        // below the end, or a distance of 1 up to the whole output back.
        const bool inside = relative ? place >= 1 && place <= out : place < out;
        if (!inside)
            throw InvalidDataError(fmt::format("The coded data refers to {} {} with {} bytes written, at byte {}.",
                                               relative ? "the distance" : "the index", place, out, in));
        if (capacity - out < count) throw tooSmall(count);
        std::size_t from = relative ? out - place : place;
        // Must go byte by byte, as the source may overlap the bytes being written. With "a"
        // written, distance 1 and count 4, each step reads the byte just produced and the output
        // becomes "aaaaa".
        for (std::size_t i = 0; i < count; ++i) destination[out++] = destination[from++];
        in += 5;
    }
    return static_cast<int32_t>(out);
}

// Greedy: takes the match at the latest position with the same hash and collects unmatched bytes
// as literals. "aaaaaa" becomes literal 00 61, then 82 00 00 00 00, a copy of 5 bytes from index
// 0.
std::vector<uint8_t> EncodeCommandLz(std::span<const uint8_t> bytes) {
    const int32_t size = static_cast<int32_t>(bytes.size());
    std::vector<uint8_t> out;
    out.reserve(bytes.size() + bytes.size() / CommandLzMaxLiterals + 1);
    std::vector<int32_t> last(std::size_t{1} << CommandLzHashBits, -1);
    int32_t literalStart = 0;
    int32_t at = 0;
    // Stops when fewer than three bytes remain, since the hash needs three; the final literal call
    // writes that tail.
    while (at + CommandLzMinCopy <= size) {
        const uint32_t hash = CommandLzHash(bytes.data() + at);
        const int32_t candidate = last[hash];
        last[hash] = at;
        int32_t length = 0;
        if (candidate >= 0) {
            // The match may run past `at` into its own bytes, which the decoder's bytewise copy
            // reproduces.
            const int32_t limit = std::min(CommandLzMaxCopy, size - at);
            while (length < limit && bytes[candidate + length] == bytes[at + length]) ++length;
        }
        if (length < CommandLzMinCopy) {
            ++at;
            continue;
        }
        // Pending literals go out first, because the copy's index counts on all earlier bytes
        // being written already.
        PutCommandLzLiterals(out, bytes, literalStart, at);
        out.push_back(static_cast<uint8_t>(0x80 | (length - CommandLzMinCopy)));
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(candidate >> shift));
        // The bytes inside the copy seed the hash too, so runs keep matching.
        for (int32_t i = at + 1; i < at + length && i + CommandLzMinCopy <= size; ++i)
            last[CommandLzHash(bytes.data() + i)] = i;
        at += length;
        literalStart = at;
    }
    PutCommandLzLiterals(out, bytes, literalStart, size);
    return out;
}

} // namespace Veltor::Common
