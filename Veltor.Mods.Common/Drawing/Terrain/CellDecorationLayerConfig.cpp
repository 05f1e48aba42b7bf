/*
 * Reads the rules of a cell decoration layer and creates the layer from them. The type description
 * routes InitialDecorations to a custom loader, which parses each child's key as a cell and its
 * value as a sequence and a frame. Parsing checks only the form of an entry; whether the sequence
 * exists and the frame lies inside it is settled when the layer is told of the loaded world.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationSpriteLayer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Strips spaces and tabs only. The result is a view into the caller's text, so it must not outlive
// that text; blank input gives an empty view.
std::string_view CellDecorationLayerConfigTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits at every comma and trims each part, so "burn, 2" gives the sequence "burn" and frame 2.
// Parts after the second are ignored: "burn, 2, 7" gives the same result.
InitialDecoration ParseDecoration(std::string_view value) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = value.find(',', start);
        // For the last part there is no comma, and npos as the length takes the rest of the text.
        parts.push_back(CellDecorationLayerConfigTrimmed(
            value.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // An empty value still yields one empty part, so this test catches it as well and parts[1]
    // below is present.
    if (parts.size() < 2)
        throw IndexOutOfRangeError(fmt::format("'{}' gives no frame: a sequence and a frame are needed.", value));
    InitialDecoration decoration;
    decoration.Sequence = std::string(parts[0]);
    // A negative integer passes here; the layer rejects it later, when the sequence's length is
    // known.
    if (!InvariantText::TryParseInt32(parts[1], decoration.Frame))
        throw FormatError(fmt::format("The frame '{}' is no integer.", parts[1]));
    return decoration;
}

} // namespace

OrderedMap<PackedCell, InitialDecoration> CellDecorationLayerConfig::LoadInitialDecorations(const TextNode& node) {
    OrderedMap<PackedCell, InitialDecoration> decorations;
    const TextEntry* entry = node.EntryWithKey(InitialDecorationsKey);
    if (entry == nullptr) return decorations;
    const TextEntry* typeEntry = node.EntryWithKey(TypeKey);
    // The method is static and has no configuration to ask, so it reads the type from the node,
    // with the same default as the field. It serves only the error message.
    const std::string type = typeEntry != nullptr ? std::string(typeEntry->Node().Value().View()) : DefaultType;
    for (const TextEntry& child : entry->Node().Children()) {
        const std::string_view key = child.Key().View();
        // Both the key and the value are parsed inside the try, so either failure is reported with
        // its layer type and cell.
        try {
            const PackedCell cell = TypedObjectLoader::ParseFieldValueAs<PackedCell>("cell", key);
            decorations.Set(cell, ParseDecoration(child.Node().Value().View()));
        } catch (const Error& error) {
            throw ContentError(
                fmt::format("Cell decoration layer '{}', initial decoration at {}: {}", type, key, error.what()));
        }
    }
    return decorations;
}

std::unique_ptr<Object> CellDecorationLayerConfig::Create(EntityInitContext& context) const {
    // The layer keeps the address of this configuration, so the configuration must outlive it.
    return std::make_unique<CellDecorationSpriteLayer>(context.World(), *this, EntitySequences(context));
}

const TypeInfo& CellDecorationLayerConfig::StaticType() {
    using C = CellDecorationLayerConfig;
    // The rule key "Type" fills DecorationType. The custom loader is referred to by name, so that
    // string must match the one given to Loader; its key list includes Type because the loader
    // reads that entry too.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("CellDecorationLayerConfig")
            .Base<ComponentConfig>()
            .Field("Type", &C::DecorationType)
            .Field("Image", &C::Image)
            .Field("EffectImage", &C::EffectImage)
            .Field("EffectSequences", &C::EffectSequences)
            .Marker(SequenceReferenceMarker{"EffectSequences", "EffectImage", false, true})
            .Field("EffectPalette", &C::EffectPalette)
            .Field("Palette", &C::Palette)
            .Field("InitialDecorations", &C::InitialDecorations,
                   FieldOptions::CustomLoaderOfKeys("LoadInitialDecorations",
                                                    {std::string(InitialDecorationsKey), std::string(TypeKey)}))
            .Field("EffectChance", &C::EffectChance)
            .Field("EffectOffset", &C::EffectOffset)
            .Loader("LoadInitialDecorations", &C::LoadInitialDecorations)
            // Made after the world's sprite sequences, which it looks up while it is made.
            .Marker(OrderAfterConfig::Of<MapSpriteSequencesConfig>())
            .Creatable();
    return info;
}

} // namespace Veltor::Common
