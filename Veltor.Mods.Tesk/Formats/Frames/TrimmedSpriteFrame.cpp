/*
 * Finds the box of a frame's non-zero pixels, widens it by the border, pads it to even sides and
 * copies it row by row into a new zeroed buffer. A box that covers the whole source skips the copy
 * and shares the source's buffer, with the offset left at its default.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/TrimmedSpriteFrame.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Tesk {

TrimmedSpriteFrame TrimmedSpriteFrame::Create(const SpriteFileCFrame& source) {
    const Int2Pair sourceSize = source.FrameSize();
    const int32_t w = sourceSize.X, h = sourceSize.Y;
    const std::span<const uint8_t> pixels = source.Data();
    // A frame without a pixel area has no box to grow: it would reach
    // outside the source.
    if (w <= 0 || h <= 0) return TrimmedSpriteFrame();
    // The box starts inside out, so the first non-zero pixel sets all four edges.
    int32_t minX = w - 1, minY = h - 1, maxX = 0, maxY = 0;
    for (int32_t y = 0; y < h; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        if (rowStart + static_cast<std::size_t>(w) > pixels.size())
            throw IndexOutOfRangeError(
                fmt::format("Row {} of the {}x{} frame lies beyond its {} pixels.", y, w, h, pixels.size()));
        for (int32_t x = 0; x < w; ++x) {
            if (pixels[rowStart + static_cast<std::size_t>(x)] == 0) continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // On an all-zero source these steps move the inverted edges towards each other: 4 pixels wide,
    // 3 and 0 become 2 and 1, which gives a width of 0.
    if (minX > 0) --minX;
    if (minY > 0) --minY;
    if (maxX < w - 1) ++maxX;
    if (maxY < h - 1) ++maxY;
    const int32_t bw = maxX - minX + 1, bh = maxY - minY + 1;

    TrimmedSpriteFrame frame;
    if (bw == w && bh == h) {
        frame.data_ = source.Pixels;
        frame.size_ = frame.frameSize_ = {w, h};
        return frame;
    }
    if (bw <= 0 || bh <= 0) return frame;

    // The padding column or row falls on the right or bottom and stays 0.
    const int32_t pw = bw + bw % 2, ph = bh + bh % 2;
    std::vector<uint8_t> data(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph), 0);
    for (int32_t r = 0; r < bh; ++r) {
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(minY + r) * w + minX;
        std::copy(from, from + bw, data.begin() + static_cast<std::ptrdiff_t>(r) * pw);
    }
    frame.data_ = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    frame.frameSize_ = {w, h};
    frame.size_ = {pw, ph};
    // The distance from the frame's centre to the padded box's centre: for w = 10 and columns 2 to
    // 4, bw is 3 and pw is 4, so (2 + 4 + 1 + 1 - 10) * 0.5 = -1.
    frame.offset_ = {static_cast<float>(minX + maxX + (pw - bw) + 1 - w) * 0.5f,
                     static_cast<float>(minY + maxY + (ph - bh) + 1 - h) * 0.5f};
    return frame;
}

std::span<const uint8_t> TrimmedSpriteFrame::Data() const {
    return data_ ? std::span<const uint8_t>(*data_) : std::span<const uint8_t>();
}

} // namespace Veltor::Tesk
