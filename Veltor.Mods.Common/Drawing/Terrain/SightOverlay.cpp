/*
 * Covers the map with two sprite layers, one for unexplored cells and one for cells out of sight,
 * with edge frames where neighbouring cells differ. The constructor checks the configuration and
 * lays the frames out in flat tables; WorldLoaded builds the layers and gives each cell a variant.
 * Changes of viewer or visibility mark cells in dirty_, and a refresh turns a marked cell's flags
 * into edge indexes and those into frames. The flags come from visibility_, which SetViewer swaps
 * along with the viewer's visibility layer.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlay.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The engine's direction table: the order in which a changed cell marks
// its neighbours.
constexpr std::array<CellOffset, 8> Directions{CellOffset(-1, -1), CellOffset(-1, 0), CellOffset(-1, 1),
                                               CellOffset(0, -1),  CellOffset(0, 1),  CellOffset(1, -1),
                                               CellOffset(1, 0),   CellOffset(1, 1)};

// N, E, S, W, NW, NE, SE, SW: the order of the neighbour flags.
constexpr std::array<CellOffset, 8> EdgeNeighbours{CellOffset(0, -1), CellOffset(1, 0),   CellOffset(0, 1),
                                                   CellOffset(-1, 0), CellOffset(-1, -1), CellOffset(1, -1),
                                                   CellOffset(1, 1),  CellOffset(-1, 1)};

// Bits of the flags visibility_ returns, so they must agree with VisibilityLayer::CellFlags: 3 is
// explored and in sight, 1 is explored but out of sight.
constexpr int32_t ExploredMask = 1;
constexpr int32_t InSightMask = 2;

GridMap& SightOverlayRequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The sight overlay needs a world with a map.");
    return *world.Map();
}

void Validate(const SightOverlayConfig& config) {
    // Variant j takes entry j of both lists.
    if (config.UnexploredSequences.size() != config.OutOfSightSequences.size())
        throw ArgumentError(fmt::format("The sight overlay has {} unexplored sequences but {} out-of-sight sequences; "
                                        "every variant needs one of each.",
                                        config.UnexploredSequences.size(), config.OutOfSightSequences.size()),
                            "OutOfSightSequences");
    // The error names whichever of the two is missing.
    if (config.UnexploredFullSequence.has_value() != config.OutOfSightFullSequence.has_value())
        throw ArgumentError("The sight overlay needs both full sequences or neither.",
                            config.UnexploredFullSequence ? "OutOfSightFullSequence" : "UnexploredFullSequence");
    // A cell stores its variant in one byte.
    if (config.UnexploredSequences.size() > 255)
        throw ArgumentError(fmt::format("The sight overlay has {} variants; at most 255 are allowed.",
                                        config.UnexploredSequences.size()),
                            "UnexploredSequences");
    // Together with the slot of a full sequence this makes at most 255 slots, which still fits the
    // one-byte stride_.
    if (config.EdgeIndexes.size() > 254)
        throw ArgumentError(
            fmt::format("The sight overlay lists {} edge indexes; at most 254 are allowed.", config.EdgeIndexes.size()),
            "EdgeIndexes");
}

// Converts a configured index once it is known to lie in the table: 0 to 15 for plain edges, 0 to
// 255 for extended ones.
std::size_t CheckedIndex(int32_t value, std::size_t tableSize, std::string_view what) {
    if (value < 0 || static_cast<std::size_t>(value) >= tableSize)
        throw IndexOutOfRangeError(
            fmt::format("The sight overlay's {} {} lies outside its {} edge indexes.", what, value, tableSize));
    return static_cast<std::size_t>(value);
}

// The entry points into the sequence, so the caller must keep the sequence alive.
SightOverlay::FrameEntry EntryOf(const SpriteSequenceBase& sequence, int32_t frame) {
    return {&sequence.SpriteForFrame(frame), sequence.Scale(), sequence.AlphaForFrame(frame)};
}

} // namespace

SightOverlay::SightOverlay(SimulationWorld& world, const SightOverlayConfig& config, const SequenceCache* sequences)
    : config_(&config), world_(&world), map_(&SightOverlayRequireMap(world)) {
    Validate(config);
    const bool extended = config.ExtendedEdges;
    const bool full = config.UnexploredFullSequence.has_value();
    // What EdgeIndex gives when all four side neighbours lack the flag: 0x0F for plain edges, 0xF0
    // for extended ones.
    unexploredFullIndex_ = outOfSightFullIndex_ = extended ? 240 : 15;
    // Slots per variant: one for each edge index, then one for the full frame. With three edge
    // indexes and a full sequence the stride is 4, so variant 1 owns slots 4 to 7 and its full
    // frame is in slot 7.
    stride_ = static_cast<uint8_t>(config.EdgeIndexes.size() + (full ? 1 : 0));
    indexTable_.assign(extended ? 256 : 16, 0);
    // Maps an edge index to its slot within a variant. An index listed twice keeps its last
    // position; one not listed stays at slot 0.
    for (std::size_t i = 0; i < config.EdgeIndexes.size(); ++i)
        indexTable_[CheckedIndex(config.EdgeIndexes[i], indexTable_.size(), "edge index")] = static_cast<uint8_t>(i);
    // Written after the list, so the full frame wins if its index is listed there too.
    if (full)
        indexTable_[CheckedIndex(config.FullEdgeIndex, indexTable_.size(), "full edge index")] =
            static_cast<uint8_t>(stride_ - 1);

    if (sequences != nullptr) {
        hasSequences_ = true;
        const std::size_t variants = config.UnexploredSequences.size();
        unexploredFrames_.resize(variants * stride_);
        outOfSightFrames_.resize(variants * stride_);
        auto fill = [&](std::vector<FrameEntry>& table, std::size_t j, const std::string& name,
                        const std::optional<std::string>& fullName) {
            std::shared_ptr<SpriteSequenceBase> sequence = sequences->GetSequence(config.Image, name);
            // Frame k belongs to the k-th listed edge index, the same order in which indexTable_
            // was filled.
            for (std::size_t k = 0; k < config.EdgeIndexes.size(); ++k)
                table[j * stride_ + k] = EntryOf(*sequence, static_cast<int32_t>(k));
            // Keeps the sequence alive for the bare frame pointers in the tables.
            sequences_.push_back(std::move(sequence));
            if (fullName) {
                // Every variant gets the same full frame in its last slot, so PickFrame needs no
                // special case for it.
                std::shared_ptr<SpriteSequenceBase> fullSequence = sequences->GetSequence(config.Image, *fullName);
                table[stride_ * (j + 1) - 1] = EntryOf(*fullSequence, 0);
                sequences_.push_back(std::move(fullSequence));
            }
        };
        for (std::size_t j = 0; j < variants; ++j) {
            fill(unexploredFrames_, j, config.UnexploredSequences[j], config.UnexploredFullSequence);
            fill(outOfSightFrames_, j, config.OutOfSightSequences[j], config.OutOfSightFullSequence);
        }
    }
    // An overlay dropped without Dispose (a world entity whose build failed)
    // leaves its handler behind; the token keeps it from reaching the
    // overlay.
    viewerChangedId_ =
        world.ViewingParticipantChanged().Add([this, alive = std::weak_ptr<char>(alive_)](ParticipantObject* viewer) {
            if (!alive.expired()) SetViewer(viewer);
        });
}

SightOverlay::~SightOverlay() = default;

void SightOverlay::WorldLoaded(SimulationWorld& world, WorldRenderer& renderer) {
    if (loaded_) throw InvalidOperationError("The sight overlay has been told of the loaded world already.");
    if (disposed_) throw ObjectDisposedError("SightOverlay");
    // Past this check there is at least one variant and one slot, which the random pick and the
    // front() call below rely on.
    if (!hasSequences_ || unexploredFrames_.empty())
        throw InvalidOperationError("The sight overlay has no frames to draw: the world shows no sprite sequences, "
                                    "or the overlay lists no variants or edge indexes.");
    width_ = map_->Width();
    height_ = map_->Height();
    gridType_ = map_->GridTypeValue();
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), CellInfo{});
    dirty_.assign(cells_.size(), 1);
    const auto variants = static_cast<int32_t>(config_->UnexploredSequences.size());
    for (PackedCell cell : map_->AllCells()) {
        const MapCoord mc = cell.ToMapCoord(gridType_);
        if (!InMap(mc)) continue;
        Int3Position centre = map_->CellCentre(cell);
        centre = Int3Position(centre.X, centre.Y, 0);
        CellInfo& info = cells_[static_cast<std::size_t>(CellIndex(mc))];
        info.ScreenPosition = renderer.ScreenPositionWithDepth(centre);
        // Picked once per cell, so a cell keeps its variant however often its edges change.
        info.Variant = static_cast<uint8_t>(ProcessRandom().Next(variants));
    }

    const GridMap* map = map_;
    // Until a viewer brings a visibility layer, the whole map counts as explored and in sight.
    // Cells outside count as unexplored, which gives the map's rim unexplored edges; in the map
    // editor they count as explored, so the rim gets only out-of-sight edges.
    const int32_t outside = world.Kind() == WorldKind::MapEditing ? ExploredMask : 0;
    visibility_ = [map, outside](MapCoord mc) {
        return map->ContainsMapCoord(mc) ? ExploredMask | InSightMask : outside;
    };

    // A layer draws with a single blend mode, so its frames must agree; the two layers may differ
    // from each other.
    auto blendOf = [](const std::vector<FrameEntry>& table, std::string_view layer) {
        std::vector<const SpriteFrame*> frames;
        frames.reserve(table.size());
        for (const FrameEntry& entry : table) frames.push_back(entry.Frame);
        return CommonBlendMode(frames, fmt::format("All frames of the sight overlay's {} layer must share one blend "
                                                   "mode.",
                                                   layer));
    };
    const uint8_t unexploredBlend = blendOf(unexploredFrames_, "unexplored");
    const uint8_t outOfSightBlend = blendOf(outOfSightFrames_, "out-of-sight");
    const SpriteFrame fallback = CellLayerFallbackSprite(*unexploredFrames_.front().Frame);
    unexploredPalette_ = CellLayerPalette(renderer, config_->UnexploredPalette);
    outOfSightPalette_ = CellLayerPalette(renderer, config_->OutOfSightPalette);
    unexploredLayer_ = std::make_unique<CellSpriteLayer>(world, renderer, fallback, unexploredBlend, false);
    outOfSightLayer_ = std::make_unique<CellSpriteLayer>(world, renderer, fallback, outOfSightBlend, false);
    // Set once both layers exist and before SetViewer, which returns early while this is false and
    // otherwise does the first full refresh.
    loaded_ = true;
    SetViewer(world.ViewingParticipant());
}

// A null viewer, one without an entity and one whose entity has no visibility layer all see the
// whole map.
void SightOverlay::SetViewer(ParticipantObject* participant) {
    if (disposed_) return;
    recordedViewer_ = participant;
    // Before the world has loaded there is nothing to draw yet; the load
    // takes the world's viewer.
    if (!loaded_) return;
    VisibilityLayer* source = nullptr;
    if (participant != nullptr && participant->ParticipantEntity() != nullptr)
        source = participant->ParticipantEntity()->GetOrDefault<VisibilityLayer>();
    // During a load without a visibility layer both are null, so the function set by WorldLoaded
    // stays in use.
    if (source != source_) {
        // The old handler goes first, while source_ and sourceChangedId_ still describe it.
        if (source_ != nullptr) source_->CellChanged().Remove(sourceChangedId_);
        if (source != nullptr) {
            visibility_ = [source](MapCoord mc) { return source->CellFlags(ProjectedMapCoord(mc)); };
            sourceChangedId_ = source->CellChanged().Add([this](ProjectedMapCoord pc) { MarkDirty(pc.ToMapCoord()); });
        } else {
            const GridMap* map = map_;
            visibility_ = [map](MapCoord mc) { return map->ContainsMapCoord(mc) ? ExploredMask | InSightMask : 0; };
        }
        source_ = source;
    }
    // Another viewer may see any cell differently, so all are marked.
    std::fill(dirty_.begin(), dirty_.end(), 1);
    anyDirty_ = true;
    RefreshAll();
}

// Marks the eight neighbours too, because their edge indexes are built from this cell's flags.
// Nothing is drawn here, so several changes to a cell before a refresh cost one rewrite.
void SightOverlay::MarkDirty(MapCoord mc) {
    anyDirty_ = true;
    if (!loaded_) return;
    if (InMap(mc)) dirty_[static_cast<std::size_t>(CellIndex(mc))] = 1;
    // Neighbours are found in cell space and converted back, since their map coordinates depend on
    // the grid type.
    const PackedCell cell = mc.ToCell(gridType_);
    for (CellOffset offset : Directions) {
        const MapCoord n = (cell + offset).ToMapCoord(gridType_);
        if (InMap(n) && map_->ContainsMapCoord(n)) dirty_[static_cast<std::size_t>(CellIndex(n))] = 1;
    }
}

// Bits 0 to 3 are the NW, NE, SE and SW corners, bits 4 to 7 the N, E, S and W sides. A lacking
// side sets its own bit and the two corners it touches: N gives 0x13, which is 0x10 plus corners 1
// and 2.
uint8_t SightOverlay::EdgeIndex(std::span<const uint8_t, 8> flags, int32_t mask, bool extendedEdges) {
    auto lacks = [&](int32_t i) { return (flags[static_cast<std::size_t>(i)] & mask) == 0; };
    int32_t s = 0;
    if (lacks(0)) s |= 0x13;
    if (lacks(1)) s |= 0x26;
    if (lacks(2)) s |= 0x4C;
    if (lacks(3)) s |= 0x89;
    int32_t t = s;
    // A lacking diagonal neighbour adds only its own corner.
    if (lacks(4)) t |= 1;
    if (lacks(5)) t |= 2;
    if (lacks(6)) t |= 4;
    if (lacks(7)) t |= 8;
    // Extended edges drop the corners a side already implies; plain edges keep corners alone. If
    // only N lacks the flag, the result is 0x10 extended and 3 plain; if only NW does, it is 1 in
    // both.
    return static_cast<uint8_t>(extendedEdges ? t ^ (s & 0x0F) : t & 0x0F);
}

// Returns the unexplored layer's index first, then the out-of-sight layer's. With plain edges, a
// cell with flags 3 whose north neighbour has 1 and whose other neighbours have 3 gives 0 and 3:
// no unexplored sprite, but an out-of-sight edge.
std::pair<uint8_t, uint8_t> SightOverlay::CellIndexes(MapCoord mc) {
    if (!visibility_) throw InvalidOperationError("The sight overlay has not been told of the loaded world yet.");
    const int32_t flags = visibility_(mc);
    // An unexplored cell is full in both layers whatever its neighbours are.
    if ((flags & ExploredMask) == 0) return {unexploredFullIndex_, outOfSightFullIndex_};
    const PackedCell cell = mc.ToCell(gridType_);
    // The buffer is reused by each call and filled in the order EdgeIndex expects.
    for (std::size_t i = 0; i < EdgeNeighbours.size(); ++i)
        neighbourFlags_[i] = static_cast<uint8_t>(visibility_((cell + EdgeNeighbours[i]).ToMapCoord(gridType_)));
    const bool extended = config_->ExtendedEdges;
    const uint8_t outOfSight =
        (flags & InSightMask) != 0 ? EdgeIndex(neighbourFlags_, InSightMask, extended) : outOfSightFullIndex_;
    return {EdgeIndex(neighbourFlags_, ExploredMask, extended), outOfSight};
}

SightOverlay::FrameEntry SightOverlay::PickFrame(std::span<const FrameEntry> table, uint8_t edgeIndex,
                                                 uint8_t variant) const {
    // Index 0 means that no neighbour lacks the flag, so the cell gets no sprite.
    if (edgeIndex == 0) return {};
    // With a stride of 4, variant 2 and slot 3 give entry 11.
    return table[static_cast<std::size_t>(variant) * stride_ + indexTable_[edgeIndex]];
}

void SightOverlay::RefreshCell(MapCoord mc) {
    if (!InMap(mc)) return;
    uint8_t& mark = dirty_[static_cast<std::size_t>(CellIndex(mc))];
    if (mark == 0) return;
    mark = 0;
    const CellInfo& info = cells_[static_cast<std::size_t>(CellIndex(mc))];
    const auto [unexploredIndex, outOfSightIndex] = CellIndexes(mc);
    auto write = [&](CellSpriteLayer& layer, std::span<const FrameEntry> table, uint8_t index,
                     const std::shared_ptr<PaletteReference>& palette) {
        const FrameEntry entry = PickFrame(table, index, info.Variant);
        Float3Vector position = info.ScreenPosition;
        // Moves from the cell's centre to the frame's corner: a frame 24 wide without an offset
        // starts 12 before the centre.
        if (entry.Frame != nullptr) position = position + (entry.Frame->Offset() - entry.Frame->Size() * 0.5f);
        // A null frame is written as well, to remove what the cell showed before.
        layer.UpdateAt(mc, entry.Frame, palette, position, true, entry.Scale, entry.Alpha);
    };
    write(*unexploredLayer_, unexploredFrames_, unexploredIndex, unexploredPalette_);
    write(*outOfSightLayer_, outOfSightFrames_, outOfSightIndex, outOfSightPalette_);
}

void SightOverlay::RefreshCells(std::span<const MapCoord> coordinates) {
    if (!anyDirty_ || !loaded_ || disposed_) return;
    for (MapCoord mc : coordinates) RefreshCell(mc);
    anyDirty_ = false;
}

void SightOverlay::RefreshAll() {
    // The flag spares a pass over the whole grid when nothing has been marked since the last
    // refresh.
    if (!anyDirty_ || !loaded_ || disposed_) return;
    for (int32_t v = 0; v < height_; ++v)
        for (int32_t u = 0; u < width_; ++u) RefreshCell(MapCoord(u, v));
    anyDirty_ = false;
}

void SightOverlay::Render(WorldRenderer& renderer) {
    if (!loaded_ || disposed_) return;
    RefreshAll();
    // The unexplored layer is drawn last and so lies on top where both have a sprite.
    outOfSightLayer_->Draw(renderer.Viewport());
    unexploredLayer_->Draw(renderer.Viewport());
}

void SightOverlay::Unsubscribe() {
    world_->ViewingParticipantChanged().Remove(viewerChangedId_);
    if (source_ != nullptr) source_->CellChanged().Remove(sourceChangedId_);
    source_ = nullptr;
}

void SightOverlay::Dispose() {
    if (disposed_) return;
    // Set first, so that SetViewer, the refreshes and Render do nothing from here on.
    disposed_ = true;
    Unsubscribe();
    // Both layers are null if the world never loaded.
    if (unexploredLayer_ != nullptr) unexploredLayer_->Dispose();
    if (outOfSightLayer_ != nullptr) outOfSightLayer_->Dispose();
}

void SightOverlay::Disposing(SimEntity&) { Dispose(); }

bool SightOverlay::IsDirty(MapCoord mc) const {
    // Before the load there are no marks to read, and the answer is false rather than an error.
    return loaded_ && InMap(mc) && dirty_[static_cast<std::size_t>(CellIndex(mc))] != 0;
}

uint8_t SightOverlay::Variant(MapCoord mc) const {
    // The cell table is filled by WorldLoaded, so an earlier call is refused just like a
    // coordinate outside the grid.
    if (!loaded_ || !InMap(mc))
        throw IndexOutOfRangeError(fmt::format("No sight overlay cell at ({}, {}).", mc.U, mc.V));
    return cells_[static_cast<std::size_t>(CellIndex(mc))].Variant;
}

Float3Vector SightOverlay::CellScreenPosition(MapCoord mc) const {
    if (!loaded_ || !InMap(mc))
        throw IndexOutOfRangeError(fmt::format("No sight overlay cell at ({}, {}).", mc.U, mc.V));
    return cells_[static_cast<std::size_t>(CellIndex(mc))].ScreenPosition;
}

const TypeInfo& SightOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SightOverlay>("SightOverlay")
                                      .Interface<WorldShownListener>()
                                      .Interface<AfterWorldDrawer>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
