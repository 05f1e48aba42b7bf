/*
 * Keeps the records of entities placed in the map editor, with one owning list and two bin indexes
 * that hold plain pointers into it. CreateParticipants reads the map's players and picks the
 * default owner; WorldShown then stores the renderer, sizes the indexes and loads the map's
 * entities, so it has to come second. Every later change goes through Register and Unregister,
 * which keep list and indexes in step and then refresh neighbour types and playable players.
 * Queries take candidates from an index and test each against the record's own cells or bounds,
 * because bins and bounding boxes are coarser than the answer. Drawing is such a query over the
 * visible screen area.
 */
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Data/NeighbourTypesInit.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_set>

namespace Veltor::Common {

namespace {

// Names the map in error messages: the title, else the uid, else a fixed text for a map that has
// neither.
std::string MapNameOf(const GridMap& map) {
    if (!map.Title.empty()) return map.Title;
    return map.Uid.value_or("(new map)");
}

// The rectangle moved into the bins of the index: a rectangle past an edge
// is filed in (or looked up in) the outermost bins, so that the cells on the
// far edges, which map onto the index's edge, are kept and found.
IntRect ClampIntoBins(const MapEntityRegistry::Index& index, const IntRect& rect) {
    // The sums are done in 64 bits because X + Width can pass the int32 range. Left stops at width
    // - 1, so left + 1 never exceeds width and the second clamp has valid limits. With an index 20
    // wide, a rectangle from 20 to 21 becomes 19 to 20, and one from -5 to -2 becomes 0 to 1: the
    // result is at least one unit wide and high.
    const int64_t width = static_cast<int64_t>(index.Columns()) * index.BinSize();
    const int64_t height = static_cast<int64_t>(index.Rows()) * index.BinSize();
    if (width <= 0 || height <= 0) return rect;
    const int64_t left = std::clamp<int64_t>(rect.X, 0, width - 1);
    const int64_t top = std::clamp<int64_t>(rect.Y, 0, height - 1);
    const int64_t right = std::clamp<int64_t>(static_cast<int64_t>(rect.X) + rect.Width, left + 1, width);
    const int64_t bottom = std::clamp<int64_t>(static_cast<int64_t>(rect.Y) + rect.Height, top + 1, height);
    return IntRect::FromEdges(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                              static_cast<int32_t>(bottom));
}

bool HasArea(const IntRect& rect) { return rect.Width != 0 && rect.Height != 0; }

// Strict overlap, as the index's box query counts it.
bool Overlaps(const IntRect& a, const IntRect& b) {
    // Rectangles that only share an edge do not overlap: 0 to 10 and 10 to 20 fail the test, since
    // 10 < 10 is false.
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

// The decimal index after the prefix; none for anything else (a sign, a
// letter, a number past int32).
std::optional<int32_t> PlayableIndex(std::string_view suffix) {
    if (suffix.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so digits are checked first. Leading zeros pass:
    // "007" gives 7, while "2147483648" is all digits but is turned down below as out of range.
    for (char c : suffix)
        if (c < '0' || c > '9') return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), value);
    if (error != std::errc() || end != suffix.data() + suffix.size()) return std::nullopt;
    return value;
}

// The colour an owner's entities are drawn in. The faces of buildings and
// vehicles take their owner's colour, so an owner the map gives none would
// show them black: it shows them in a mid grey instead, under their white
// marks.
ArgbColor EditorOwnerColour(const PlayerReference& owner) { return owner.Colour.value_or(ArgbColor(0xFFA0A0A0u)); }

} // namespace

// Only the addresses are kept, so the world and the config must outlive the registry. The map is
// not touched until CreateParticipants.
MapEntityRegistry::MapEntityRegistry(SimulationWorld& world, const MapEntityRegistryConfig& config)
    : world_(&world), config_(&config) {}

MapEntityRegistry::~MapEntityRegistry() = default;

// Asks about the kind of world only. It can be true before WorldShown has run, when there is no
// renderer and there are no indexes yet; Active tells that later state.
bool MapEntityRegistry::InEditor() const noexcept { return world_->Kind() == WorldKind::MapEditing; }

// Guards the paths that use renderer_, the indexes and defaultOwner_ without testing them.
// WorldShown sets renderer_, and only for a map editing world.
void MapEntityRegistry::RequireActive() const {
    if (!Active()) throw InvalidOperationError("Placed entities are kept only once the map editor's world is shown.");
}

bool MapEntityRegistry::IsStartPoint(const EditorPlacedEntity& record) const {
    return record.Descriptor().Name() == StartPointTypeName;
}

void MapEntityRegistry::CreateParticipants(SimulationWorld& world, MtRandom& random) {
    if (world.Kind() != WorldKind::MapEditing) return;
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The map editor's world has no map.");
    // Starts from the map's own player entries, replacing whatever owners_ held, and clears the
    // default so that one from an earlier call cannot remain.
    owners_ = MapPlayerSet(map->FirstEntryList.Entries());
    defaultOwner_.reset();
    for (const auto& [name, owner] : owners_.Players())
        if (!owner.Playable && owner.OwnsWorld) {
            // A copy, not a pointer into owners_: later edits or removals among the players leave
            // the default owner as it was here.
            defaultOwner_ = owner;
            break;
        }
    if (!defaultOwner_)
        throw ContentError(fmt::format("The map '{}' has no player that owns the world and does not play, to own "
                                       "placed entities of unknown players.",
                                       MapNameOf(*map)));
    auto participant =
        std::make_unique<ParticipantObject>(world, nullptr, std::make_shared<PlayerReference>(*defaultOwner_), random);
    // The plain pointer is taken before the participant moves into the list and on to the world,
    // since the unique_ptr is empty afterwards and the world entity's owner still has to be set.
    ParticipantObject* owner = participant.get();
    std::vector<std::unique_ptr<ParticipantObject>> list;
    list.push_back(std::move(participant));
    world.SetParticipants(std::move(list), nullptr);
    world.SetWorldEntityOwner(owner);
}

void MapEntityRegistry::WorldShown(SimulationWorld& world, WorldRenderer& renderer) {
    // A call for another world is ignored, even if that world is an editor world too: the indexes
    // must describe the same map that world_ gives to the queries.
    if (world.Kind() != WorldKind::MapEditing || world_ != &world) return;
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The map editor's world has no map.");
    // Bin and tile sizes are checked before any state changes, so a bad value leaves the registry
    // inactive. The tile width is also the divisor for the cell bins below, where zero would fail.
    if (config_->BinSize <= 0)
        throw ContentError(fmt::format("MapEntityRegistryConfig: BinSize must be above 0, not {}.", config_->BinSize));
    const Int2Size tileSize = map->Shape().TileSize();
    const Int2Pair tile{tileSize.Width, tileSize.Height};
    if (tile.X <= 0 || tile.Y <= 0)
        throw ContentError(fmt::format("The map '{}' has a tile size of {}x{}, too small to index placed entities in.",
                                       MapNameOf(*map), tile.X, tile.Y));

    // Set before LoadMapEntities, because Add refuses to run and has no renderer to give its
    // records until this is done.
    renderer_ = &renderer;
    // The owner that also plays the world's own participant has its palette
    // from the world's load already: the owner's colour replaces it.
    for (const auto& [name, owner] : owners_.Players())
        renderer.UpdateParticipantPalettes(name, EditorOwnerColour(owner), true);

    bool any = false;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (PackedCell cell : map->AllCells()) {
        // The first cell sets all four limits. Starting from the zeros instead would stretch the
        // box to the coordinate origin on a map whose cells all lie away from it.
        if (!any) {
            minX = maxX = cell.X();
            minY = maxY = cell.Y();
            any = true;
            continue;
        }
        minX = std::min(minX, cell.X());
        maxX = std::max(maxX, cell.X());
        minY = std::min(minY, cell.Y());
        maxY = std::max(maxY, cell.Y());
    }
    // Index coordinates are cell coordinates less this origin: with the origin at (10, 5), cell
    // (12, 7) is looked up at (2, 2). The origin has to stay fixed while records are filed, or
    // lookups would miss them.
    originX_ = minX;
    originY_ = minY;
    // The extent leaves out the last row and column: they map onto the
    // index's edge, where rectangles are clamped into the outer bins.
    cellIndex_ = std::make_unique<Index>(std::max(1, maxX - minX), std::max(1, maxY - minY),
                                         DivideAwayFromZero(config_->BinSize, tile.X));
    // This index works in screen units and uses BinSize directly, while the cell index divides it
    // by the tile width, so both have bins of similar ground width: a BinSize of 240 over tiles 24
    // wide makes cell bins of 10.
    screenIndex_ = std::make_unique<Index>(tile.X * map->Width(), tile.Y * map->Height(), config_->BinSize);
    LoadMapEntities();
}

// Works in two passes. The first files every entity with updates suppressed, since neighbours
// looked up halfway would miss entities still to come; the second computes neighbour types against
// the full set. Players are left as the map lists them, because nothing here calls
// SyncPlayableOwners.
void MapEntityRegistry::LoadMapEntities() {
    const GridMap& map = *world_->Map();
    const TypeRegistry& initTypes = map.Content().ObjectTypes();
    try {
        for (const TextEntry& entry : map.EntityEntries.Entries()) {
            // Blank and comment lines of the section place nothing.
            if (!entry.Key()) continue;
            const std::string name(entry.Key().View());
            try {
                EntityInitValues definition = EntityInitValues::FromNode(entry.Node(), initTypes);
                (void)definition.Values();
                Add(name, std::move(definition), true);
            } catch (const ContentError&) {
                // A ContentError passes through with its own message; other errors are wrapped
                // below so that the entity's name is reported.
                throw;
            } catch (const Error& e) {
                throw ContentError(fmt::format("The map's entity '{}' cannot be placed: {}", name, e.what()));
            }
        }
        // Walks a copy of the list, which also holds a reference to each record while its
        // surroundings are updated.
        for (const RecordPtr& record : std::vector<RecordPtr>(records_)) UpdateNeighbours(record->Footprint());
    } catch (...) {
        // A map that does not load leaves nothing half-filed.
        while (!records_.empty()) {
            // The local handle keeps the record alive past pop_back, so that it can still leave
            // both indexes and get its OnRemoved call.
            RecordPtr record = records_.back();
            records_.pop_back();
            cellIndex_->Remove(record.get());
            screenIndex_->Remove(record.get());
            record->OnRemoved();
        }
        throw;
    }
}

void MapEntityRegistry::Tick(SimEntity&) {
    if (!InEditor()) return;
    for (const RecordPtr& record : records_) record->Tick();
}

SharedRenderables MapEntityRegistry::Draw(WorldRenderer& renderer, bool decorations) const {
    // The renderer must show this registry's own world, because the records were built for it and
    // their bounds are compared with that renderer's viewport.
    if (!InEditor() || !Active() || &renderer.World() != world_ || renderer.World().Kind() != WorldKind::MapEditing)
        return EditorRenderRelay::EmptyRenderables();
    const Veltor::Viewport& view = renderer.Viewport();
    auto list = std::make_shared<RenderableList>();
    for (EditorPlacedEntity* record : RecordsInScreenArea(view.TopLeft(), view.BottomRight())) {
        // Both passes visit the same records in the same order; the flag only selects which
        // renderables each one contributes.
        RenderableList part = decorations ? record->Decorations() : record->Render();
        list->insert(list->end(), part.begin(), part.end());
    }
    return list;
}

SharedRenderables MapEntityRegistry::Render(SimEntity&, WorldRenderer& renderer) { return Draw(renderer, false); }

SharedRenderables MapEntityRegistry::RenderOverlay(SimEntity&, WorldRenderer& renderer) { return Draw(renderer, true); }

MapEntityRegistry::RecordPtr MapEntityRegistry::AddWithFreeName(EntityInitValues definition) {
    return Add(NextFreeName(), std::move(definition), false);
}

MapEntityRegistry::RecordPtr MapEntityRegistry::Add(std::string name, EntityInitValues definition, bool suppress) {
    RequireActive();
    // The pointer refers to a value inside the definition, so it is used for the lookup before
    // RemoveAll drops that value.
    const OwnerInit* ownerInit = definition.GetOrDefault<OwnerInit>();
    if (ownerInit == nullptr)
        throw ContentError(fmt::format("The placed entity '{}' ({}) names no owner.", name, definition.TypeName));
    PlayerReference owner;
    if (const PlayerReference* known = owners_.Find(ownerInit->InternalName)) {
        // The record receives its own copy of the player, so it does not depend on the entry
        // staying in owners_.
        owner = *known;
    } else {
        owner = *defaultOwner_;
        // The old owner goes first so that the definition ends with a single OwnerInit, one that
        // names the same player as the record.
        definition.RemoveAll<OwnerInit>();
        definition.Add(std::make_shared<OwnerInit>(owner.Name.value_or("")));
    }
    auto record =
        std::make_shared<EditorPlacedEntity>(*renderer_, std::move(name), std::move(definition), std::move(owner));
    Register(record, suppress);
    return record;
}

IntRect MapEntityRegistry::CellRect(PackedCell topLeft, PackedCell bottomRight) const {
    // The corners are inclusive but the rectangle's right and bottom are not, hence the + 1. With
    // the origin at (1, 1), cells (3, 4) to (5, 4) give left 2, top 3, right 5, bottom 4: three
    // cells wide and one high.
    return IntRect::FromEdges(topLeft.X() - originX_, topLeft.Y() - originY_, bottomRight.X() - originX_ + 1,
                              bottomRight.Y() - originY_ + 1);
}

void MapEntityRegistry::Register(RecordPtr record, bool suppress) {
    RequireActive();
    if (record == nullptr) throw ArgumentNullError("record");
    // Identity is compared, not names, so two different records with equal names both pass.
    if (std::find(records_.begin(), records_.end(), record) != records_.end())
        throw InvalidOperationError(fmt::format("The placed entity '{}' is registered already.", record->Name()));
    EditorPlacedEntity* key = record.get();

    // Starts from inverted limits that the first cell replaces. FootprintCells falls back to the
    // cell of the position, so there is a cell to replace them even for an empty footprint.
    int32_t left = std::numeric_limits<int32_t>::max(), top = left;
    int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
    for (PackedCell cell : FootprintCells(*record)) {
        left = std::min(left, cell.X());
        top = std::min(top, cell.Y());
        right = std::max(right, cell.X());
        bottom = std::max(bottom, cell.Y());
    }
    // Worked out before the record enters the list, so a failure up to here has nothing to undo.
    const IntRect cellRect = ClampIntoBins(*cellIndex_, CellRect(PackedCell(left, top), PackedCell(right, bottom)));

    records_.push_back(record);
    try {
        // A record without screen area is left out of the screen index. It is still found by cell
        // and by name, but not by screen queries, and so it is not drawn either.
        if (!record->Bounds().IsEmpty() && HasArea(record->Bounds()))
            screenIndex_->Add(key, ClampIntoBins(*screenIndex_, record->Bounds()));
        cellIndex_->Add(key, cellRect);
        // Runs once the record is filed everywhere, so a query made from inside it already finds
        // the record. If it throws, the filing is taken back.
        record->OnAdded();
    } catch (...) {
        records_.pop_back();
        screenIndex_->Remove(key);
        cellIndex_->Remove(key);
        throw;
    }
    if (suppress) return;
    // Comes after the filing, so that the surrounding records count the new one and it gets its
    // own neighbour types as well.
    UpdateNeighbours(record->Footprint());
    if (IsStartPoint(*record)) SyncPlayableOwners();
}

// Undoes Register. The record is found by address, so the caller has to pass the registered object
// itself and not an equal one.
MapEntityRegistry::RecordPtr MapEntityRegistry::Unregister(EditorPlacedEntity& record) {
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&record](const RecordPtr& held) { return held.get() == &record; });
    if (it == records_.end()) return nullptr;
    // The list may hold the last owning handle, and the reference parameter is used to the end of
    // the method, so a handle is taken before erasing.
    RecordPtr taken = *it;
    records_.erase(it);
    screenIndex_->Remove(&record);
    cellIndex_->Remove(&record);
    record.OnRemoved();
    // The record is out of the index by now, so the neighbours are recomputed without its type.
    // The count in SyncPlayableOwners leaves it out for the same reason.
    UpdateNeighbours(record.Footprint());
    if (IsStartPoint(record)) SyncPlayableOwners();
    return taken;
}

