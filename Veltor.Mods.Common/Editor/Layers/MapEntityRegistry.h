#pragma once

// The map editor's store of the entities placed on the map being edited, a
// component of the world entity. In the editor world every entity of the
// map file is held as an EditorPlacedEntity record, filed in registration
// order and in two spatial indexes (by the bounding box of its footprint
// cells, and by its screen bounds), so that the editor's tools find records
// by cell, cell region, screen point or rectangle, and by name. It keeps the
// map's players consistent with what is placed: one playable player per
// placed start point; and tells placed entities which types surround them.
//
// Outside the editor world it stays empty and inert: its operations do
// nothing, and its queries answer nothing.
//
// Decided: a map without a player that owns the world and does not play is
// a ContentError naming the map; rectangles past the edge of an index are
// clamped into its outer bins; a player name with the playable prefix but
// no decimal index is left alone (logged) by SyncPlayableOwners; an entity
// of the map that cannot be read or placed is a ContentError naming it, and
// leaves the registry empty; a start point is a record whose kind (the
// descriptor's name) is StartPointTypeName, when it is filed as when it
// leaves; the roaming player is not made hostile to itself. Lists and
// indexes hold records by identity.
//
// Game thread only.

#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/BinnedRectIndex.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Editor/EditorDrawingComponent.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class SimEntity;
class SimulationWorld;
class TextEntry;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class MapEntityRegistryConfig;

