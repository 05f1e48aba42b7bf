#include "Veltor.Game/Support/Streams/StrictInflate.h"

#include <array>
#include <cstring>
#include <memory>

namespace Veltor {

namespace {

// A table entry: the bits of its codeword (or codewords) in the low byte
// and what was found; a zero entry is a pattern no codeword has.
// Literals: bit 13 set for two of them, the bytes in bits 16-23 and 24-31.
// A length or a distance: its extra bits in bits 13-16, its base above.
constexpr uint32_t BitsMask = 0xFF;
constexpr uint32_t Literals = 1u << 8; // one literal, or two in a row
constexpr uint32_t Length = 1u << 9;   // a length, a distance follows
constexpr uint32_t EndOfBlock = 1u << 10;
constexpr uint32_t Distance = 1u << 11;
constexpr uint32_t Longer = 1u << 12; // a codeword longer than the table's index
constexpr uint32_t TwoLiterals = 1u << 13;
constexpr int ExtraShift = 13;
constexpr int LengthBaseShift = 16;
constexpr int DistanceBaseShift = 17;

constexpr int LiteralTableBits = 11;
constexpr int DistanceTableBits = 9;
constexpr int MaxCodeBits = 15;

constexpr uint8_t LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint16_t DistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                       33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                       1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

enum class CodeKind { CodeLengths, LiteralsAndLengths, Distances };

// One canonical code: the counts and sorted symbols for codewords the table
// cannot hold, and the table itself.
template <int TableBits>
struct Code {
    std::array<uint16_t, MaxCodeBits + 1> Count{};
    std::array<uint16_t, 288> Sorted{};
    std::array<uint32_t, std::size_t{1} << TableBits> Table{};
};

uint32_t EntryFor(CodeKind kind, int symbol, int length) {
    const auto bits = static_cast<uint32_t>(length);
    if (kind == CodeKind::LiteralsAndLengths) {
        if (symbol < 256) return Literals | bits | static_cast<uint32_t>(symbol) << 16;
        if (symbol == 256) return EndOfBlock | bits;
        if (symbol <= 285)
            return Length | bits | uint32_t{LengthExtra[symbol - 257]} << ExtraShift |
                   uint32_t{LengthBase[symbol - 257]} << LengthBaseShift;
        return 0; // 286 and 287 exist only to complete the fixed code
    }
    if (kind == CodeKind::Distances)
        return symbol < 30 ? Distance | bits | uint32_t{DistanceExtra[symbol]} << ExtraShift |
                                 uint32_t{DistanceBase[symbol]} << DistanceBaseShift
                           : 0;
    return bits | static_cast<uint32_t>(symbol) << 16;
}

uint32_t Reversed(uint32_t code, int length) {
    uint32_t r = 0;
    for (int i = 0; i < length; ++i, code >>= 1) r = (r << 1) | (code & 1);
    return r;
}

// Builds the code of `lengths`, refusing what zlib refuses: an
// over-subscribed set, and an incomplete one except a single one-bit
// codeword of literals/lengths or distances (or no distance codes at all).
template <int TableBits>
bool Build(Code<TableBits>& code, const uint8_t* lengths, int n, CodeKind kind) {
    code.Count.fill(0);
    for (int s = 0; s < n; ++s) ++code.Count[lengths[s]];
    code.Count[0] = 0;
    int max = MaxCodeBits;
    while (max > 0 && code.Count[static_cast<std::size_t>(max)] == 0) --max;
    code.Table.fill(0);
    if (max == 0) return kind == CodeKind::Distances;
    int left = 1;
    for (int len = 1; len <= MaxCodeBits; ++len) {
        left = (left << 1) - code.Count[static_cast<std::size_t>(len)];
        if (left < 0) return false;
    }
    if (left > 0 && (kind == CodeKind::CodeLengths || max != 1)) return false;

    std::array<uint16_t, MaxCodeBits + 2> offset{};
    for (int len = 1; len <= MaxCodeBits; ++len)
        offset[static_cast<std::size_t>(len) + 1] =
            static_cast<uint16_t>(offset[static_cast<std::size_t>(len)] + code.Count[static_cast<std::size_t>(len)]);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0) code.Sorted[offset[lengths[s]]++] = static_cast<uint16_t>(s);

