/*
 * Cuts a PNG sheet into frames as its embedded text entries direct. TryParseSprite decodes the
 * whole image, takes parallel lists of rectangles and offsets from one of two region builders,
 * copies each rectangle into a frame of its own, and hands out the text entries and any palette as
 * metadata. The copying checks no bounds itself, so the builders must refuse a rectangle that
 * leaves the image.
 */
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Loaders/EmbeddedTextMetadata.h"
#include "Veltor.Mods.Common/Loaders/ImageFrameTable.h"
#include "Veltor.Mods.Common/Loaders/PngSheetFrame.h"

#include <fmt/format.h>

#include <cstring>
#include <string>

namespace Veltor::Common {

namespace {

template <class T>
T ParseEntry(std::string_view key, std::string_view text) {
    return TypedObjectLoader::ParseFieldValueAs<T>(key, text);
}

} // namespace

bool PngSheetLoader::TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) {
    std::unique_ptr<TypeIndexedSet> metadata;
    return TryParseSprite(stream, fileName, frames, metadata);
}

bool PngSheetLoader::TryParseSprite(Stream& stream, std::string_view, Frames& frames,
                                    std::unique_ptr<TypeIndexedSet>& metadata) {
    frames.clear();
    metadata.reset();
    if (!RawImage::IsPng(stream)) return false;
    const RawImage png(stream, *ImageDecodeLimits::SheetImages());

    // One entry with the frame prefix is enough to choose the per-frame layout; the grid's size,
    // count and offset entries are then not consulted.
    bool byKeys = false;
    for (const auto& [key, value] : png.Metadata())
        if (key.starts_with(FrameKeyPrefix)) byKeys = true;
    const auto [rectangles, offsets] = byKeys ? RegionsFromFrameKeys(png) : RegionsFromGrid(png);

    const std::size_t bytesPerPixel = static_cast<std::size_t>(png.BytesPerPixel());
    const std::size_t width = static_cast<std::size_t>(png.Width());
    const std::span<const uint8_t> pixels = png.Data();
    for (std::size_t f = 0; f < rectangles.size(); ++f) {
        const IntRect& r = rectangles[f];
        const std::size_t w = static_cast<std::size_t>(r.Width), h = static_cast<std::size_t>(r.Height);
        std::vector<uint8_t> data(bytesPerPixel * w * h);
        for (std::size_t j = 0; j < h; ++j) {
            // Source rows are a full image width apart, target rows only a frame width. With 4
            // bytes a pixel, an image 10 wide and a frame at (2, 3), row 1 starts at 4 * (2 + 30 +
            // 10) = 168.
            const std::size_t from =
                bytesPerPixel * (static_cast<std::size_t>(r.X) + static_cast<std::size_t>(r.Y) * width + width * j);
            std::memcpy(data.data() + bytesPerPixel * w * j, pixels.data() + from, bytesPerPixel * w);
        }
        frames.push_back(std::make_shared<PngSheetFrame>(std::move(data), static_cast<int32_t>(png.Format()),
                                                         Int2Pair(r.Width, r.Height), offsets[f]));
    }

    metadata = std::make_unique<TypeIndexedSet>();
    metadata->Add(std::make_shared<EmbeddedTextMetadata>(png.Metadata()));
    // The one palette serves every frame: with no per-frame palettes given, the table falls back
    // to it for whatever frame number is asked.
    if (!png.Palette().empty()) {
        ImageFrameTable::Palette palette;
        palette.reserve(png.Palette().size());
        for (const ArgbColor& colour : png.Palette()) palette.push_back(colour.Argb);
        metadata->Add(std::make_shared<ImageFrameTable>(std::move(palette), std::nullopt));
    }
    return true;
}

