/*
 * Turns painted terrain into span section entities once the world has loaded, and then answers
 * which section covers a cell. Loading first reads which templates convert to which entity type,
 * then walks the map and makes one entity per placed template, and links sections last. Conversion
 * fills an array with one slot per map coordinate, and the same slots tell later cells of a
 * placement that their entity exists. Linking reads that array back through the cell lookup, so it
 * has to wait until the whole map is converted.
 */
#include "Veltor.Mods.Common/Spans/CellLookupComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Runs inside the initialiser list, so the constructor body can follow the map to its rules
// without further null checks.
GridMap& CellLookupComponentRequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr || world.Map()->Rules() == nullptr)
        throw NullReferenceError("The cell lookup component needs a world with a map and its rules.");
    return *world.Map();
}

} // namespace

CellLookupComponent::CellLookupComponent(SimulationWorld& world, const CellLookupComponentConfig& config)
    : config_(&config), map_(&CellLookupComponentRequireMap(world)) {
    // Conversion needs the template sizes, which only this kind of tile set is asked for, so a
    // wrong kind is refused here and not at the first painted cell.
    tileSet_ = dynamic_cast<const TerrainTileSet*>(&map_->Rules()->TileSet());
    if (tileSet_ == nullptr)
        throw InvalidCastError(fmt::format("The cell lookup component needs a terrain tile set with templates; the "
                                           "map's tile set {} is none.",
                                           map_->Rules()->TileSet().Id()));
}

// Gives the slot of a cell in cellEntities_, or -1 outside the map. The containment test comes
// first because a column past the row's end would otherwise yield a slot of the next row.
int32_t CellLookupComponent::CellIndex(PackedCell cell) const {
    if (!map_->Tiles().Contains(cell)) return -1;
    const MapCoord mc = cell.ToMapCoord(map_->GridTypeValue());
    // On a map 64 wide, V 2 and U 5 give 2 * 64 + 5 = 133.
    return mc.V * map_->Width() + mc.U;
}

void CellLookupComponent::WorldLoaded(SimulationWorld& world) {
    // The slot array is sized only after the listed types have been read, so a filled array marks
    // a map already converted.
    if (!cellEntities_.empty()) throw InvalidOperationError("The cell lookup component has converted the map already.");
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    if (descriptors == nullptr) throw NullReferenceError("The cell lookup component needs the rules' entity types.");
    // Collected in a local and moved into the member once every type has been read. An error on
    // the way leaves both members as they were.
    OrderedMap<uint16_t, TemplateEntity> templates;
    for (const std::string& name : config_->EntityTypes) {
        const EntityDescriptor& descriptor = (*descriptors)[name];
        const auto* section = descriptor.GetConfigOrDefault<SpanSectionConfig>();
        if (section == nullptr)
            throw InvalidOperationError(
                fmt::format("The entity type '{}' listed by the cell lookup component has no span section.", name));
        for (const SpanTemplateEntry& entry : section->TemplateEntries())
            templates.Add(entry.TemplateId, TemplateEntity{name, entry.HealthPercent});
    }
    templateEntities_ = std::move(templates);
    // Must precede the conversion, which skips any cell whose slot lies past the end of the array.
    // Both factors are widened first so the product is not computed in 32 bits.
    cellEntities_.resize(static_cast<std::size_t>(map_->Width()) * static_cast<std::size_t>(map_->Height()));

    // Each cell of a placement gets here, but the first one fills the slots of the whole group and
    // the rest return early.
    for (PackedCell cell : map_->AllCells())
        if (map_->Tiles().Contains(cell) && templateEntities_.Contains(map_->Tiles()[cell].TemplateId))
            ConvertToEntity(world, cell);

    // Linking works on a copy of the list, not on the world's own collection, and the shared
    // pointers keep each entity alive meanwhile. Sections that were not made from terrain are
    // linked too.
    std::vector<std::shared_ptr<SimEntity>> entities;
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity != nullptr) entities.push_back(entity);
    for (const auto& entity : entities)
        for (SpanSection& section : entity->All<SpanSection>()) section.LinkNeighbours(*this);
}

