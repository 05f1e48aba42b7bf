/*
 * Keeps what the map editor shows of one placed entity in step with its definition, the only part
 * that is saved. The constructor completes the definition, finds the kind's descriptor and derives
 * footprint, position, preview, bounds, name and colour from the two. Later edits change the
 * definition and then rederive some of these: UpdatePreview leaves the footprint alone, Refresh
 * leaves the preview items alone. Between OnAdded and OnRemoved the record also follows the map's
 * height and ramp changes, which lead back to UpdatePreview for covered cells.
 */
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DisplayNameSource.h"
#include "Veltor.Mods.Common/Editor/Layers/OwnerIndexedSetting.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedPreviewSource.h"
#include "Veltor.Mods.Common/Editor/Layers/SpritePreviewItem.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionSource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The kind is looked up in lower case, so "TREE" in a definition finds "tree"; the error message
// keeps the spelling of the definition.
const EntityDescriptor& DescriptorOf(const WorldRenderer& renderer, const std::string& recordName,
                                     const std::string& typeName) {
    const GridMap* map = renderer.World().Map();
    if (map == nullptr || map->Rules() == nullptr || map->Rules()->EntityDescriptors() == nullptr)
        throw NullReferenceError("The map editor's world has no rules to find placed entity kinds in.");
    const EntityDescriptor* descriptor = map->Rules()->EntityDescriptors()->TryGetValue(AsciiLowerCase(typeName));
    if (descriptor == nullptr)
        throw ContentError(fmt::format("The placed entity '{}' is of the kind '{}', which the rules do not define.",
                                       recordName, typeName));
    return *descriptor;
}

// A source that is not a conditional configuration counts as on.
bool OnWithoutFlags(const DisplayNameSource& source) {
    const auto* conditional = dynamic_cast<const ConditionalComponentConfig*>(&source);
    return conditional == nullptr || conditional->EnabledWithNoFlags();
}

template <class T>
T* FirstConfig(const EntityDescriptor& descriptor) {
    const std::vector<T*> all = descriptor.Configs().All<T>();
    return all.empty() ? nullptr : all.front();
}

bool IsDecoration(const Renderable& renderable) { return dynamic_cast<const OverlayDrawItem*>(&renderable) != nullptr; }

} // namespace

const DisplayNameSource* EditorPlacedEntity::ShownNameSource(const EntityDescriptor& descriptor) {
    const std::vector<DisplayNameSource*> all = descriptor.Configs().All<DisplayNameSource>();
    // Two passes over the same list, ordinary names first: a fallback name listed before an
    // ordinary one still loses to it, and list order decides only within a pass.
    for (bool fallback : {false, true})
        for (const DisplayNameSource* source : all)
            if (source->IsFallbackName() == fallback && OnWithoutFlags(*source)) return source;
    return nullptr;
}

EditorPlacedEntity::EditorPlacedEntity(WorldRenderer& renderer, std::string name, EntityInitValues definition,
                                       PlayerReference owner)
    : renderer_(&renderer), name_(std::move(name)), definition_(std::move(definition)), owner_(std::move(owner)) {
    // Inits are added only where missing, so a side or owner already in the definition stands even
    // if it differs from the owner reference. A side added here equals the owner's, so
    // SaveDefinition leaves it out again.
    if (definition_.GetOrDefault<FactionInit>() == nullptr)
        definition_.Add(std::make_shared<FactionInit>(owner_.Faction.value_or("")));
    if (definition_.GetOrDefault<OwnerInit>() == nullptr)
        definition_.Add(std::make_shared<OwnerInit>(owner_.Name.value_or("")));
    // Must come before the derivations below, which read descriptor_. The colour comes last
    // because it needs colourConfig_.
    descriptor_ = &DescriptorOf(renderer, name_, definition_.TypeName);
    ComputeFootprint();
    UpdatePreview();
    nameConfig_ = ShownNameSource(*descriptor_);
    displayNameKey_ = nameConfig_ != nullptr ? nameConfig_->DisplayNameKey() : descriptor_->Name();
    colourConfig_ = FirstConfig<OwnerIndexedSetting>(*descriptor_);
    ComputeColour();
}