void MapEntityRegistry::MoveToCell(EditorPlacedEntity& record, PackedCell cell) {
    // Taken out before anything changes, because its index entries were made from the old cells
    // and bounds. It also means that the slot search below does not see the record as an occupant
    // of its own cell.
    RecordPtr held = Unregister(record);
    if (held == nullptr)
        throw InvalidOperationError(
            fmt::format("The placed entity '{}' is not registered to be moved.", record.Name()));
    try {
        record.ReplaceValue(std::make_shared<LocationInit>(cell));
        if (UsesCellSlots(record.Descriptor())) {
            // Chosen anew for the target cell. When none is free the slot value is dropped and the
            // move still goes ahead.
            const CellSlot slot = FreeSlotInCell(cell);
            if (slot != NoSlot)
                record.ReplaceValue(std::make_shared<SlotInit>(slot));
            else
                record.RemoveValue<SlotInit>();
        }
        // Register reads the footprint and bounds to file the record, so the refresh has to come
        // before it.
        record.Refresh();
    } catch (...) {
        // Where the move failed the record still stands somewhere: keep it.
        Register(held, false);
        throw;
    }
    Register(std::move(held), false);
}

// All three conditions are needed: a mover that uses slots does not count without occupancy
// information, nor does occupancy information without such a mover.
bool MapEntityRegistry::UsesCellSlots(const EntityDescriptor& descriptor) {
    const MoverConfig* mover = descriptor.GetConfigOrDefault<MoverConfig>();
    return descriptor.HasConfig<SpaceOccupancyInfo>() && mover != nullptr && mover->UsesSlots();
}

