#include "Veltor.Game/Graphics/Png/PngRows.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Veltor::Png {

namespace {

// The filters of the left-dependent kinds, with the pixel width a constant
// where it is a common one so that the loops compile tight.
template <std::size_t Bpp>
void UnfilterSub(uint8_t* row, std::size_t n, std::size_t bpp) {
    const std::size_t step = Bpp != 0 ? Bpp : bpp;
    for (std::size_t i = step; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
}

template <std::size_t Bpp>
void UnfilterAverage(uint8_t* row, const uint8_t* prev, std::size_t n, std::size_t bpp) {
    const std::size_t step = Bpp != 0 ? Bpp : bpp;
    const std::size_t first = step < n ? step : n;
    for (std::size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + (prev[i] >> 1));
    for (std::size_t i = step; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((static_cast<unsigned>(prev[i]) + row[i - step]) >> 1));
}

// The row above is a separate buffer or an earlier row, never overlapping;
// saying so lets the compiler add whole vectors at a time.
void UnfilterUp(uint8_t* __restrict row, const uint8_t* __restrict prev, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
}

template <std::size_t Bpp>
void UnfilterPaeth(uint8_t* row, const uint8_t* prev, std::size_t n, std::size_t bpp) {
    const std::size_t step = Bpp != 0 ? Bpp : bpp;
    const std::size_t first = step < n ? step : n;
    for (std::size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
    for (std::size_t i = step; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + PaethPredictor(row[i - step], prev[i], prev[i - step]));
}

#if defined(__SSE2__)
// Paeth's filter of 3- and 4-byte pixels a pixel at a time in a vector
// register: its choice is made in all channels at once, and the chain from
// one pixel to the next runs through registers instead of through the bytes
// just stored. (The other filters gain nothing measurable this way.)

// The pixel of `Bpp` bytes at p in the low bytes of a register, and back.
// Where the row goes on past the pixel, a 3-byte pixel is read with the
// byte after it, which only the unused top lane sees; a pixel is stored
// alone, since the byte after it is the next pixel's, not yet undone.
template <std::size_t Bpp>
__m128i LoadPixel(const uint8_t* p, bool rowGoesOn) {
    uint32_t v = 0;
    if (Bpp == 4 || rowGoesOn)
        std::memcpy(&v, p, 4);
    else
        std::memcpy(&v, p, Bpp);
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

template <std::size_t Bpp>
void StorePixel(uint8_t* p, __m128i pixel) {
    const auto v = static_cast<uint32_t>(_mm_cvtsi128_si32(pixel));
    std::memcpy(p, &v, Bpp);
}

// The mask's lanes of x, the others of y.
inline __m128i Select(__m128i mask, __m128i x, __m128i y) {
    return _mm_or_si128(_mm_and_si128(mask, x), _mm_andnot_si128(mask, y));
}

inline __m128i Distance16(__m128i d) { return _mm_max_epi16(d, _mm_sub_epi16(_mm_setzero_si128(), d)); }

// As PaethPredictor, lane by lane: left unless up is strictly closer, then
// upper left where it is strictly closer than the nearer of those two.
template <std::size_t Bpp>
void UnfilterPaethPixels(uint8_t* row, const uint8_t* prev, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero, upperLeft = zero; // 16-bit lanes
    std::size_t i = 0;
    for (; i + Bpp <= n; i += Bpp) {
        const __m128i up = _mm_unpacklo_epi8(LoadPixel<Bpp>(prev + i, i + 4 <= n), zero);
        const __m128i upLessUpperLeft = _mm_sub_epi16(up, upperLeft);
        const __m128i leftLessUpperLeft = _mm_sub_epi16(left, upperLeft);
        const __m128i pa = Distance16(upLessUpperLeft);
        const __m128i pb = Distance16(leftLessUpperLeft);
        const __m128i pc = Distance16(_mm_add_epi16(upLessUpperLeft, leftLessUpperLeft));
        __m128i best = Select(_mm_cmpgt_epi16(pa, pb), up, left);
        best = Select(_mm_cmpgt_epi16(_mm_min_epi16(pa, pb), pc), upperLeft, best);
        const __m128i pixel = _mm_add_epi8(LoadPixel<Bpp>(row + i, i + 4 <= n), _mm_packus_epi16(best, best));
        StorePixel<Bpp>(row + i, pixel);
        left = _mm_unpacklo_epi8(pixel, zero);
        upperLeft = up;
    }
    for (; i < n; ++i)
        row[i] =
            static_cast<uint8_t>(row[i] + (i >= Bpp ? PaethPredictor(row[i - Bpp], prev[i], prev[i - Bpp]) : prev[i]));
}
#endif

// Paeth's filter of 3- and 4-byte pixels: in vector registers where the
// processor has them, else byte by byte.
template <std::size_t Bpp>
void UnfilterPaethOf(uint8_t* row, const uint8_t* prev, std::size_t n) {
#if defined(__SSE2__)
    UnfilterPaethPixels<Bpp>(row, prev, n);
#else
    UnfilterPaeth<Bpp>(row, prev, n, Bpp);
#endif
}

// For each packed byte, the samples it holds, one to a byte, most
// significant first.
template <int BitDepth>
constexpr auto SampleTable() {
    constexpr std::size_t perByte = 8 / BitDepth;
    std::array<std::array<uint8_t, perByte>, 256> table{};
    for (std::size_t b = 0; b < 256; ++b)
        for (std::size_t k = 0; k < perByte; ++k)
            table[b][k] = static_cast<uint8_t>((b >> (8 - BitDepth * (k + 1))) & ((1u << BitDepth) - 1));
    return table;
}

template <int BitDepth>
void UnpackWith(const uint8_t* in, uint8_t* out, std::size_t count) noexcept {
    static constexpr auto table = SampleTable<BitDepth>();
    constexpr std::size_t perByte = 8 / BitDepth;
    const std::size_t whole = count / perByte;
    for (std::size_t i = 0; i < whole; ++i) std::memcpy(out + i * perByte, table[in[i]].data(), perByte);
    // The last byte's padding bits are dropped.
    if (const std::size_t rest = count - whole * perByte; rest > 0)
        std::memcpy(out + whole * perByte, table[in[whole]].data(), rest);
}

} // namespace

// Paeth's loop is one chain of dependent steps a pixel, and its speed moved
// by a tenth with where the linker happened to place it: the function starts
// on a line of its own, so that its loops always lie the same way.
[[gnu::aligned(64)]] void UnfilterPngRow(uint8_t filterType, std::span<uint8_t> row, std::span<const uint8_t> previous,
                                         int32_t bytesPerPixel) {
    uint8_t* r = row.data();
    const uint8_t* p = previous.data();
    const std::size_t n = row.size();
    const auto bpp = static_cast<std::size_t>(bytesPerPixel);
    switch (filterType) {
    case 0: return;
    case 1:
        if (bpp == 4)
            UnfilterSub<4>(r, n, bpp);
        else if (bpp == 3)
            UnfilterSub<3>(r, n, bpp);
        else if (bpp == 1)
            UnfilterSub<1>(r, n, bpp);
        else
            UnfilterSub<0>(r, n, bpp);
        return;
    case 2: UnfilterUp(r, p, n); return;
    case 3:
        if (bpp == 4)
            UnfilterAverage<4>(r, p, n, bpp);
        else if (bpp == 3)
            UnfilterAverage<3>(r, p, n, bpp);
        else if (bpp == 1)
            UnfilterAverage<1>(r, p, n, bpp);
        else
            UnfilterAverage<0>(r, p, n, bpp);
        return;
    case 4:
        if (bpp == 4)
            UnfilterPaethOf<4>(r, p, n);
        else if (bpp == 3)
            UnfilterPaethOf<3>(r, p, n);
        else if (bpp == 1)
            UnfilterPaeth<1>(r, p, n, bpp);
        else
            UnfilterPaeth<0>(r, p, n, bpp);
        return;
    default: throw FormatError(fmt::format("Unknown PNG row filter type {}.", filterType));
    }
}

void UnpackSubByteSamples(std::span<uint8_t> row, int32_t packedCount, int32_t bitDepth,
                          int32_t samplesPerByte) noexcept {
    const auto length = static_cast<int64_t>(row.size());
    const int mask = 0xFF >> (8 - bitDepth);
    for (int32_t i = packedCount - 1; i >= 0; --i) {
        const uint8_t packed = row[static_cast<std::size_t>(i)];
        for (int32_t k = 0; k < samplesPerByte; ++k) {
            const int64_t index = static_cast<int64_t>(i) * samplesPerByte + k;
            if (index >= length) break;
            const int shift = 8 - bitDepth - k * bitDepth;
            row[static_cast<std::size_t>(index)] = static_cast<uint8_t>((packed >> shift) & mask);
        }
    }
}

void UnpackSamplesInto(std::span<const uint8_t> packed, std::span<uint8_t> row, int32_t bitDepth) noexcept {
    switch (bitDepth) {
    case 1: UnpackWith<1>(packed.data(), row.data(), row.size()); return;
    case 2: UnpackWith<2>(packed.data(), row.data(), row.size()); return;
    case 4: UnpackWith<4>(packed.data(), row.data(), row.size()); return;
    default:
        if (!row.empty()) std::memcpy(row.data(), packed.data(), row.size());
        return;
    }
}

} // namespace Veltor::Png