// The map's handlers capture this record's address, so they must be gone before it is. Editor
// options are handed back by OnRemoved, not here.
EditorPlacedEntity::~EditorPlacedEntity() { Unsubscribe(); }

SimulationWorld& EditorPlacedEntity::World() const { return renderer_->World(); }

GridMap& EditorPlacedEntity::Map() const {
    GridMap* map = World().Map();
    if (map == nullptr) throw NullReferenceError("The map editor's world has no map.");
    return *map;
}

// The copied definition already carries its side and owner inits, so the constructor adds none.
// The new record starts unselected and unfiled, with a preview of its own.
std::shared_ptr<EditorPlacedEntity> EditorPlacedEntity::CloneAs(std::string name) const {
    return std::make_shared<EditorPlacedEntity>(*renderer_, std::move(name), CopyDefinition(), owner_);
}

EntityInitValues EditorPlacedEntity::CopyDefinition() const { return definition_.Clone(); }

void EditorPlacedEntity::ComputeFootprint() {
    const LocationInit* location = definition_.GetOrDefault<LocationInit>();
    if (location == nullptr)
        throw ContentError(fmt::format("The placed entity '{}' names no cell to stand on.", name_));
    cell_ = location->Value();
    const SlotInit* slotInit = definition_.GetOrDefault<SlotInit>();
    const CellSlot slot = slotInit != nullptr ? slotInit->Slot() : AnySlot;

    FootprintMap footprint;
    // The kind may report a cell more than once; the first slot reported for it is kept.
    if (const SpaceOccupancyInfo* occupancy = FirstConfig<SpaceOccupancyInfo>(*descriptor_))
        for (const auto& [cell, cellSlot] : occupancy->OccupiedCellsAt(cell_, slot))
            if (!footprint.Contains(cell)) footprint.Add(cell, cellSlot);
    // A kind that occupies nothing still covers its own cell, at slot 0. The footprint is
    // therefore never empty here, and a terrain change under the entity still reaches its preview.
    if (footprint.Empty()) footprint.Add(cell_, CellSlot{0});
    footprint_ = std::move(footprint);
}

// An explicit CenterPositionInit wins outright: cell, slot and footprint offset are then ignored,
// so changing only the LocationInit does not move such an entity's position, though its footprint
// follows the new cell.
Int3Position EditorPlacedEntity::ComputePosition() const {
    if (const CenterPositionInit* position = definition_.GetOrDefault<CenterPositionInit>()) return position->Value();
    const LocationInit* location = definition_.GetOrDefault<LocationInit>();
    if (location == nullptr)
        throw ContentError(fmt::format("The placed entity '{}' names no cell to stand on.", name_));
    const SlotInit* slotInit = definition_.GetOrDefault<SlotInit>();
    const CellSlot slot = slotInit != nullptr ? slotInit->Slot() : AnySlot;
    Int3Offset offset;
    if (const FootprintComponentConfig* shape = FirstConfig<FootprintComponentConfig>(*descriptor_))
        offset = FootprintCentreOffset(*shape, World());
    return Map().SlotCentre(location->Value(), slot) + offset;
}

void EditorPlacedEntity::RebuildPreviewItems() {
    // Values and items are built in locals first, so if a source throws, the record keeps its old
    // items together with the values they were made from.
    auto values = std::make_unique<EntityPreviewValues>(*descriptor_, *renderer_, definition_.Values());
    std::vector<std::shared_ptr<PlacedPreviewItem>> items = SpritePreviewItem::ItemsOf(*values);
    for (const PlacedPreviewSource* source : descriptor_->Configs().All<PlacedPreviewSource>())
        for (std::shared_ptr<PlacedPreviewItem>& item : source->CreatePlacedPreview(*values))
            if (item != nullptr) items.push_back(std::move(item));
    // The old items may still refer to the old values: they go first.
    previewItems_ = std::move(items);
    previewValues_ = std::move(values);
}