std::vector<PackedCell> MapEntityRegistry::FootprintCells(const EditorPlacedEntity& record) const {
    std::vector<PackedCell> cells;
    const Footprint& footprint = record.Footprint();
    // An empty footprint still yields one cell, which lets Register file the record and the cell
    // queries find it.
    if (footprint.Empty()) {
        const GridMap* map = world_->Map();
        if (map == nullptr) throw NullReferenceError("The map editor's world has no map.");
        cells.push_back(map->CellOfPosition(record.Position()));
        return cells;
    }
    cells.reserve(footprint.Count());
    for (const auto& [cell, slot] : footprint) cells.push_back(cell);
    return cells;
}

// Returns candidates only. The box is clamped in the same way as the filed rectangles, so records
// past an edge are reached, along with others that merely share the outer bins; the callers filter
// those out.
MapEntityRegistry::RecordList MapEntityRegistry::Collect(const Index& index, const IntRect& box) const {
    RecordList found;
    for (EditorPlacedEntity* record : index.InBox(ClampIntoBins(index, box))) found.push_back(record);
    return found;
}

// The index holds the box around the footprint, which can be larger than the footprint itself. A
// record on (0, 0), (0, 1) and (1, 1) has a 2 by 2 box that covers (1, 0), yet a region of just
// that cell must not return it.
bool MapEntityRegistry::HasCellInRegion(const EditorPlacedEntity& record, PackedCell topLeft,
                                        PackedCell bottomRight) const {
    const Veltor::CellRegion region(world_->Map()->GridTypeValue(), topLeft, bottomRight);
    for (PackedCell cell : FootprintCells(record))
        if (region.Contains(cell)) return true;
    return false;
}

