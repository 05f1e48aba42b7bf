/*
 * Resolves its second argument to a set of sprite sequences, loads their sprites and saves the
 * resulting sheets as PNG files. Run first looks the argument up among the terrain sets of the
 * default rules and, failing that, opens it as a map package. Both routes build a SequenceCache,
 * load its sprites and hand them to WriteSheets. The release guard is declared after its cache, so
 * it is destroyed first, also when loading or writing throws.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Files/SheetDumpCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Tooling/Commands/ToolContentAccess.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

namespace {

// Reports a missing builder here, so WriteSheets can use the reference without a check of its own.
SheetBuilder& SheetDumpBuilder(const SpriteCache& sprites, int32_t kind) {
    SheetBuilder* builder = sprites.Builder(kind);
    if (builder == nullptr) throw KeyNotFoundError(fmt::format("The sprite cache has no sheets of kind {}.", kind));
    return *builder;
}

void WriteSheets(const SpriteCache& sprites, const PaletteView& palette) {
    int32_t number = 0;
    const SheetBuilder& indexed = SheetDumpBuilder(sprites, Sheet::IndexedKind);
    for (const std::shared_ptr<Sheet>& sheet : indexed.Sheets()) {
        // Only the sheet the builder is still filling can have unused channels. With Channel() at
        // 1 that sheet gives images for channels 0 and 1, while the others give four.
        const int32_t channels = sheet == indexed.Current() ? indexed.Channel() + 1 : 4;
        for (int32_t i = 0; i < channels; ++i)
            sheet->AsIndexedImage(SheetDumpCommand::Channels[static_cast<std::size_t>(i)], palette)
                .Save(fmt::format("{}{}{}.png", number, SheetDumpCommand::ChannelSeparator, i));
        ++number;
    }
    // Looked up only now, so if this builder is missing the error comes with the indexed files
    // already written.
    const SheetBuilder& fullColour = SheetDumpBuilder(sprites, Sheet::FullColourKind);
    for (const std::shared_ptr<Sheet>& sheet : fullColour.Sheets()) {
        sheet->AsImage().Save(fmt::format("{}.png", number));
        ++number;
    }
}

} // namespace

bool SheetDumpCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::AtLeastTwo(arguments);
}

int SheetDumpCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ContentContext& content = context.Content();
    const std::string& source = arguments[2];
    const int32_t transparent[] = {0};
    const FixedPalette palette(std::filesystem::path(arguments[1]), transparent, {});
    const ContentFileSystem* files = content.FileSystem();
    if (files == nullptr) throw ObjectDisposedError("the content's file system");

    const std::shared_ptr<const RuleSet> rules = DefaultRulesOf(content);
    const std::shared_ptr<const RuleSet::TileSetTable> terrainSets = rules->TileSets(content);
    // Lower-cased for the table lookup only. The map route below uses the argument as typed, which
    // matters where file names are case-sensitive.
    const std::string id = AsciiLowerCase(source);
    if (terrainSets != nullptr && terrainSets->Contains(id)) {
        SequenceCache sequences(*files, SequenceGraphicsOf(content),
                                dynamic_cast<const Object*>(terrainSets->Get(id).get()), nullptr);
        SequenceCacheRelease release(sequences);
        sequences.LoadSprites();
        WriteSheets(sequences.Sprites(), palette);
        return 0;
    }

    std::shared_ptr<ContentPackage> package = OpenMapPackageAtPath(source, content.FileSystem());
    if (package == nullptr) throw ContentError(fmt::format("{} is neither a terrain set nor a map package.", source));
    const std::unique_ptr<GridMap> map = GridMap::Load(content, std::move(package));
    const MapFileView mapFiles(*map);
    // Rules that are no RuleSet do not fail here; the cache is then given a null terrain set.
    auto mapRules = std::dynamic_pointer_cast<const RuleSet>(map->Rules());
    const Object* terrainSet =
        mapRules != nullptr ? dynamic_cast<const Object*>(mapRules->TileSetOrNull().get()) : nullptr;
    // This cache reads through mapFiles instead of the content's file system. The node pointer
    // refers into the map, so the map must outlive the cache; the order of the declarations sees
    // to that.
    SequenceCache sequences(mapFiles, SequenceGraphicsOf(content), terrainSet,
                            map->SectionNode3 ? &*map->SectionNode3 : nullptr);
    SequenceCacheRelease release(sequences);
    sequences.LoadSprites();
    WriteSheets(sequences.Sprites(), palette);
    return 0;
}

} // namespace Veltor::Common