void EditorPlacedEntity::ComputeBounds() {
    // Starts from no rectangle rather than an empty one, so that the first rectangle is taken as
    // it is and not joined with a placeholder. Items without any screen rectangle leave the bounds
    // at IntRect::Empty.
    std::optional<IntRect> bounds;
    for (const std::shared_ptr<PlacedPreviewItem>& item : previewItems_)
        for (const IntRect& rect : item->ScreenBounds(*renderer_, position_))
            bounds = bounds ? IntRect::Union(*bounds, rect) : rect;
    bounds_ = bounds.value_or(IntRect::Empty);
    // The frame holds its own position and bounds, so it is made anew whenever they are computed.
    // Its Z is the fixed SelectionFrameZ, whatever the entity's height.
    selectionFrame_ = std::make_shared<const BoxBracketsItem>(Int3Position(position_.X, position_.Y, SelectionFrameZ),
                                                              bounds_, ArgbColor(0xFFFFFFFFu));
}

// The bounds come last because they are taken at position_. Values put in through SetPosition,
// SetFootprint, SetCell or SetBounds are overwritten here from the definition.
void EditorPlacedEntity::Refresh() {
    position_ = ComputePosition();
    ComputeFootprint();
    ComputeBounds();
}

void EditorPlacedEntity::UpdatePreview(std::optional<PackedCell> cell) {
    // The test uses the footprint as last computed or set; after a change of the LocationInit,
    // Refresh has to run before terrain changes at the new cell are recognised.
    if (cell && !footprint_.Contains(*cell)) return;
    position_ = ComputePosition();
    RebuildPreviewItems();
    ComputeBounds();
}

void EditorPlacedEntity::OnTerrainCellChanged(PackedCell cell) { UpdatePreview(cell); }

void EditorPlacedEntity::OnAdded() {
    if (added_) return;
    SimulationWorld& world = World();
    for (const EditorOptionSource* source : descriptor_->Configs().All<EditorOptionSource>())
        options_.Set(source, source->CreateEditorOption(*this, world));
    GridMap& map = Map();
    // Both subscriptions are kept by id, since Unsubscribe needs the ids to remove them.
    heightHandler_ = map.Heights().AddCellChanged([this](PackedCell cell) { OnTerrainCellChanged(cell); });
    rampHandler_ = map.Ramps().AddCellChanged([this](PackedCell cell) { OnTerrainCellChanged(cell); });
    added_ = true;
}

void EditorPlacedEntity::OnRemoved() {
    if (!added_) return;
    // Cleared before the options are released, so a nested OnRemoved call returns at once.
    added_ = false;
    Unsubscribe();
    SimulationWorld& world = World();
    // The options are moved out first: a source that looks at Options() while releasing its object
    // finds the list empty, and the loop runs over a list no callback can change through this
    // record.
    OrderedMap<const EditorOptionSource*, std::any> options = std::move(options_);
    options_.Clear();
    for (const auto& [source, option] : options) source->ReleaseEditorOption(*this, world, option);
}

void EditorPlacedEntity::Unsubscribe() noexcept {
    // A world that went first took its map, and the map its handlers, along
    // (the registry's records go with the world's own entity).
    GridMap* map = nullptr;
    if (heightHandler_ || rampHandler_) {
        // The destructor calls this and the function is noexcept, so an error for a world already
        // gone must be caught here or it would end the program. A record without handlers never
        // asks for the world.
        try {
            map = renderer_->World().Map();
        } catch (const NullReferenceError&) {
            map = nullptr;
        }
    }
    if (map != nullptr) {
        if (heightHandler_) map->Heights().RemoveCellChanged(*heightHandler_);
        if (rampHandler_) map->Ramps().RemoveCellChanged(*rampHandler_);
    }
    // Reset even when no map was found, which makes a second call do nothing.
    heightHandler_.reset();
    rampHandler_.reset();
}

void EditorPlacedEntity::Tick() {
    for (const std::shared_ptr<PlacedPreviewItem>& item : previewItems_) item->Tick();
}