MapEntityRegistry::RecordList MapEntityRegistry::QueryArea(PackedCell topLeft, PackedCell bottomRight) const {
    RecordList found;
    if (!InEditor() || cellIndex_ == nullptr) return found;
    for (EditorPlacedEntity* record : Collect(*cellIndex_, CellRect(topLeft, bottomRight)))
        if (HasCellInRegion(*record, topLeft, bottomRight)) found.push_back(record);
    return found;
}

MapEntityRegistry::RecordList MapEntityRegistry::RecordsAtCell(PackedCell cell) const {
    RecordList found;
    if (!InEditor() || cellIndex_ == nullptr) return found;
    // Same exact test as for regions: the index answers for the bounding box, and a record is kept
    // only if the cell is one of its footprint cells. Without an origin shift the lookup would hit
    // the wrong bins.
    for (EditorPlacedEntity* record : cellIndex_->At({cell.X() - originX_, cell.Y() - originY_})) {
        const std::vector<PackedCell> cells = FootprintCells(*record);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) found.push_back(record);
    }
    return found;
}

MapEntityRegistry::RecordList MapEntityRegistry::RecordsInScreenRect(const IntRect& rect) const {
    RecordList found;
    if (!InEditor() || screenIndex_ == nullptr) return found;
    // The filed rectangle may have been clamped: the record's own bounds decide.
    for (EditorPlacedEntity* record : Collect(*screenIndex_, rect))
        if (Overlaps(record->Bounds(), rect)) found.push_back(record);
    return found;
}

