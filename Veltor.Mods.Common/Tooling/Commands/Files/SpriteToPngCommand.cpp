/*
 * Parses a sprite file into frames and saves them as indexed PNG images. Run builds the palette,
 * reads the whole sprite file, then hands the frames one by one to ExportFrame, which checks the
 * geometry and copies the pixels but writes no file itself. The sizes are checked before anything
 * is allocated from them. A frame without an image is skipped by Run but keeps its index.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Files/SpriteToPngCommand.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoading.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/UnpaddedExportFrame.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Tooling/Commands/ToolContentAccess.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>

namespace Veltor::Common {

bool SpriteToPngCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::AtLeastTwo(arguments);
}

std::optional<RawImage> SpriteToPngCommand::ExportFrame(const ImageFrame& frame, bool padded,
                                                        const std::vector<ArgbColor>& palette,
                                                        std::string_view fileName, int32_t index) {
    const Int2Pair trimmed = frame.Size();
    const Int2Pair canvas = frame.FrameSize();
    const Int2Pair output = padded ? canvas : trimmed;
    // Only an output with both sides zero is skipped. A 0 x 0 frame padded onto a 10 x 10 canvas
    // still gives an image, filled with index 0.
    if (output.X == 0 && output.Y == 0) return std::nullopt;
    auto fault = [&](std::string_view what) {
        return InvalidDataError(fmt::format("Frame {} of {}: {}.", index, fileName, what));
    };
    if (trimmed.X < 0 || trimmed.Y < 0 || output.X < 0 || output.Y < 0)
        throw fault(fmt::format("its size {} x {} on a canvas of {} x {} is negative", trimmed.X, trimmed.Y, canvas.X,
                                canvas.Y));
    // The sizes come from the file: no larger image than a read may decode.
    const ImageDecodeLimits& limits = *ImageDecodeLimits::Default();
    // The product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, which does not fit an
    // int32_t.
    if (output.X > limits.MaxDimension() || output.Y > limits.MaxDimension() ||
        int64_t{output.X} * output.Y > limits.MaxPixels())
        throw fault(fmt::format("its {} x {} image is larger than an image may be", output.X, output.Y));
    const std::span<const uint8_t> data = frame.Data();
    // Surplus bytes are ignored; too few would make the copies below read past the end of the
    // data.
    if (static_cast<int64_t>(data.size()) < int64_t{trimmed.X} * trimmed.Y)
        throw fault(fmt::format("it holds {} bytes for {} x {} pixels", data.size(), trimmed.X, trimmed.Y));

    // A frame that fills its output is copied in one piece, and its offset is not consulted.
    if (output == trimmed)
        return RawImage(std::vector<uint8_t>(data.begin(), data.begin() + int64_t{trimmed.X} * trimmed.Y),
                        RawImageFormat::Indexed8, output.X, output.Y, palette);

    int32_t x = 0, y = 0;
    if (padded) {
        const Float2Vector offset = frame.Offset();
        // Centres the frame on the canvas, then adds the offset. The sides become floats before
        // the division so that halves survive: a width of 8 on a canvas of 11 gives 1.5, and an
        // offset of 0.5 makes x 2.
        x = SaturatingCast<int32_t>(offset.X + (static_cast<float>(canvas.X) - static_cast<float>(trimmed.X)) / 2);
        y = SaturatingCast<int32_t>(offset.Y + (static_cast<float>(canvas.Y) - static_cast<float>(trimmed.Y)) / 2);
    }
    // Rows and columns past the right and bottom edges are cut; a placement
    // outside the output would write outside it.
    if (x < 0 || y < 0 || x > output.X || y > output.Y)
        throw fault(fmt::format("its pixels at {},{} lie outside its {} x {} canvas", x, y, output.X, output.Y));
    // Neither count can be negative after the check above. A frame 20 wide at x 18 on a canvas of
    // 30 copies 12 columns; at x 30 it copies none.
    const int32_t rows = std::min(output.Y - y, trimmed.Y);
    const int32_t columns = std::min(output.X - x, trimmed.X);
    // Zero-filled, so pixels the frame does not cover hold index 0, which Run's palette makes
    // transparent.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(int64_t{output.X} * output.Y), 0);
    // Without columns to copy the buffers may hold no storage at all, and
    // memcpy may not be handed a null pointer even for zero bytes.
    if (columns <= 0) return RawImage(std::move(pixels), RawImageFormat::Indexed8, output.X, output.Y, palette);
    // Source rows are spaced by the trimmed width, not by the columns copied, so a row cut at the
    // right edge does not shift the next one.
    for (int32_t j = 0; j < rows; ++j)
        std::memcpy(pixels.data() + (int64_t{y} + j) * output.X + x, data.data() + int64_t{j} * trimmed.X,
                    static_cast<std::size_t>(columns));
    return RawImage(std::move(pixels), RawImageFormat::Indexed8, output.X, output.Y, palette);
}

int SpriteToPngCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    const std::string& spritePath = arguments[1];
    const std::string& palettePath = arguments[2];
    // Stays empty without the option, and the palette then gets no shadow indices.
    std::span<const int32_t> shadow;
    if (UtilityArguments::HasOption(arguments, ShadowOption)) shadow = ShadowIndices;
    const bool noPadding = UtilityArguments::HasOption(arguments, NoPaddingOption);

    const int32_t transparent[] = {0};
    const FixedPalette palette(std::filesystem::path(palettePath), transparent, shadow);
    std::vector<ArgbColor> colours;
    colours.reserve(256);
    for (int32_t i = 0; i < 256; ++i) colours.emplace_back(palette.ColourAt(i));

    FrameLoader::Frames frames;
    {
        // The stream lives only in this block and is gone before the first image is written; the
        // parsed frames outlive it.
        FileStream stream(spritePath, FileOpenMode::Read);
        if (!FrameLoading::TryParseFrames(stream, SequenceGraphicsOf(context.Content()).FrameLoaders(), spritePath,
                                          frames))
            throw InvalidDataError(fmt::format("{}{}", spritePath, FrameLoading::NotAnImageText));
    }
    const std::string baseName = std::filesystem::path(spritePath).stem().string();
    int32_t last = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // Set before the export, so a last frame of size 0 x 0 still counts in the closing
        // message.
        last = index;
        const ImageFrame& frame = *frames[i];
        const auto* unpadded = dynamic_cast<const UnpaddedExportFrame*>(&frame);
        // The option wins over the frame. A frame that does not implement UnpaddedExportFrame
        // counts as one to be padded.
        const bool padded = !noPadding && (unpadded == nullptr || !unpadded->ExportsWithoutPadding());
        // The index is filled up to four digits, so frame 7 of tank.shp becomes tank-0007.png.
        // Skipped frames leave gaps in the numbering.
        if (std::optional<RawImage> image = ExportFrame(frame, padded, colours, spritePath, index))
            image->Save(fmt::format("{}-{:04}.png", baseName, index));
    }
    context.WriteLine(fmt::format("Wrote the frames of {} up to frame {}.", baseName, last));
    return 0;
}

} // namespace Veltor::Common