RenderableList EditorPlacedEntity::Render() const {
    RenderableList renderables;
    for (const std::shared_ptr<PlacedPreviewItem>& item : previewItems_) {
        RenderableList part = item->Render(*renderer_, position_);
        renderables.insert(renderables.end(), part.begin(), part.end());
    }
    if (!selected_) return renderables;
    // The count is fixed before copies are appended; otherwise the loop would go on to highlight
    // its own copies. Three renderables, one of them a decoration and the others tintable, give
    // five.
    const std::size_t drawn = renderables.size();
    for (std::size_t i = 0; i < drawn; ++i) {
        // Taken anew on each turn and not used after push_back, which may move the vector's
        // storage.
        const RenderablePtr& renderable = renderables[i];
        if (renderable == nullptr || IsDecoration(*renderable)) continue;
        const auto* tintable = dynamic_cast<const TintableRenderable*>(renderable.get());
        if (tintable == nullptr) continue;
        // The flag is added to those already set: flags of 1 become 1 | 2 = 3.
        RenderablePtr tinted = tintable->WithTint(HighlightTint, tintable->TintFlags() | HighlightTintFlag);
        const auto* tintedTintable = dynamic_cast<const TintableRenderable*>(tinted.get());
        // A tinted copy that is no longer tintable goes in without the half alpha.
        renderables.push_back(tintedTintable != nullptr ? tintedTintable->WithAlpha(HighlightAlpha) : tinted);
    }
    return renderables;
}

RenderableList EditorPlacedEntity::Decorations() const {
    if (!selected_ || selectionFrame_ == nullptr) return {};
    return {selectionFrame_};
}

std::string EditorPlacedEntity::Describe() const {
    const std::string display =
        nameConfig_ != nullptr ? LocalizeText(nameConfig_->DisplayNameKey()) : "<" + descriptor_->Name() + ">";
    return fmt::format("{}\nOwner: {}\nSide: {}\nName: {}\nKind: {}", display, owner_.Name.value_or(""),
                       owner_.Faction.value_or(""), name_, descriptor_->Name());
}

TextNode EditorPlacedEntity::SaveDefinition() const {
    const std::string side = owner_.Faction.value_or("");
    // True keeps an init. With an owner's side of "red", a FactionInit of "red" is dropped and
    // "blue" kept; a health of 100 is dropped and 99 kept. Inits of other types are all written.
    return definition_.Save([&side](const EntityInit& init) {
        if (const auto* faction = dynamic_cast<const FactionInit*>(&init)) return faction->Value() != side;
        if (const auto* health = dynamic_cast<const HealthInit*>(&init)) return health->Percent() != 100;
        return true;
    });
}

// Rebuilds the preview but not the colour or the footprint; ReplaceValue recomputes the colour
// itself.
void EditorPlacedEntity::AddValue(std::shared_ptr<EntityInit> value) {
    definition_.Add(std::move(value));
    UpdatePreview();
}

// The callback works on the live definition, not a copy. An edit that moves the entity also needs
// Refresh, as the footprint is not recomputed here.
void EditorPlacedEntity::EditDefinition(const std::function<void(EntityInitValues& definition)>& edit) {
    edit(definition_);
    UpdatePreview();
    ComputeColour();
}

// A kind's own setting takes precedence over the owner's colour. SetOwner does not call this, so
// colour_ keeps its value until the next call.
void EditorPlacedEntity::ComputeColour() {
    colour_ = colourConfig_ != nullptr ? colourConfig_->Get(World()) : owner_.Colour.value_or(ArgbColor());
}

bool EditorPlacedEntity::operator==(const EditorPlacedEntity& other) const noexcept {
    return this == &other || AsciiEqualsIgnoringCase(name_, other.name_);
}

std::size_t EditorPlacedEntity::Hash() const noexcept {
    if (name_.empty()) return 0;
    // Lower-cased to agree with operator==: "Tree1" and "tree1" are equal and must hash alike.
    return std::hash<std::string>{}(AsciiLowerCase(name_));
}

std::string EditorPlacedEntity::ToString() const { return fmt::format("{} {}", descriptor_->Name(), name_); }

} // namespace Veltor::Common