MapEntityRegistry::RecordList MapEntityRegistry::RecordsInScreenArea(Int2Pair a, Int2Pair b) const {
    // The two points may be any opposite corners: (50, 10) and (20, 40) become left 20, top 10,
    // right 50, bottom 40.
    return RecordsInScreenRect(
        IntRect::FromEdges(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)));
}

MapEntityRegistry::RecordList MapEntityRegistry::RecordsAtScreenPoint(Int2Pair point) const {
    RecordList found;
    if (!InEditor() || screenIndex_ == nullptr) return found;
    // The bounds are tested again, since the filed rectangle may have been clamped away from where
    // the record really is.
    for (EditorPlacedEntity* record : screenIndex_->At(point))
        if (record->Bounds().Contains(point)) found.push_back(record);
    return found;
}

// Turns a plain reference, such as one from a query, into an owning handle that stays valid after
// the record is unregistered. It scans the whole list.
MapEntityRegistry::RecordPtr MapEntityRegistry::Shared(const EditorPlacedEntity& record) const {
    for (const RecordPtr& held : records_)
        if (held.get() == &record) return held;
    return nullptr;
}

CellSlot MapEntityRegistry::FreeSlotInCell(PackedCell cell) const {
    const RecordList here = RecordsAtCell(cell);
    const GridShape& shape = world_->Map()->Shape();
    if (here.empty()) return shape.DefaultSlot();
    const std::size_t slots = shape.SlotOffsets().size();
    // Numbered slots are tried from 1 upwards, and slot 0 is not offered here. With six offsets
    // and slots 1 and 2 taken the answer is 3; with 1 to 5 taken it is NoSlot. The second limit
    // keeps a real slot from equaling NoSlot.
    for (std::size_t i = 1; i < slots && i < NoSlot; ++i) {
        const bool used = std::any_of(here.begin(), here.end(), [&](const EditorPlacedEntity* record) {
            // A record found here through its position alone has no footprint entry, so it blocks
            // no slot, though it does keep the cell from counting as empty.
            const CellSlot* taken = record->Footprint().Find(cell);
            return taken != nullptr && *taken == i;
        });
        if (!used) return static_cast<CellSlot>(i);
    }
    return NoSlot;
}