// Reads entries numbered from 0 and stops at the first number that is absent, so entries 0, 1 and
// 3 give two frames. Each value is a rectangle, a semicolon and an offset.
PngSheetLoader::Regions PngSheetLoader::RegionsFromFrameKeys(const RawImage& png) {
    const IntRect bounds(0, 0, png.Width(), png.Height());
    Regions regions;
    for (int32_t i = 0;; ++i) {
        const std::string key = fmt::format("{}{}{}", FrameKeyPrefix, i, FrameKeySuffix);
        const std::string* value = png.Metadata().Find(key);
        if (value == nullptr) break;
        const std::size_t separator = value->find(';');
        if (separator == std::string::npos)
            throw IndexOutOfRangeError(fmt::format("The sheet entry {} has no offset after its ';'.", key));
        const IntRect rectangle = ParseEntry<IntRect>(key, std::string_view(*value).substr(0, separator));
        const Float2Vector offset = ParseEntry<Float2Vector>(key, std::string_view(*value).substr(separator + 1));
        // Edges summed in 64 bits: a huge width must not wrap back inside.
        const int64_t right = static_cast<int64_t>(rectangle.X) + rectangle.Width;
        const int64_t bottom = static_cast<int64_t>(rectangle.Y) + rectangle.Height;
        // The edge test below cannot stand in for this one: X 5 with width -3 has its right edge
        // at 2, inside the image, yet the width would turn into a huge unsigned size when the
        // pixels are copied.
        if (rectangle.Width < 0 || rectangle.Height < 0)
            throw InvalidDataError(
                fmt::format("The sheet's frame {} ({}) has a negative size.", i, rectangle.ToString()));
        // Right and bottom are exclusive edges, so a frame at X 48 of width 16 still fits an image
        // 64 wide.
        if (rectangle.X < 0 || rectangle.Y < 0 || right > bounds.Width || bottom > bounds.Height)
            throw InvalidDataError(fmt::format("The sheet's frame {} lies outside the image.", rectangle.ToString()));
        regions.first.push_back(rectangle);
        regions.second.push_back(offset);
    }
    return regions;
}

// Lays equal frames out in rows. A size entry fixes the frame size, a count entry alone splits the
// width, and with neither the whole image is one frame.
PngSheetLoader::Regions PngSheetLoader::RegionsFromGrid(const RawImage& png) {
    const int32_t width = png.Width(), height = png.Height();
    const std::string* sizeText = png.Metadata().Find(FrameSizeKey);
    const std::string* countText = png.Metadata().Find(FrameCountKey);
    int32_t frameWidth = width, frameHeight = height, count = 1;
    if (sizeText != nullptr) {
        const Int2Size size = ParseEntry<Int2Size>(FrameSizeKey, *sizeText);
        frameWidth = size.Width;
        frameHeight = size.Height;
        // Without a count the grid is taken as full: a 128x64 image with 32x32 frames gives 2 * 4
        // = 8. A count entry lets the last cells stay unused.
        count = countText != nullptr ? ParseEntry<int32_t>(FrameCountKey, *countText)
                                     : Divide(height, frameHeight) * Divide(width, frameWidth);
    } else if (countText != nullptr) {
        count = ParseEntry<int32_t>(FrameCountKey, *countText);
        // A count alone means a single strip of full-height frames: 128 pixels and a count of 4
        // give frames 32 wide.
        frameWidth = Divide(width, count);
        frameHeight = height;
    }
    const std::string* offsetText = png.Metadata().Find(OffsetKey);
    const Float2Vector offset =
        offsetText != nullptr ? ParseEntry<Float2Vector>(OffsetKey, *offsetText) : Float2Vector();

    // Must come before the fit tests, which negative numbers could pass, and before the sizes are
    // made unsigned for copying.
    if (frameWidth < 0 || frameHeight < 0 || count < 0)
        throw InvalidDataError(
            fmt::format("A sheet of {} frames of {}x{} has a negative size or count.", count, frameWidth, frameHeight));
    auto doesNotFit = [&] {
        return InvalidDataError(
            fmt::format("A sheet of {} frames of {}x{} does not fit its image.", count, frameWidth, frameHeight));
    };
    // Taken from the image's width and not from the count, so frames wrap only where the image has
    // no room for another.
    const int32_t perRow = Divide(width, frameWidth);
    // A frame wider than the image gives 0 per row, which has to be caught before perRow becomes a
    // divisor.
    if (perRow == 0 && count > 0) throw doesNotFit();
    // In 64 bits: a large count must not wrap into a grid that seems to fit.
    const int64_t rows = Divide(static_cast<int64_t>(count) + perRow - 1, static_cast<int64_t>(perRow));
    // The row count is rounded up to include a partly filled last row: 10 frames at 4 a row give
    // 13 / 4 = 3 rows, so frames 32 high need 96 pixels.
    if (width < Divide(static_cast<int64_t>(frameWidth) * count, rows) || height < rows * frameHeight)
        throw doesNotFit();
    Regions regions;
    for (int32_t i = 0; i < count; ++i) {
        // Frames run left to right, then down: at 4 a row, frame 5 of a 32x32 grid starts at (32,
        // 32).
        regions.first.emplace_back(frameWidth * Remainder(i, perRow), frameHeight * Divide(i, perRow), frameWidth,
                                   frameHeight);
        regions.second.push_back(offset);
    }
    return regions;
}

const TypeInfo& PngSheetLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PngSheetLoader>("PngSheetLoader").Interface<FrameLoader>().Creatable();
    return info;
}

} // namespace Veltor::Common
