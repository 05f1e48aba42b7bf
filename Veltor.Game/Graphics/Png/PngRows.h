#pragma once

// Reconstruction of PNG scanlines: the five row filters and the expansion of
// packed 1-, 2- and 4-bit samples to one byte each.

#include <cstdint>
#include <span>

namespace Veltor::Png {

// The Paeth predictor of PNG: of left, up and upper left, the one closest to
// left + up - upper left (ties prefer left, then up).
constexpr uint8_t PaethPredictor(uint8_t left, uint8_t up, uint8_t upperLeft) noexcept {
    const int p = left + up - upperLeft;
    const int pa = p > left ? p - left : left - p;
    const int pb = p > up ? p - up : up - p;
    const int pc = p > upperLeft ? p - upperLeft : upperLeft - p;
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upperLeft;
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

} // namespace Veltor::Png