void CellLookupComponent::ConvertToEntity(SimulationWorld& world, PackedCell cell) {
    const int32_t index = CellIndex(cell);
    // A filled slot means an earlier cell of the same placement has made the entity already.
    if (index < 0 || static_cast<std::size_t>(index) >= cellEntities_.size() ||
        cellEntities_[static_cast<std::size_t>(index)] != nullptr)
        return;
    const TerrainTileRef tile = map_->Tiles()[cell];
    const uint16_t t = tile.TemplateId;
    const TileTemplate& tileTemplate = *tileSet_->Templates().Get(t);
    const int32_t w = tileTemplate.TemplateSize.Width;
    const int32_t h = tileTemplate.TemplateSize.Height;
    // Has to come before the origin is worked out, which divides by the width.
    if (w == 0) throw DivideByZeroError(fmt::format("Template {} has a width of 0.", t));
    const int32_t i = tile.TileIndex;
    // Tile indexes run row by row through the template. With a width of 3, index 4 is column 1,
    // row 1, so a cell at (11, 6) gives the origin (10, 5).
    const PackedCell origin(cell.X() - i % w, cell.Y() - i / w);
    const TemplateEntity& target = templateEntities_.Get(t);

    TypeIndexedSet inits;
    inits.Add(std::make_shared<LocationInit>(origin));
    // Without a world entity, or when it has no owner, the new entity gets no owner init at all.
    if (ParticipantObject* owner = world.WorldEntity() != nullptr ? world.WorldEntity()->Owner() : nullptr)
        inits.Add(std::make_shared<OwnerInit>(*owner));
    inits.Add(std::make_shared<HealthInit>(target.Number, true));
    const std::shared_ptr<SimEntity> entity = world.CreateEntity(true, target.EntityType, inits);
    SpanSection* section = entity->GetOrDefault<SpanSection>();
    if (section == nullptr)
        throw InvalidOperationError(fmt::format("The entity of type '{}' has no span section.", target.EntityType));
    // The cells share the entity's ownership.
    const std::shared_ptr<SpanSection> shared(entity, section);

    // Counted in 32 bits: a byte counter would never reach W x H of 256 or
    // more tiles. Tile indexes are bytes, so no cell past 255 can match.
    std::vector<PackedCell> region;
    const int64_t count = int64_t{w} * h;
    // Walks the template's rectangle from the origin and keeps the cells that still show the
    // expected tile. Parts painted over or lying off the map drop out, so the region can be
    // smaller than W x H.
    for (int64_t k = 0; k < count; ++k) {
        const PackedCell at(origin.X() + static_cast<int32_t>(k % w), origin.Y() + static_cast<int32_t>(k / w));
        const int32_t atIndex = CellIndex(at);
        if (atIndex < 0) continue;
        const TerrainTileRef there = map_->Tiles()[at];
        // The index must match as well as the template: a neighbouring placement of the same
        // template can reach into the rectangle, and its tiles carry other indexes there.
        if (there.TemplateId != t || there.TileIndex != k) continue;
        region.push_back(at);
        cellEntities_[static_cast<std::size_t>(atIndex)] = shared;
    }
    // The region is moved away here, so this stays the last use of it.
    section->ApplyTemplate(t, std::move(region));
}

SpanSection* CellLookupComponent::SectionAt(PackedCell cell) const {
    const int32_t index = CellIndex(cell);
    // Before the world has loaded the array is empty, and this bound turns every query into null.
    if (index < 0 || static_cast<std::size_t>(index) >= cellEntities_.size()) return nullptr;
    return cellEntities_[static_cast<std::size_t>(index)].get();
}

const TypeInfo& CellLookupComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellLookupComponent>("CellLookupComponent").Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