std::string MapEntityRegistry::NextFreeName() const {
    std::unordered_set<std::string_view> taken;
    taken.reserve(records_.size());
    for (const RecordPtr& record : records_) taken.insert(record->Name());
    // Counting starts at the number of records, which is often free at once. With Entity0, Entity1
    // and Entity3 present, n starts at 3, which is taken, and Entity4 is returned; the gap at 2 is
    // not filled. The loop ends because only finitely many names are taken.
    for (int64_t n = static_cast<int64_t>(records_.size());; ++n) {
        std::string name = fmt::format("{}{}", PlacedNamePrefix, n);
        if (!taken.contains(name)) return name;
    }
}

EditorPlacedEntity* MapEntityRegistry::FindByName(std::string_view name) const {
    // Scans in registration order, so the earliest match wins when several records share a name.
    for (const RecordPtr& record : records_)
        if (AsciiEqualsIgnoringCase(record->Name(), name)) return record.get();
    return nullptr;
}

std::vector<TextEntry> MapEntityRegistry::SaveDefinitions() const {
    std::vector<TextEntry> entries;
    entries.reserve(records_.size());
    // Entries come out in registration order with the record's name as key, the same key that
    // LoadMapEntities reads back as the name.
    for (const RecordPtr& record : records_)
        entries.emplace_back(SharedText(record->Name()), record->SaveDefinition(), SharedText());
    return entries;
}

