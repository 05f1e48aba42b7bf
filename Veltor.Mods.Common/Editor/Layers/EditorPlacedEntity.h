#pragma once

// One entity placed on the map being edited. The map editor builds no
// simulated entity: it keeps the entity's name, owner and definition (the
// type and its inits, exactly what the map saves) and derives from them what
// it shows and edits: the world position, the cells covered (the
// footprint), a preview of the kind with its screen bounds, the colour of
// per-cell colour maps, the editor-side objects of the kind's configurations
// and a selection frame.
//
// This is the concrete record behind the PlacedEntityRecord interface that
// rules with editor-side state see (they need only its centre); the name
// PlacedEntityRecord belongs to that interface.
//
// The definition's inits the editor reads: OwnerInit (the owner's name),
// FactionInit (the side), LocationInit (the cell, required), SlotInit,
// CenterPositionInit (an explicit position), HealthInit (the percentage)
// and NeighbourTypesInit (kept up to date by the MapEntityRegistry).
//
// Two records are equal when their names are, ignoring ASCII case; lists
// and indexes of records compare them by identity.
//
// Game thread only.

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedEntityRecord.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class GridMap;
class SimulationWorld;
class TextNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class DisplayNameSource;
class EditorOptionSource;
class EntityPreviewValues;
class OwnerIndexedSetting;
class PlacedPreviewItem;

class EditorPlacedEntity final : public PlacedEntityRecord {
public:
    using FootprintMap = OrderedMap<PackedCell, CellSlot>;

    // The slot that stands for the cell's centre when a definition names none.
    static constexpr CellSlot AnySlot = 254;
    // The highlight copies of a selected record's renderables: this tint,
    // replacing their colour, at half alpha.
    static constexpr Float3Vector HighlightTint{1.0f, 1.0f, 1.0f};
    static constexpr int32_t HighlightTintFlag = 2;
    static constexpr float HighlightAlpha = 0.5f;
    // The depth the selection frame is drawn at.
    static constexpr int32_t SelectionFrameZ = 8192;

    // Builds every derived value. The definition gains a FactionInit of the
    // owner's side and an OwnerInit of the owner's name where it has none.
    // ContentError naming the record and the type when the rules have no
    // such kind, naming the record when the definition has no LocationInit;
    // NullReferenceError for a world without a map or rules.
    EditorPlacedEntity(WorldRenderer& renderer, std::string name, EntityInitValues definition, PlayerReference owner);
    ~EditorPlacedEntity() override;
    EditorPlacedEntity(const EditorPlacedEntity&) = delete;
    EditorPlacedEntity& operator=(const EditorPlacedEntity&) = delete;

    // The display name the editor shows for a kind: the first of its
    // display names that is on with no state flags set, ordinary names
    // before fallback ones; null for none.
    static const DisplayNameSource* ShownNameSource(const EntityDescriptor& descriptor);

    // A new record (not registered anywhere) of a copy of the definition,
    // with the same owner and renderer.
    std::shared_ptr<EditorPlacedEntity> CloneAs(std::string name) const;
    EntityInitValues CopyDefinition() const;

    // Position, footprint and bounds again (after a move); the preview stays.
    void Refresh();
    // Position, preview and bounds again; with a cell, only when the
    // footprint holds it.
    void UpdatePreview(std::optional<PackedCell> cell = std::nullopt);
    void OnTerrainCellChanged(PackedCell cell);
    // Filed in the registry: the kind's editor-side objects are made and
    // the height and ramp changes of the map followed. Unfiled: the objects
    // are handed back and the changes no longer followed. Each runs once
    // per filing; a repeat does nothing.
    void OnAdded();
    void OnRemoved();
    bool IsAdded() const noexcept { return added_; }

    void Tick();
    // The preview's renderables at the position; when selected, then a
    // highlighted copy of each tintable one that is not a decoration.
    RenderableList Render() const;
    // The selection frame when selected, else nothing.
    RenderableList Decorations() const;
    // The hover text: display name, owner, side, name and kind.
    std::string Describe() const;
    // The definition as map text, less a side equal to the owner's and a
    // health percentage of 100.
    TextNode SaveDefinition() const;