    constexpr uint32_t size = uint32_t{1} << TableBits;
    uint32_t next = 0;
    int k = 0;
    for (int len = 1; len <= max; ++len, next <<= 1) {
        for (int i = 0; i < code.Count[static_cast<std::size_t>(len)]; ++i, ++next) {
            const int symbol = code.Sorted[static_cast<std::size_t>(k++)];
            const uint32_t r = Reversed(next, len);
            if (len <= TableBits) {
                const uint32_t entry = EntryFor(kind, symbol, len);
                for (uint32_t at = r; at < size; at += uint32_t{1} << len) code.Table[at] = entry;
            } else {
                code.Table[r & (size - 1)] = Longer;
            }
        }
    }
    // Two literals that fit in the table's bits are taken in one step. From
    // the top down, so that the entry a literal is paired with is still a
    // single one.
    if (kind == CodeKind::LiteralsAndLengths) {
        for (uint32_t at = size; at-- > 0;) {
            const uint32_t entry = code.Table[at];
            if (!(entry & Literals)) continue;
            const uint32_t used = entry & BitsMask;
            const uint32_t after = code.Table[at >> used];
            if ((after & Literals) && !(after & TwoLiterals) && (after & BitsMask) <= TableBits - used)
                code.Table[at] = (entry + (after & BitsMask)) | TwoLiterals | (after >> 16) << 24;
        }
    }
    return true;
}

const Code<LiteralTableBits>& FixedLiterals() {
    static const Code<LiteralTableBits> code = [] {
        Code<LiteralTableBits> c;
        uint8_t lengths[288];
        std::memset(lengths, 8, 144);
        std::memset(lengths + 144, 9, 112);
        std::memset(lengths + 256, 7, 24);
        std::memset(lengths + 280, 8, 8);
        Build(c, lengths, 288, CodeKind::LiteralsAndLengths);
        return c;
    }();
    return code;
}

const Code<DistanceTableBits>& FixedDistances() {
    static const Code<DistanceTableBits> code = [] {
        Code<DistanceTableBits> c;
        uint8_t lengths[32];
        std::memset(lengths, 5, 32);
        Build(c, lengths, 32, CodeKind::Distances);
        return c;
    }();
    return code;
}

class Inflater {
public:
    Inflater(std::span<const uint8_t> data, std::span<uint8_t> output)
        : data_(data.data()), size_(data.size()), start_(output.data()), out_(output.data()),
          end_(output.data() + output.size()) {}

    bool Run() {
        for (;;) {
            if (!Refill()) return false;
            const auto header = static_cast<uint32_t>(bits_ & 7);
            Drop(3);
            bool ok = false;
            switch (header >> 1) {
            case 0: ok = Stored(); break;
            case 1: ok = Codes(FixedLiterals(), FixedDistances()); break;
            case 2: ok = Dynamic(); break;
            default: return false;
            }
            if (!ok) return false;
            if (header & 1) return Consumed() <= size_ * 8 && out_ == end_;
        }
    }