std::vector<PackedCell> MapEntityRegistry::CellsAround(const Footprint& footprint) const {
    std::vector<PackedCell> cells;
    cells.reserve(footprint.Count());
    for (const auto& [cell, slot] : footprint) cells.push_back(cell);
    return CellsWithNeighbours(cells, true);
}

// Recomputes the whole neighbour map of each record on or next to the footprint rather than
// patching it, so it serves adding and removing alike. A record that covers several of these cells
// is recomputed for each of them, with the same result.
void MapEntityRegistry::UpdateNeighbours(const Footprint& footprint) {
    if (!InEditor() || cellIndex_ == nullptr) return;
    for (PackedCell cell : CellsAround(footprint))
        for (EditorPlacedEntity* record : RecordsAtCell(cell))
            record->ReplaceValue(std::make_shared<NeighbourTypesInit>(NeighbourTypes(record->Footprint())));
}

MapEntityRegistry::NeighbourTypeMap MapEntityRegistry::NeighbourTypes(const Footprint& footprint) const {
    NeighbourTypeMap types;
    for (PackedCell cell : CellsAround(footprint)) {
        // The footprint's own cells are skipped, so only what surrounds it is listed. Another
        // record sharing one of those cells is therefore not reported.
        if (footprint.Contains(cell)) continue;
        std::vector<std::string> names;
        for (const EditorPlacedEntity* record : RecordsAtCell(cell)) names.push_back(record->Descriptor().Name());
        // A cell without records still gets an entry, with an empty list. Two records of one type
        // on a cell give that name twice.
        types.Set(cell, std::move(names));
    }
    return types;
}

void MapEntityRegistry::SetOwnersChanged(std::function<void()> callback, const void* holder) {
    // An empty callback is stored as one that does nothing, so SyncPlayableOwners can call it
    // without a test.
    ownersChanged_ = callback ? std::move(callback) : [] {};
    ownersChangedHolder_ = holder;
}

void MapEntityRegistry::ReleaseOwnersChanged(const void* holder) {
    // A null holder releases nothing, even though a callback set without a holder is stored with
    // null as well.
    if (holder == nullptr || ownersChangedHolder_ != holder) return;
    ownersChanged_ = [] {};
    ownersChangedHolder_ = nullptr;
}

