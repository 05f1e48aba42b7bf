/*
 * Loads a palette from a text file in the content and decides on which tile sets its name is
 * listed. The two are separate: ReadFrom does not look at the tile set, and PaletteNames does not
 * open the file.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteFileConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteReader.h"

#include <span>

namespace Veltor::Common {

std::vector<std::string> TextPaletteFileConfig::PaletteNames(std::string_view tileset) const {
    const std::string key(tileset);
    // An empty include set admits every tile set, so it must be tested before the lookup.
    if (!IncludeTilesets.empty() && !IncludeTilesets.contains(key)) return {};
    // Exclusion wins over inclusion: with A and B included and B excluded, A lists the name while
    // B and C list nothing.
    if (ExcludeTilesets.contains(key)) return {};
    return {PaletteName};
}

std::shared_ptr<const PaletteView> TextPaletteFileConfig::ReadFrom(const GraphicsContent& content) const {
    const std::string text = ReadAllText(content.Files().Open(FileName));
    // The reader returns its colours by value, so nothing in them refers to the text, which is
    // gone when this method returns. FileName is passed for use in error messages.
    const TextPaletteReader::Colours colours =
        TextPaletteReader::Read(text, FileName, TransparentIndex, PremultiplyAlpha);
    return std::make_shared<FixedPalette>(std::span<const uint32_t>(colours));
}

const TypeInfo& TextPaletteFileConfig::StaticType() {
    using C = TextPaletteFileConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TextPaletteFileConfig")
                                      .Base<FilePaletteConfig>()
                                      .Field("IncludeTilesets", &C::IncludeTilesets)
                                      .Field("ExcludeTilesets", &C::ExcludeTilesets)
                                      .Field("PremultiplyAlpha", &C::PremultiplyAlpha)
                                      .Field("TransparentIndex", &C::TransparentIndex)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
