/*
 * Draws one resource type as a network: bodies on the cells that hold it and edge pieces on flat
 * cells beside them. Field changes and the coming and going of source entities mark cells dirty;
 * Refresh then works out the body of each visible one, stores it in cellVariants_ and redraws the
 * cell and its neighbours. Edges are kept apart in borderMasks_, and the queries for kind, name
 * and minimap colour read both layers. OnWorldLoaded has to succeed before anything is drawn, and
 * Detach ends drawing and subscriptions for good.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRenderer.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRendererConfig.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

namespace ConnectedResourceRendererDetail {

// The artwork's frames: the edge sets in the order 4, 2, 6, 8, 12, 10, 14,
// 1, 5, 3, 7, 9, 13, 11, 15 take frames 0..44, three each; then the full
// bodies, the partial body and the four ramp pairs.
constexpr std::array<uint8_t, 15> BorderOrder{4, 2, 6, 8, 12, 10, 14, 1, 5, 3, 7, 9, 13, 11, 15};

// Frame lists by shape. The constructor turns the artwork's order into a lookup by mask: mask 4
// comes first and gets frames 0 to 2, mask 5 is ninth and gets 24 to 26, mask 15 is last and gets
// 42 to 44. Entry 0 of border stays empty, since a cell without connected neighbours has no edge.
struct Tables {
    Tables() {
        for (std::size_t k = 0; k < BorderOrder.size(); ++k) {
            const int32_t first = static_cast<int32_t>(k) * 3;
            border[BorderOrder[k]] = {first, first + 1, first + 2};
        }
    }
    std::array<ConnectedResourceRenderer::FrameList, 16> border;
    ConnectedResourceRenderer::FrameList full{45, 46, 47, 48};
    ConnectedResourceRenderer::FrameList partial{52};
    std::array<ConnectedResourceRenderer::FrameList, 4> ramps{{{53, 54}, {55, 56}, {57, 58}, {59, 60}}};
};

// One shared instance for the whole run. The cell layer stores pointers to these lists and Refresh
// compares them by address, so the lists must be neither copied nor rebuilt.
const Tables& FrameTables() {
    static const Tables tables;
    return tables;
}

// Lets the constructor's initialiser list fail with a clear error before the cell layers are built
// from the map.
GridMap& RequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("A connected resource renderer needs a world with a map.");
    return *world.Map();
}

std::optional<PaletteReference> PaletteValue(WorldRenderer& renderer, std::string_view name) {
    const std::shared_ptr<PaletteReference> palette = Common::CellLayerPalette(renderer, name);
    return palette != nullptr ? std::optional<PaletteReference>(*palette) : std::nullopt;
}

// North, west, east and south, the same four cells that NeighbourMask looks at. A change therefore
// cannot alter the edge of a diagonal neighbour.
constexpr std::array<std::pair<int32_t, int32_t>, 4> Orthogonal{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

} // namespace ConnectedResourceRendererDetail

using namespace ConnectedResourceRendererDetail;

const ConnectedResourceRenderer::FrameList* ConnectedResourceRenderer::BorderVariants(uint8_t mask) noexcept {
    if (mask == 0 || mask > 15) return nullptr;
    return &FrameTables().border[mask];
}

const ConnectedResourceRenderer::FrameList& ConnectedResourceRenderer::FullVariants() noexcept {
    return FrameTables().full;
}

const ConnectedResourceRenderer::FrameList& ConnectedResourceRenderer::PartialVariants() noexcept {
    return FrameTables().partial;
}

// Ramps 1 to 4 map to entries 0 to 3, so ramp 3 gives frames 57 and 58. Null for any other value
// tells VariantsFor to use a flat body.
const ConnectedResourceRenderer::FrameList* ConnectedResourceRenderer::RampVariants(uint8_t ramp) noexcept {
    if (ramp < 1 || ramp > 4) return nullptr;
    return &FrameTables().ramps[static_cast<std::size_t>(ramp - 1)];
}

// The highest frame in the tables is 60, and frames count from 0. A new frame in the tables may
// need a higher number here.
int32_t ConnectedResourceRenderer::FramesNeeded() noexcept { return 61; }

// Members are initialised in the order of their declaration, so map_ must be declared before the
// two cell layers, and cellVariants_ before dirtyFlags_, which takes its size from it. A null
// sequences is accepted here and refused in OnWorldLoaded.
ConnectedResourceRenderer::ConnectedResourceRenderer(const ConnectedResourceRendererConfig& config,
                                                     SimulationWorld& world, Common::ResourceField& field,
                                                     const SequenceCache* sequences)
    : config_(&config), world_(&world), map_(&RequireMap(world)), field_(&field), sequences_(sequences),
      cellVariants_(*map_), borderMasks_(*map_), dirtyFlags_(static_cast<std::size_t>(cellVariants_.CellCount()), 0),
      maxDensity_(field.GetDensityLimit(config.ResourceType)) {
    // The field and the renderer are parts of one entity, gone in an order of
    // their own: the handler checks that the renderer still is.
    std::weak_ptr<char> alive = alive_;
    fieldChangedId_ = field.AddCellChanged([this, alive](PackedCell cell, const std::string& type) {
        if (!alive.expired()) MarkCellDirty(cell, type);
    });
    std::string terrainKind;
    ArgbColor colour;
    // The order of the tests matters: terrainKind is filled by the first, and the rules are
    // checked for null before their tile set is read. If one fails, radarColour_ stays empty and
    // the minimap gets no colour from this renderer.
    if (field.TryGetTerrainKind(config.ResourceType, terrainKind) && map_->Rules() != nullptr &&
        Common::ResourceFieldRendererConfig::TryGetTerrainColour(map_->Rules()->TileSet(), terrainKind, colour))
        radarColour_ = colour;
}

// Defined where CellSpriteLayer is a complete type, which deleting spriteLayer_ needs.
ConnectedResourceRenderer::~ConnectedResourceRenderer() = default;

// Until this succeeds spriteLayer_ is null, which makes Refresh, Draw and SetCellSprite do
// nothing. A non-null layer also marks the second call that is refused.
void ConnectedResourceRenderer::OnWorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer) {
    if (detached_) throw ObjectDisposedError("ConnectedResourceRenderer");
    if (spriteLayer_ != nullptr)
        throw InvalidOperationError("The connected resource renderer has been told of the loaded world already.");
    if (sequences_ == nullptr)
        throw InvalidOperationError("The connected resource renderer cannot draw in a world without sprite sequences.");
    // Looked up and checked before anything is followed or made, so bad
    // content leaves nothing behind.
    std::shared_ptr<SpriteSequenceBase> sequence = sequences_->GetSequence(config_->Image, config_->Sequence);
    if (sequence == nullptr || sequence->Length() < FramesNeeded())
        throw ContentError(fmt::format("The connected resource sequence '{}' of image '{}' needs {} frames.",
                                       config_->Sequence, config_->Image, FramesNeeded()));

    addedId_ = world.EntityAdded().Add([this](SimEntity& e) { OnEntityAdded(e); });
    removedId_ = world.EntityRemoved().Add([this](SimEntity& e) { OnEntityRemoved(e); });
    // Entities already in the world go through the same handler as later ones. It marks their
    // cells as forced, so the first Refresh that sees them draws the edges around them.
    for (const auto& entry : world.EntitiesById())
        if (entry.second != nullptr) OnEntityAdded(*entry.second);

    sequence_ = std::move(sequence);
    palette_ = Common::CellLayerPalette(worldRenderer, config_->Palette);
    const SpriteFrame& first = sequence_->SpriteForFrame(0);
    spriteLayer_ = std::make_unique<CellSpriteLayer>(world, worldRenderer, Common::CellLayerFallbackSprite(first),
                                                     first.BlendMode(), world.Kind() != WorldKind::MapEditing);
    // The first fill reads the field for every cell without asking for visibility, unlike Refresh.
    // The order of the cells does not matter: a cell that got an edge from an earlier neighbour
    // loses it when its own body is set.
    for (PackedCell cell : map_->AllCells()) {
        if (!cellVariants_.Contains(cell)) continue;
        const Common::ResourceCellContent content = field_->GetResource(cell);
        if (const FrameList* list = VariantsFor(content.KindName, content.Density, cell)) {
            cellVariants_.Set(cell, list);
            UpdateResourceCell(cell, list);
        }
    }
}

// A ramp decides before density does, so a sloped cell looks the same at any density above 0. On
// other cells, with a limit of 12, density 12 gives a full body and 11 the partial one.
const ConnectedResourceRenderer::FrameList*
ConnectedResourceRenderer::VariantsFor(std::string_view type, int32_t density, PackedCell cell) const {
    if (type != config_->ResourceType || density == 0) return nullptr;
    const uint8_t ramp = map_->Ramps().Contains(cell) ? map_->Ramps()[cell] : 0;
    if (const FrameList* slope = RampVariants(ramp)) return slope;
    return density == maxDensity_ ? &FullVariants() : &PartialVariants();
}

// A cell outside the ramp layer counts as not flat, so it takes no edge.
bool ConnectedResourceRenderer::IsFlat(PackedCell cell) const {
    return map_->Ramps().Contains(cell) && map_->Ramps()[cell] == 0;
}

// Whether a cell makes its neighbours grow an edge towards it. A body on a ramp does not, while a
// source entity's cell does even without a body. Cells outside the map are unconnected, which lets
// NeighbourMask ask about them freely.
bool ConnectedResourceRenderer::IsConnectedCell(PackedCell cell) const {
    if (!cellVariants_.Contains(cell)) return false;
    if (IsFlat(cell) && cellVariants_[cell] != nullptr) return true;
    return sourceEntityCells_.contains(cell);
}

// One bit for each connected side: a cell with bodies to the north and east gives North | East. A
// sloped cell gives 0 whatever lies around it.
uint8_t ConnectedResourceRenderer::NeighbourMask(PackedCell cell) const {
    if (!IsFlat(cell)) return 0;
    uint8_t mask = 0;
    if (IsConnectedCell(PackedCell(cell.X(), cell.Y() - 1, cell.Layer()))) mask |= North;
    if (IsConnectedCell(PackedCell(cell.X() - 1, cell.Y(), cell.Layer()))) mask |= West;
    if (IsConnectedCell(PackedCell(cell.X() + 1, cell.Y(), cell.Layer()))) mask |= East;
    if (IsConnectedCell(PackedCell(cell.X(), cell.Y() + 1, cell.Layer()))) mask |= South;
    return mask;
}

// The caller must have stored the list in cellVariants_ first, because the edge updates read the
// bodies from there.
void ConnectedResourceRenderer::UpdateResourceCell(PackedCell cell, const FrameList* list) {
    // Resetting the mask removes an edge that a body now covers. It also matters when the body is
    // gone: the sprite is cleared next, and an old mask equal to the new one would make
    // UpdateBorderCell return without drawing the edge again.
    borderMasks_.Set(cell, 0);
    SetCellSprite(cell, list);
    // A cell that lost its body may now be an edge of its neighbours.
    if (list == nullptr) UpdateBorderCell(cell);
    for (auto [dx, dy] : Orthogonal) {
        const PackedCell next(cell.X() + dx, cell.Y() + dy, cell.Layer());
        if (cellVariants_.Contains(next)) UpdateBorderCell(next);
    }
}

// Leaves cells with a flat body, source entities' cells and slopes alone, as none of them shows an
// edge.
void ConnectedResourceRenderer::UpdateBorderCell(PackedCell cell) {
    if (IsConnectedCell(cell) || !IsFlat(cell)) return;
    const uint8_t mask = NeighbourMask(cell);
    // Besides saving work, this keeps the picture steady: drawing the same mask again would pick a
    // new random frame.
    if (borderMasks_[cell] == mask) return;
    borderMasks_.Set(cell, mask);
    if (mask == 0) {
        SetCellSprite(cell, nullptr);
        return;
    }
    const FrameList* list = BorderVariants(mask);
    if (list == nullptr) throw InvalidOperationError(fmt::format("No edge frames for the neighbour mask {}.", mask));
    SetCellSprite(cell, list);
}

// Shows one frame picked at random from the list, so a repeated call may change the picture of an
// unchanged cell. A null or empty list clears the cell.
void ConnectedResourceRenderer::SetCellSprite(PackedCell cell, const FrameList* list) {
    if (spriteLayer_ == nullptr) return;
    if (list == nullptr || list->empty()) {
        spriteLayer_->Clear(cell);
        return;
    }
    spriteLayer_->Update(cell, *sequence_, palette_, RandomElement(*list, world_->LocalRandom()));
}

// Changes of other resource types are dropped, but an empty type is let through. Refresh reads the
// field itself, so a needless mark costs just a lookup.
void ConnectedResourceRenderer::MarkCellDirty(PackedCell cell, const std::string& type) {
    if (!type.empty() && type != config_->ResourceType) return;
    MarkDirty(cell, false);
}

// The flag is 0 for a cell not queued, 1 for queued and 2 for queued with a redraw forced. It
// keeps a cell from being queued twice; a forced mark raises 1 to 2, and a plain one does not
// lower 2 again.
void ConnectedResourceRenderer::MarkDirty(PackedCell cell, bool forced) {
    if (!cellVariants_.Contains(cell)) return;
    uint8_t& flag = dirtyFlags_[static_cast<std::size_t>(cellVariants_.IndexOf(cell))];
    if (flag == 0) dirtyCells_.push_back(cell);
    if (forced)
        flag = 2;
    else if (flag == 0)
        flag = 1;
}

// An entity without a CellOccupier covers no cells.
std::vector<PackedCell> ConnectedResourceRenderer::CoveredCells(SimEntity& entity) const {
    std::vector<PackedCell> cells;
    if (const auto* occupier = entity.GetOrDefault<Common::CellOccupier>())
        for (const auto& [cell, slot] : occupier->CellsTaken()) cells.push_back(cell);
    return cells;
}

void ConnectedResourceRenderer::OnEntityAdded(SimEntity& entity) {
    if (!config_->SourceEntityTypes.contains(entity.DescriptorName())) return;
    // The handlers are added before the walk over existing entities, so this check keeps an entity
    // reported twice from being counted again.
    if (sourceCoverage_.contains(entity.ID())) return;
    std::vector<PackedCell> cells = CoveredCells(entity);
    for (PackedCell cell : cells) {
        sourceEntityCells_.insert(cell);
        MarkDirty(cell, true);
    }
    sourceCoverage_.emplace(entity.ID(), std::move(cells));
}

// Entities that are not in sourceCoverage_, such as those of other types, are passed over.
void ConnectedResourceRenderer::OnEntityRemoved(SimEntity& entity) {
    auto it = sourceCoverage_.find(entity.ID());
    if (it == sourceCoverage_.end()) return;
    // The cells it took when it came: one that moved since gives back those.
    for (PackedCell cell : it->second) {
        sourceEntityCells_.erase(cell);
        MarkDirty(cell, true);
    }
    sourceCoverage_.erase(it);
}

void ConnectedResourceRenderer::Refresh() {
    if (spriteLayer_ == nullptr || detached_ || dirtyCells_.empty()) return;
    // The list is not changed while it is walked: the handled cells are
    // queued and taken out afterwards, keeping the order of the others.
    for (PackedCell cell : dirtyCells_) {
        // A cell out of sight stays queued with its flag, so its own body keeps the state last
        // drawn until the cell is visible again.
        if (!field_->IsCellVisible(cell)) continue;
        const std::size_t index = static_cast<std::size_t>(cellVariants_.IndexOf(cell));
        const Common::ResourceCellContent content = field_->GetResource(cell);
        // The result is compared by address with the stored list. A density going from 3 to 5
        // under a limit of 12 yields the same partial list, so the cell is not redrawn and keeps
        // its frame.
        const FrameList* list = VariantsFor(content.KindName, content.Density, cell);
        // A source entity's cell changes the network even where the body
        // stays what it was.
        if (list != cellVariants_[cell] || dirtyFlags_[index] == 2) {
            // Stored before the update, which reads this layer to find connected cells.
            cellVariants_.Set(cell, list);
            UpdateResourceCell(cell, list);
        }
        doneCells_.push_back(cell);
    }
    if (doneCells_.empty()) return;
    // The flags of handled cells must be 0 before the erase below, which takes 0 to mean done.
    // Cells still out of sight keep 1 or 2 and stay in the list.
    for (PackedCell cell : doneCells_) dirtyFlags_[static_cast<std::size_t>(cellVariants_.IndexOf(cell))] = 0;
    doneCells_.clear();
    std::erase_if(dirtyCells_, [this](PackedCell cell) {
        return dirtyFlags_[static_cast<std::size_t>(cellVariants_.IndexOf(cell))] == 0;
    });
}

void ConnectedResourceRenderer::Draw(WorldRenderer& worldRenderer) {
    if (spriteLayer_ == nullptr || detached_) return;
    spriteLayer_->Draw(worldRenderer.Viewport());
}

// Can be called again without effect. An id of 0 means that OnWorldLoaded did not get as far as
// subscribing. The disposed layer is not reset to null, so Refresh and Draw test detached_ as
// well.
void ConnectedResourceRenderer::Detach() {
    if (detached_) return;
    field_->RemoveCellChanged(fieldChangedId_);
    if (addedId_ != 0) world_->EntityAdded().Remove(addedId_);
    if (removedId_ != 0) world_->EntityRemoved().Remove(removedId_);
    if (spriteLayer_ != nullptr) spriteLayer_->Dispose();
    detached_ = true;
}

const ConnectedResourceRenderer::FrameList* ConnectedResourceRenderer::CellVariants(PackedCell cell) const {
    return cellVariants_.Contains(cell) ? cellVariants_[cell] : nullptr;
}

uint8_t ConnectedResourceRenderer::BorderMask(PackedCell cell) const {
    return borderMasks_.Contains(cell) ? borderMasks_[cell] : 0;
}

// An edge cell counts as the resource too, although the field may hold nothing there. A source
// entity's cell without a body gives an empty string.
std::string ConnectedResourceRenderer::GetRenderedKind(PackedCell cell) const {
    return CellVariants(cell) != nullptr || BorderMask(cell) != 0 ? config_->ResourceType : std::string();
}

std::optional<std::string> ConnectedResourceRenderer::GetRenderedDisplayName(PackedCell cell) const {
    if (GetRenderedKind(cell).empty() || !config_->Name.has_value()) return std::nullopt;
    return LocalizeText(*config_->Name);
}

std::vector<std::string> ConnectedResourceRenderer::KindNames() const { return {config_->ResourceType}; }

// Yields one item, or none for another kind or before the sequence is loaded. The kind name is
// taken by value because the coroutine's body can run after the call has returned; the renderers
// it refers to must still exist then.
Generator<SpriteDrawItem> ConnectedResourceRenderer::RenderPreview(WorldRenderer& worldRenderer, std::string kindName,
                                                                   Int3Position position) const {
    // Every argument is a named local before the co_yield: the compiler
    // mishandles conditional temporaries inside a co_yield expression.
    if (kindName == config_->ResourceType && sequence_ != nullptr) {
        // The first full frame, 45, rather than a random one, so the preview does not change from
        // one drawing to the next.
        const int32_t frame = FullVariants().front();
        const std::optional<PaletteReference> palette = PaletteValue(worldRenderer, config_->Palette);
        const int32_t tintFlags = sequence_->IgnoresWorldTint() ? SpriteDrawItem::IgnoreWorldTint : 0;
        const float alpha = sequence_->AlphaForFrame(frame);
        co_yield SpriteDrawItem(sequence_->GetSprite(frame, TurnAngle::Zero), position, Int3Offset::Zero, 0, palette,
                                sequence_->Scale(), alpha, Float3Vector::One, tintFlags, false);
    }
}

// The same frame placed at a screen point, with the caller's scale instead of the sequence's own
// and a fixed alpha of 1.
Generator<RenderablePtr> ConnectedResourceRenderer::RenderInterfacePreview(WorldRenderer& worldRenderer,
                                                                           std::string kindName, Int2Pair screenPoint,
                                                                           float scale) const {
    if (kindName == config_->ResourceType && sequence_ != nullptr) {
        const std::optional<PaletteReference> palette = PaletteValue(worldRenderer, config_->Palette);
        co_yield RenderablePtr(
            std::make_shared<ScreenSpriteRenderable>(sequence_->GetSprite(FullVariants().front(), TurnAngle::Zero),
                                                     Int3Position::Zero, screenPoint, 0, palette, scale, 1.0f, 0.0f));
    }
}

// Bodies and edges live in two layers, so one handler is subscribed to both and the two ids are
// kept under a single new one. An update that touches both layers may call the handler more than
// once for a cell.
EventHandlerId ConnectedResourceRenderer::AddCellEntryChanged(std::function<void(PackedCell)> handler) {
    const EventHandlerId bodies = cellVariants_.AddCellChanged(handler);
    const EventHandlerId edges = borderMasks_.AddCellChanged(std::move(handler));
    const EventHandlerId id = nextEntryHandler_++;
    entryHandlers_.emplace(id, std::pair{bodies, edges});
    return id;
}

// Returns false for an id that is unknown or already removed; otherwise both subscriptions end
// together.
bool ConnectedResourceRenderer::RemoveCellEntryChanged(EventHandlerId id) {
    auto it = entryHandlers_.find(id);
    if (it == entryHandlers_.end()) return false;
    cellVariants_.RemoveCellChanged(it->second.first);
    borderMasks_.RemoveCellChanged(it->second.second);
    entryHandlers_.erase(it);
    return true;
}

// Edge cells are coloured like bodies, and both halves of the pair get the same colour. When the
// result is false, colours is left as it was.
bool ConnectedResourceRenderer::TryGetMinimapColours(MapCoord mc, std::pair<ArgbColor, ArgbColor>& colours) const {
    if (!radarColour_.has_value() || !cellVariants_.Contains(mc)) return false;
    if (borderMasks_[mc] == 0 && cellVariants_[mc] == nullptr) return false;
    colours = {*radarColour_, *radarColour_};
    return true;
}

// Lists the interfaces but no constructor, unlike the descriptions of the sequence loaders.
const TypeInfo& ConnectedResourceRenderer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConnectedResourceRenderer>("ConnectedResourceRenderer")
                                      .Interface<WorldShownListener>()
                                      .Interface<RenderTickingComponent>()
                                      .Interface<TerrainOverlay>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<Common::ResourceRenderer>();
    return info;
}

} // namespace Veltor::Tesk