    std::size_t Used() const { return (Consumed() + 7) / 8; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0; // bytes taken into the bit buffer, counting the zeros past the end
    uint64_t bits_ = 0;
    unsigned count_ = 0;
    Code<LiteralTableBits> literals_;
    Code<DistanceTableBits> distances_;

    std::size_t Consumed() const { return at_ * 8 - count_; }

    uint8_t* start_;
    uint8_t* out_;
    uint8_t* end_;

    bool Literal(int symbol) {
        if (out_ == end_) return false;
        *out_++ = static_cast<uint8_t>(symbol);
        return true;
    }

    // Keeps at least 56 bits in the buffer; past the end of the data it
    // reads zeros, and a stream that reads well beyond its end is refused
    // (Run checks the exact end).
    bool Refill() {
        if (at_ + 8 <= size_) {
            uint64_t word;
            std::memcpy(&word, data_ + at_, 8);
            bits_ |= word << count_;
            at_ += (63 - count_) >> 3;
            count_ |= 56;
            return true;
        }
        while (count_ <= 56) {
            const uint64_t byte = at_ < size_ ? data_[at_] : 0;
            bits_ |= byte << count_;
            ++at_;
            count_ += 8;
        }
        return at_ <= size_ + 16;
    }

    void Drop(unsigned n) {
        bits_ >>= n;
        count_ -= n;
    }

    uint32_t Take(unsigned n) {
        const auto v = static_cast<uint32_t>(bits_ & ((uint64_t{1} << n) - 1));
        Drop(n);
        return v;
    }

    // A codeword bit by bit, for those longer than a table's index; -1 for
    // a pattern no codeword has.
    template <int TableBits>
    int Slow(const Code<TableBits>& code) {
        int value = 0, first = 0, index = 0;
        for (int len = 1; len <= MaxCodeBits; ++len) {
            value |= static_cast<int>((bits_ >> (len - 1)) & 1);
            const int count = code.Count[static_cast<std::size_t>(len)];
            if (value - count < first) {
                Drop(static_cast<unsigned>(len));
                return code.Sorted[static_cast<std::size_t>(index + value - first)];
            }
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        return -1;
    }

    bool Stored() {
        Drop(count_ & 7);
        if (!Refill()) return false;
        const uint32_t len = Take(16);
        const uint32_t complement = Take(16);
        if ((len ^ complement) != 0xFFFF) return false;
        // Rewind to the first byte not yet consumed and copy the stored bytes.
        const std::size_t from = at_ - count_ / 8;
        if (from > size_ || len > size_ - from || len > static_cast<std::size_t>(end_ - out_)) return false;
        if (len != 0) std::memcpy(out_, data_ + from, len);
        out_ += len;
        at_ = from + len;
        bits_ = 0;
        count_ = 0;
        return true;
    }

    bool Dynamic() {
        if (!Refill()) return false;
        const int literalCount = static_cast<int>(Take(5)) + 257;
        const int distanceCount = static_cast<int>(Take(5)) + 1;
        const int lengthCodes = static_cast<int>(Take(4)) + 4;
        if (literalCount > 286 || distanceCount > 30) return false;
        static constexpr uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        uint8_t lengths[286 + 30] = {};
        // 57 bits at most: more than one refill holds.
        for (int i = 0; i < lengthCodes; ++i) {
            if (i % 16 == 0 && !Refill()) return false;
            lengths[order[i]] = static_cast<uint8_t>(Take(3));
        }
        Code<7> lengthCode;
        if (!Build(lengthCode, lengths, 19, CodeKind::CodeLengths)) return false;

        const int total = literalCount + distanceCount;
        std::memset(lengths, 0, sizeof lengths);
        for (int n = 0; n < total;) {
            if (!Refill()) return false;
            const uint32_t entry = lengthCode.Table[bits_ & 127];
            Drop(entry & BitsMask);
            const uint32_t symbol = entry >> 16;
            if (symbol < 16) {
                lengths[n++] = static_cast<uint8_t>(symbol);
                continue;
            }
            uint8_t value = 0;
            int repeat = 0;
            if (symbol == 16) {
                if (n == 0) return false;
                value = lengths[n - 1];
                repeat = 3 + static_cast<int>(Take(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(Take(3));
            } else {
                repeat = 11 + static_cast<int>(Take(7));
            }
            if (n + repeat > total) return false;
            std::memset(lengths + n, value, static_cast<std::size_t>(repeat));
            n += repeat;
        }
        if (lengths[256] == 0) return false;
        if (!Build(literals_, lengths, literalCount, CodeKind::LiteralsAndLengths)) return false;
        if (!Build(distances_, lengths + literalCount, distanceCount, CodeKind::Distances)) return false;
        return Codes(literals_, distances_);
    }

    // `length` bytes from `distance` back; false beyond either end.
    static bool Copy(uint8_t*& out, uint8_t* start, uint8_t* end, uint32_t length, uint32_t distance) {
        if (distance > static_cast<std::size_t>(out - start) || length > static_cast<std::size_t>(end - out))
            return false;
        uint8_t* to = out;
        const uint8_t* from = out - distance;
        out += length;
        if (static_cast<std::size_t>(end - to) >= length + 8) {
            // Eight bytes at a time, up to seven beyond the match, which
            // later output writes over. At a distance under eight, each
            // store is right in its first `distance` bytes, which are all
            // the next store builds on.
            if (distance >= 8) {
                for (uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
            } else if (distance == 1) {
                const uint64_t word = uint64_t{*from} * 0x0101010101010101u;
                for (uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, &word, 8);
            } else {
                for (uint32_t i = 0; i < length; i += distance) {
                    uint64_t word;
                    std::memcpy(&word, from + i, 8);
                    std::memcpy(to + i, &word, 8);
                }
            }
        } else {
            for (uint32_t i = 0; i < length; ++i) to[i] = from[i];
        }
        return true;
    }

    // The hot state is held in locals here: stores of output bytes may alias
    // any member, which would keep the bit buffer in memory. The members are
    // brought up to date around the slow paths and at the end.
    template <int LitBits, int DistBits>
    bool Codes(const Code<LitBits>& literals, const Code<DistBits>& distances) {
        constexpr uint64_t literalMask = (uint64_t{1} << LitBits) - 1;
        constexpr uint64_t distanceMask = (uint64_t{1} << DistBits) - 1;
        const uint8_t* const data = data_;
        const std::size_t size = size_;
        uint8_t* const start = start_;
        uint8_t* const end = end_;
        uint64_t bits = bits_;
        unsigned count = count_;
        std::size_t at = at_;
        uint8_t* out = out_;
        const auto save = [&] {
            bits_ = bits;
            count_ = count;
            at_ = at;
            out_ = out;
        };
        const auto load = [&] {
            bits = bits_;
            count = count_;
            at = at_;
        };
        const auto refill = [&] {
            if (at + 8 <= size) {
                uint64_t word;
                std::memcpy(&word, data + at, 8);
                bits |= word << count;
                at += (63 - count) >> 3;
                count |= 56;
                return true;
            }
            save();
            const bool ok = Refill();
            load();
            return ok;
        };
        const auto drop = [&](unsigned n) {
            bits >>= n;
            count -= n;
        };
        const auto take = [&](unsigned n) {
            const auto v = static_cast<uint32_t>(bits & ((uint64_t{1} << n) - 1));
            drop(n);
            return v;
        };
        const auto literal = [&](uint32_t value) {
            if (out == end) return false;
            *out++ = static_cast<uint8_t>(value);
            return true;
        };
        const auto slow = [&](const auto& code) {
            save();
            const int symbol = Slow(code);
            load();
            return symbol;
        };
        for (;;) {
            if (!refill()) break;
            uint32_t entry = literals.Table[bits & literalMask];
            if ((entry & Literals) && end - out >= 4) {
                // A literal step takes at most LitBits, which leaves enough
                // in the buffer for another, or a length and its distance.
                drop(entry & BitsMask);
                out[0] = static_cast<uint8_t>(entry >> 16);
                out[1] = static_cast<uint8_t>(entry >> 24);
                out += 1 + ((entry >> ExtraShift) & 1);
                entry = literals.Table[bits & literalMask];
                if (entry & Literals) {
                    drop(entry & BitsMask);
                    out[0] = static_cast<uint8_t>(entry >> 16);
                    out[1] = static_cast<uint8_t>(entry >> 24);
                    out += 1 + ((entry >> ExtraShift) & 1);
                    continue;
                }
            }
            uint32_t length = 0;
            if (entry & Literals) {
                // Near the end of the output, one literal at a time.
                drop(entry & BitsMask);
                if (!literal((entry >> 16) & 0xFF)) break;
                if ((entry & TwoLiterals) && !literal(entry >> 24)) break;
                continue;
            }
            if (entry & Length) {
                drop(entry & BitsMask);
                length = (entry >> LengthBaseShift) + take((entry >> ExtraShift) & 7);
            } else if (entry & EndOfBlock) {
                drop(entry & BitsMask);
                save();
                return true;
            } else if (entry & Longer) {
                if (!refill()) break;
                const int symbol = slow(literals);
                if (symbol < 0 || symbol > 285) break;
                if (symbol < 256) {
                    if (!literal(static_cast<uint32_t>(symbol))) break;
                    continue;
                }
                if (symbol == 256) {
                    save();
                    return true;
                }
                length = LengthBase[symbol - 257] + take(LengthExtra[symbol - 257]);
            } else {
                break;
            }
            uint32_t distance = 0;
            const uint32_t d = distances.Table[bits & distanceMask];
            if (d & Distance) {
                drop(d & BitsMask);
                distance = (d >> DistanceBaseShift) + take((d >> ExtraShift) & 15);
            } else if (d & Longer) {
                if (!refill()) break;
                const int symbol = slow(distances);
                if (symbol < 0 || symbol > 29) break;
                distance = DistanceBase[symbol] + take(DistanceExtra[symbol]);
            } else {
                break;
            }
            if (!Copy(out, start, end, length, distance)) break;
        }
        save();
        return false;
    }
};

} // namespace

bool InflateStrictly(std::span<const uint8_t> input, std::span<uint8_t> output, std::size_t& used) {
    // The decoding tables are a few kilobytes: too large for the stack of
    // every thread that reads a file, so they live with the inflater.
    const auto inflater = std::make_unique<Inflater>(input, output);
    if (!inflater->Run()) return false;
    used = inflater->Used();
    return true;
}

} // namespace Veltor
