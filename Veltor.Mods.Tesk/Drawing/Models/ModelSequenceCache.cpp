/*
 * Loads the models named by the rule set while it is constructed, then answers lookups by image
 * and sequence from its own tables. Each definition is parsed into two file names and handed to
 * the loader, which shares one model between equal pairs and packs its slices. Loading may leave
 * the loader wanting larger sheets, so the sheet is rebuilt once after the whole load and checked
 * again whenever the builder is asked for. A rebuild refills the render data inside the same model
 * objects, so the tables stay valid.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCacheConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Tesk {

namespace ModelSequenceCacheDetail {

const GridMap& MapOf(SimEntity& owner) {
    const GridMap* map = owner.World().Map();
    if (map == nullptr) throw NullReferenceError("The voxel model sequences need the world's map.");
    return *map;
}

} // namespace ModelSequenceCacheDetail

// The map is checked before the loader is made. A map without rules, or rules without model
// definitions, is no error: the tables stay empty, and every later lookup by image throws.
ModelSequenceCache::ModelSequenceCache(const ModelSequenceCacheConfig&, SimEntity& owner) {
    const GridMap& map = ModelSequenceCacheDetail::MapOf(owner);
    loader_ = std::make_unique<VoxelModelLoader>(map);
    const TextNode* definitions = map.Rules() != nullptr ? map.Rules()->ModelDefinitions() : nullptr;
    if (definitions != nullptr)
        for (const TextEntry& image : definitions->Children())
            if (image.Key()) LoadImage(std::string(image.Key().View()), image.Node());
    // Waits until all images are loaded, as the wanted size is by then the largest any section
    // needs. Resetting inside the loop could pack the same models several times.
    if (loader_->WantedSheetSize() != loader_->SheetSize()) loader_->ResetSheet();
}

// Defined here because the header only forward declares the loader, and the unique_ptr needs the
// full type to delete it.
ModelSequenceCache::~ModelSequenceCache() { Dispose(); }

void ModelSequenceCache::LoadImage(const std::string& image, const TextNode& node) {
    if (models_.Contains(image))
        throw ArgumentError(fmt::format("Voxel model image '{}' is defined twice.", image), "image");
    // The table is filled apart and added last, so a definition that fails to load leaves no
    // half-filled image in the tables. Models loaded before the failure stay in the loader.
    SequenceTable table;
    for (const TextEntry& sequence : node.Children()) {
        if (!sequence.Key()) continue;
        table.Add(std::string(sequence.Key().View()), LoadDefinition(image, sequence.Node()));
    }
    models_.Add(image, std::move(table));
}

// For image "tank", the value "tank-turret, tank-turret-moves" splits into "tank-turret" and "
// tank-turret-moves"; trimming removes the blank after the comma and the pair is returned. A value
// of "," has only empty parts and gives ("tank", "tank"), just as no value does.
std::pair<std::string, std::string> ModelSequenceCache::ParseDefinition(std::string_view image, const TextNode& node) {
    if (!node.Value()) return {std::string(image), std::string(image)};
    std::vector<std::string_view> parts;
    std::string_view rest = node.Value().View();
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a further comma the length is npos, so substr takes the whole remainder; the
        // last part is therefore stored before the loop ends.
        const std::string_view part = rest.substr(0, comma);
        if (!part.empty()) parts.push_back(part);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.empty()) return {std::string(image), std::string(image)};
    const std::string model(TrimWhiteSpace(parts[0]));
    if (parts.size() == 1) return {model, model};
    return {model, std::string(TrimWhiteSpace(parts[1]))};
}

std::shared_ptr<const VoxelModel> ModelSequenceCache::LoadDefinition(std::string_view image, const TextNode& node) {
    const auto [model, transforms] = ParseDefinition(image, node);
    return loader_->GetModel(model, transforms);
}

// The model is kept by the loader but enters no sequence table, so GetModel of this class does not
// find it. It may raise the wanted sheet size; the rebuild then waits for the next SheetBuilder
// call.
std::shared_ptr<const VoxelModel> ModelSequenceCache::LoadModel(std::string_view name) {
    return loader_->GetModel(name, name);
}

void ModelSequenceCache::UnknownImage(std::string_view image) {
    throw KeyNotFoundError(fmt::format("Voxel model image '{}' is not defined.", image));
}

std::shared_ptr<const VoxelModel> ModelSequenceCache::GetModel(std::string_view image,
                                                               std::string_view sequence) const {
    const SequenceTable* table = models_.Find(std::string(image));
    // UnknownImage does not return, so the table is not null below.
    if (table == nullptr) UnknownImage(image);
    const std::shared_ptr<const VoxelModel>* model = table->Find(std::string(sequence));
    if (model == nullptr)
        throw InvalidOperationError(fmt::format("Voxel model image '{}' has no sequence '{}'.", image, sequence));
    return *model;
}

// False means only that a known image lacks the sequence; callers unsure of the image must expect
// the throw.
bool ModelSequenceCache::HasSequence(std::string_view image, std::string_view sequence) const {
    const SequenceTable* table = models_.Find(std::string(image));
    if (table == nullptr) UnknownImage(image);
    return table->Contains(std::string(sequence));
}

// A rebuild disposes the old builder and renumbers the vertices, so a builder reference or vertex
// range taken earlier must be fetched again. After Dispose this throws ObjectDisposedError on
// either path.
Veltor::SheetBuilder& ModelSequenceCache::SheetBuilder() {
    if (loader_->WantedSheetSize() != loader_->SheetSize()) loader_->ResetSheet();
    return loader_->Builder();
}

void ModelSequenceCache::Dispose() {
    // The loader ignores a second call, so an explicit Dispose followed by the destructor does no
    // harm.
    if (loader_ != nullptr) loader_->Dispose();
}

const TypeInfo& ModelSequenceCache::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelSequenceCache>("ModelSequenceCache").Interface<Disposable>();
    return info;
}

} // namespace Veltor::Tesk