    // Init edits; each rebuilds the preview. ReplaceValue drops the unnamed
    // init of the kind and recomputes the colour; the keyed forms work on
    // the init of the kind filed under the instance name.
    void AddValue(std::shared_ptr<EntityInit> value);
    // Any other edit of the definition (an editor option's setter), then
    // the preview and the colour again.
    void EditDefinition(const std::function<void(EntityInitValues& definition)>& edit);
    template <class T>
    void ReplaceValue(std::shared_ptr<T> value) {
        RemoveFirst(definition_.GetAll<T>(), std::string_view());
        AddValue(std::move(value));
        ComputeColour();
    }
    template <class T>
    void ReplaceKeyedValue(std::shared_ptr<T> value, std::string_view key) {
        RemoveFirst(definition_.GetAll<T>(), key);
        AddValue(std::move(value));
    }
    template <class T>
    void RemoveValue() {
        RemoveFirst(definition_.GetAll<T>(), std::string_view());
        UpdatePreview();
    }
    template <class T>
    void RemoveKeyedValue(std::string_view key) {
        RemoveFirst(definition_.GetAll<T>(), key);
        UpdatePreview();
    }
    template <class T>
    int32_t RemoveValues() {
        const int32_t removed = definition_.RemoveAll<T>();
        UpdatePreview();
        return removed;
    }
    template <class T>
    T* GetOrDefault() const {
        return definition_.GetOrDefault<T>();
    }

    void ComputeColour();

    Int3Position CenterPosition() const override { return position_; }

    const std::string& TypeName() const noexcept { return definition_.TypeName; }
    const std::string& Name() const noexcept { return name_; }
    const EntityDescriptor& Descriptor() const noexcept { return *descriptor_; }
    const EntityInitValues& Definition() const noexcept { return definition_; }
    const std::string& DisplayNameKey() const noexcept { return displayNameKey_; }
    const PlayerReference& Owner() const noexcept { return owner_; }
    void SetOwner(PlayerReference owner) { owner_ = std::move(owner); }
    const FootprintMap& Footprint() const noexcept { return footprint_; }
    void SetFootprint(FootprintMap footprint) { footprint_ = std::move(footprint); }
    Int3Position Position() const noexcept { return position_; }
    void SetPosition(Int3Position position) noexcept { position_ = position; }
    IntRect Bounds() const noexcept { return bounds_; }
    void SetBounds(IntRect bounds) noexcept { bounds_ = bounds; }
    bool Selected() const noexcept { return selected_; }
    void SetSelected(bool selected) noexcept { selected_ = selected; }
    ArgbColor Colour() const noexcept { return colour_; }
    void SetColour(ArgbColor colour) noexcept { colour_ = colour; }
    PackedCell Cell() const noexcept { return cell_; }
    void SetCell(PackedCell cell) noexcept { cell_ = cell; }
    const std::vector<std::shared_ptr<PlacedPreviewItem>>& PreviewItems() const noexcept { return previewItems_; }
    const RenderablePtr& SelectionFrame() const noexcept { return selectionFrame_; }
    const OrderedMap<const EditorOptionSource*, std::any>& Options() const noexcept { return options_; }
    WorldRenderer& Renderer() const noexcept { return *renderer_; }

    // Equal names, ignoring ASCII case.
    bool operator==(const EditorPlacedEntity& other) const noexcept;
    // Alike for equal records; 0 for no name.
    std::size_t Hash() const noexcept;
    // The kind, a separator and the name.
    std::string ToString() const;

private:
    template <class T>
    void RemoveFirst(const std::vector<T*>& found, std::string_view key) {
        for (T* init : found)
            if (init->InstanceName == key) {
                definition_.Values().Remove(*init);
                return;
            }
    }

    SimulationWorld& World() const;
    GridMap& Map() const;
    // The position the definition gives: its CenterPositionInit, else the
    // centre of its cell's slot plus the footprint's centre offset.
    Int3Position ComputePosition() const;
    void ComputeFootprint();
    void ComputeBounds();
    void RebuildPreviewItems();
    void Unsubscribe() noexcept;

    WorldRenderer* renderer_;
    std::string name_;
    EntityInitValues definition_;
    PlayerReference owner_;
    const EntityDescriptor* descriptor_ = nullptr;
    const DisplayNameSource* nameConfig_ = nullptr;
    const OwnerIndexedSetting* colourConfig_ = nullptr;
    std::string displayNameKey_;
    FootprintMap footprint_;
    // The values the preview items were made from; they outlive the items.
    std::unique_ptr<EntityPreviewValues> previewValues_;
    std::vector<std::shared_ptr<PlacedPreviewItem>> previewItems_;
    RenderablePtr selectionFrame_;
    OrderedMap<const EditorOptionSource*, std::any> options_;
    Int3Position position_;
    IntRect bounds_;
    ArgbColor colour_;
    PackedCell cell_;
    bool selected_ = false;
    bool added_ = false;
    std::optional<EventHandlerId> heightHandler_;
    std::optional<EventHandlerId> rampHandler_;
};

} // namespace Veltor::Common
