/*
 * Reads a palette out of an image's metadata. The content's frame loaders are walked until a PNG
 * sheet loader parses the file; its frames are dropped and the palette table it gives is searched.
 * Each way of failing ends in the one ContentError after the loop.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/EmbeddedFilePaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Loaders/ImageFrameTable.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"

#include <fmt/format.h>
#include <span>

namespace Veltor::Common {

std::shared_ptr<const PaletteView> EmbeddedFilePaletteConfig::ReadFrom(const GraphicsContent& content) const {
    for (FrameLoader* loader : content.FrameLoaders()) {
        auto* sheets = dynamic_cast<PngSheetLoader*>(loader);
        if (sheets == nullptr) continue;
        // Opened anew for each loader, so a failed parse cannot leave the next one in the middle
        // of the stream.
        std::unique_ptr<Stream> stream;
        // A file that does not open ends the search, while one this loader cannot parse is left to
        // the next.
        if (!content.Files().TryOpen(FileName, stream)) break;
        FrameLoader::Frames frames;
        std::unique_ptr<TypeIndexedSet> metadata;
        if (!sheets->TryParseSprite(*stream, FileName, frames, metadata)) continue;
        const ImageFrameTable* table = metadata != nullptr ? metadata->GetOrDefault<ImageFrameTable>() : nullptr;
        const ImageFrameTable::Palette* colours = nullptr;
        // The image did parse here, so a missing table or palette goes straight to the error.
        if (table == nullptr || !table->TryGetOrDefault(PaletteKey, colours)) break;
        return std::make_shared<FixedPalette>(std::span<const uint32_t>(*colours));
    }
    throw ContentError(fmt::format("Could not load the image {} or find its embedded palette {} or a default one.",
                                   FileName, PaletteKey));
}

const TypeInfo& EmbeddedFilePaletteConfig::StaticType() {
    using C = EmbeddedFilePaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("EmbeddedFilePaletteConfig")
                                      .Base<FilePaletteConfig>()
                                      .Field("PaletteKey", &C::PaletteKey)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