// Makes the playable players match the start points: surplus ones are removed, missing ones added,
// and then the roaming player's enemies are rebuilt. Going by the count, it never ties a player to
// a particular start point.
void MapEntityRegistry::SyncPlayableOwners() {
    if (!InEditor()) return;
    int32_t count = 0;
    for (const RecordPtr& record : records_)
        if (IsStartPoint(*record)) ++count;

    // The names are gathered first: removing while walking the players
    // would skip the one after each removed.
    std::vector<std::string> surplus;
    for (const auto& [name, owner] : owners_.Players()) {
        if (!name.starts_with(PlayableOwnerPrefix)) continue;
        const std::optional<int32_t> index = PlayableIndex(std::string_view(name).substr(PlayableOwnerPrefix.size()));
        if (!index) {
            WriteLogLine(LogChannel, fmt::format("The player '{}' has the prefix of a start point's player but no "
                                                 "index after it; it is left as it is.",
                                                 name));
            continue;
        }
        // Indexes run from 0 to count - 1. With two start points, players 0 and 1 stay while 2 and
        // 3 are surplus.
        if (*index >= count) surplus.push_back(name);
    }
    for (const std::string& name : surplus) {
        owners_.Remove(name);
        // A copy runs: the callback may replace itself.
        const std::function<void()> callback = ownersChanged_;
        callback();
    }

    for (int32_t i = 0; i < count; ++i) {
        std::string name = fmt::format("{}{}", PlayableOwnerPrefix, i);
        // Existing players keep their settings; only gaps are filled. With three start points and
        // players 0 and 2 present, only player 1 is created.
        if (owners_.Find(name) != nullptr) continue;
        PlayerReference player;
        player.Name = name;
        player.Faction = std::string(DefaultSideName);
        player.Playable = true;
        player.Enemies = {std::string(RoamingOwnerName)};
        // Read before the player is moved into owners_. The palette call below uses the separate
        // name string for the same reason.
        const ArgbColor colour = EditorOwnerColour(player);
        owners_.Add(std::move(player));
        // Without a renderer there is no palette to set yet; WorldShown later sends the colours of
        // all players.
        if (renderer_ != nullptr) renderer_->UpdateParticipantPalettes(name, colour, true);
    }

    if (PlayerReference* roaming = owners_.Find(RoamingOwnerName)) {
        // Hostile to every fighting player, not to itself.
        std::vector<std::string> enemies;
        // Runs after the removals and additions, so the list matches the final set of players. It
        // replaces the earlier list entirely, and takes in every player that is not neutral,
        // playable or not.
        for (const auto& [name, owner] : owners_.Players())
            if (!owner.IsNeutralParty && name != RoamingOwnerName) enemies.push_back(name);
        roaming->Enemies = std::move(enemies);
    }
}

void MapEntityRegistry::FootprintColours(SimulationWorld&,
                                         std::vector<std::pair<PackedCell, ArgbColor>>& colours) const {
    if (cellIndex_ == nullptr) return;
    // Appends to the caller's list without clearing it, one pair for each cell of each record, so
    // a cell shared by several records appears several times.
    for (const auto& [record, rect] : cellIndex_->Entries())
        for (PackedCell cell : FootprintCells(*record)) colours.emplace_back(cell, record->Colour());
}

const TypeInfo& MapEntityRegistry::StaticType() {
    // Built once, on the first call; later calls, including those through Type(), return the same
    // description.
    static const TypeInfo& info = TypeInfo::Describe<MapEntityRegistry>("MapEntityRegistry")
                                      .Interface<ParticipantCreator>()
                                      .Interface<WorldShownListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<RenderSource>()
                                      .Interface<OverlayProvider>()
                                      .Interface<RenderTickingComponent>();
    return info;
}

} // namespace Veltor::Common