class MapEntityRegistry final : public Object,
                                public ParticipantCreator,
                                public WorldShownListener,
                                public TickingComponent,
                                public EditorDrawingComponent {
public:
    using RecordPtr = std::shared_ptr<EditorPlacedEntity>;
    using RecordList = std::vector<EditorPlacedEntity*>;
    using Footprint = EditorPlacedEntity::FootprintMap;
    using NeighbourTypeMap = OrderedMap<PackedCell, std::vector<std::string>>;
    using Index = BinnedRectIndex<EditorPlacedEntity*>;

    // Player i of the placed start points is PlayableOwnerPrefix + i.
    static constexpr std::string_view PlayableOwnerPrefix = MapPlayerSet::PlayableNamePrefix;
    static constexpr std::string_view StartPointTypeName = "spawn";
    static constexpr std::string_view RoamingOwnerName = MapPlayerSet::CreepsName;
    static constexpr std::string_view DefaultSideName = MapPlayerSet::PlayableFaction;
    static constexpr std::string_view PlacedNamePrefix = "Entity";
    static constexpr std::string_view LogChannel = "editor";
    // What FreeSlotInCell answers for a cell without a free slot.
    static constexpr CellSlot NoSlot = 255;

    MapEntityRegistry(SimulationWorld& world, const MapEntityRegistryConfig& config);
    ~MapEntityRegistry() override;

    // In the editor world: the map's players, the default owner (the first
    // player that owns the world and does not play) and the participant of
    // the world entity. ContentError naming the map when there is no such
    // player.
    void CreateParticipants(SimulationWorld& world, MtRandom& random) override;
    // In the editor world: player colours to the renderer, the indexes, and
    // the map's entities (without neighbour or player updates per entity),
    // then the neighbour types of every record.
    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override;
    void Tick(SimEntity& entity) override;

    // The records in the renderer's view drawn (Render) and their
    // decorations (RenderOverlay); the shared empty list outside the editor
    // world. The registry draws in world space and is never culled.
    void Update(WorldRenderer&, SimEntity&) override {}
    SharedRenderables Render(SimEntity& entity, WorldRenderer& renderer) override;
    SharedRenderables RenderOverlay(SimEntity& entity, WorldRenderer& renderer) override;
    SharedRenderables RenderDecorations(SimEntity& entity, WorldRenderer& renderer) {
        return RenderOverlay(entity, renderer);
    }
    bool Partitioned() const override { return false; }
    bool ScreenSpace() const override { return false; }

    // Add(NextFreeName(), definition, false).
    RecordPtr AddWithFreeName(EntityInitValues definition);
    // A record of the definition under the name, registered. An owner the
    // players do not know is replaced, in the definition too, by the
    // default owner. ContentError for a definition without an OwnerInit;
    // InvalidOperationError outside a loaded editor world.
    RecordPtr Add(std::string name, EntityInitValues definition, bool suppress);
    // Files the record in the list and both indexes; unless suppressed, the
    // neighbours are told and a start point syncs the players.
    // InvalidOperationError for a record already registered.
    void Register(RecordPtr record, bool suppress);
    // Takes the record out and hands it back (null, and nothing done, when
    // it is not in); tells the neighbours and syncs the players for a start
    // point.
    RecordPtr Unregister(EditorPlacedEntity& record);
    // Unregisters, re-places on the cell (a free slot of it for kinds that
    // take slots), refreshes and registers the record again.
    // InvalidOperationError for a record that is not registered.
    void MoveToCell(EditorPlacedEntity& record, PackedCell cell);

    // Whether entities of the kind stand on a slot of their cell: they have
    // footprint information and a mover that shares cells.
    static bool UsesCellSlots(const EntityDescriptor& descriptor);
    // The record's footprint cells, or the cell of its position for an
    // empty footprint.
    std::vector<PackedCell> FootprintCells(const EditorPlacedEntity& record) const;
    // Records with a footprint cell in the region (corners inclusive).
    RecordList QueryArea(PackedCell topLeft, PackedCell bottomRight) const;
    RecordList RecordsAtCell(PackedCell cell) const;
    RecordList RecordsInScreenRect(const IntRect& rect) const;
    RecordList RecordsInScreenArea(Int2Pair a, Int2Pair b) const;
    RecordList RecordsAtScreenPoint(Int2Pair point) const;
    // The first slot of the cell no record uses; the grid's default slot on
    // an empty cell; 255 when every slot is taken.
    CellSlot FreeSlotInCell(PackedCell cell) const;
    std::string NextFreeName() const;
    // The registry's own handle of a registered record; null for another.
    RecordPtr Shared(const EditorPlacedEntity& record) const;
    // Case-insensitive; null when no record has the name.
    EditorPlacedEntity* FindByName(std::string_view name) const;
    std::vector<TextEntry> SaveDefinitions() const;
    void UpdateNeighbours(const Footprint& footprint);
    NeighbourTypeMap NeighbourTypes(const Footprint& footprint) const;
    void SyncPlayableOwners();
    void FootprintColours(SimulationWorld& world, std::vector<std::pair<PackedCell, ArgbColor>>& colours) const;

    const std::vector<RecordPtr>& Records() const noexcept { return records_; }
    MapPlayerSet& Owners() noexcept { return owners_; }
    const MapPlayerSet& Owners() const noexcept { return owners_; }
    void SetOwners(MapPlayerSet owners) { owners_ = std::move(owners); }
    const std::optional<PlayerReference>& DefaultOwner() const noexcept { return defaultOwner_; }
    // Called once for each playable player SyncPlayableOwners removes. The
    // registry keeps one callback; the holder (any address, null for none)
    // tells its setter whether it is still the one it set.
    void SetOwnersChanged(std::function<void()> callback, const void* holder = nullptr);
    bool OwnersChangedHeldBy(const void* holder) const noexcept { return ownersChangedHolder_ == holder; }
    // Drops the callback when the holder set it; another's stays.
    void ReleaseOwnersChanged(const void* holder);
    const MapEntityRegistryConfig& Config() const noexcept { return *config_; }
    Int2Pair Origin() const noexcept { return {originX_, originY_}; }
    const Index* CellIndex() const noexcept { return cellIndex_.get(); }
    const Index* ScreenIndex() const noexcept { return screenIndex_.get(); }
    bool Active() const noexcept { return renderer_ != nullptr; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool InEditor() const noexcept;
    void RequireActive() const;
    IntRect CellRect(PackedCell topLeft, PackedCell bottomRight) const;
    // The footprint's cells, then their neighbours (diagonals included).
    std::vector<PackedCell> CellsAround(const Footprint& footprint) const;
    bool HasCellInRegion(const EditorPlacedEntity& record, PackedCell topLeft, PackedCell bottomRight) const;
    void LoadMapEntities();
    bool IsStartPoint(const EditorPlacedEntity& record) const;
    RecordList Collect(const Index& index, const IntRect& box) const;
    SharedRenderables Draw(WorldRenderer& renderer, bool decorations) const;

    SimulationWorld* world_;
    const MapEntityRegistryConfig* config_;
    std::vector<RecordPtr> records_;
    std::unique_ptr<Index> cellIndex_;
    std::unique_ptr<Index> screenIndex_;
    WorldRenderer* renderer_ = nullptr;
    MapPlayerSet owners_;
    std::optional<PlayerReference> defaultOwner_;
    std::function<void()> ownersChanged_ = [] {};
    const void* ownersChangedHolder_ = nullptr;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
};

} // namespace Veltor::Common
