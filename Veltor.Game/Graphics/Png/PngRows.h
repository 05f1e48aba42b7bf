#pragma once

// Reconstruction of PNG scanlines: the five row filters and the expansion of
// packed 1-, 2- and 4-bit samples to one byte each.

#include <cstdint>
#include <span>

namespace Veltor::Png {

// The Paeth predictor of PNG: of left, up and upper left, the one closest to
// p = left + up - upper left (ties prefer left, then up). Written without
// branches on the data, so that noisy rows cost no mispredictions.
constexpr uint8_t PaethPredictor(uint8_t left, uint8_t up, uint8_t upperLeft) noexcept {
    const auto distance = [](int d) { return d < 0 ? -d : d; };
    const int pa = distance(up - upperLeft);            // |p - left|
    const int pb = distance(left - upperLeft);          // |p - up|
    const int pc = distance(left + up - 2 * upperLeft); // |p - upper left|
    int best = left, bestDistance = pa;
    best = pb < bestDistance ? up : best;
    bestDistance = pb < bestDistance ? pb : bestDistance;
    best = pc < bestDistance ? upperLeft : best;
    return static_cast<uint8_t>(best);
}

// Undoes the filter of one row in place (0 none, 1 sub, 2 up, 3 average,
// 4 Paeth) against the reconstructed previous row, which has the row's size
// (zeros above the first row). bytesPerPixel is at least 1. FormatError for
// any other filter type.
void UnfilterPngRow(uint8_t filterType, std::span<uint8_t> row, std::span<const uint8_t> previous,
                    int32_t bytesPerPixel);

// Expands the packedCount bytes at the start of the row, each holding
// samplesPerByte samples of bitDepth bits (most significant first), to one
// byte per sample over the whole row; samples beyond the row's end (the
// padding bits of the last byte) are dropped.
void UnpackSubByteSamples(std::span<uint8_t> row, int32_t packedCount, int32_t bitDepth,
                          int32_t samplesPerByte) noexcept;

// The same expansion from a row of packed samples of 1, 2, 4 or 8 bits into
// another buffer: one byte for each byte of the row, which the packed row
// must cover.
void UnpackSamplesInto(std::span<const uint8_t> packed, std::span<uint8_t> row, int32_t bitDepth) noexcept;

} // namespace Veltor::Png
