/*
 * Keeps one record per map cell of the resource shown there and mirrors each record into a sprite
 * layer and, where a shadow was found, a shadow layer. The field's change handler only queues a
 * cell through MarkCellDirty. TickRender later reads the field again, replaces the record and
 * writes the layers through UpdateRenderedSprite and UpdateSpriteLayers. WorldLoaded must have run
 * first, since it fills the variant table and makes the layers; until then reports just collect.
 * The names and minimap colours given out come from the records, not the field, so they agree with
 * what is drawn.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRenderer.h"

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
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Called from the constructor's initialiser list, so a world without a map throws before the cell
// grid is built from that map.
GridMap& ResourceFieldRendererRequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("A resource renderer needs a world with a map.");
    return *world.Map();
}

// The draw items take the palette as an optional value, so it is copied out of the shared pointer,
// and a null pointer becomes no palette instead of being dereferenced.
std::optional<PaletteReference> PaletteValue(const std::shared_ptr<PaletteReference>& palette) {
    return palette != nullptr ? std::optional<PaletteReference>(*palette) : std::nullopt;
}

} // namespace

// The initialisers depend on the order the members are declared in: map_ before renderedCells_,
// which is built from it, and that before dirtyFlags_, which takes its size from the grid's cell
// count. Moving one of these declarations breaks the constructor.
ResourceFieldRenderer::ResourceFieldRenderer(const ResourceFieldRendererConfig& config, SimulationWorld& world,
                                             ResourceField& field, const SequenceCache* sequences)
    : config_(&config), world_(&world), map_(&ResourceFieldRendererRequireMap(world)), field_(&field),
      sequences_(sequences), renderedCells_(*map_),
      dirtyFlags_(static_cast<std::size_t>(renderedCells_.CellCount()), 0) {
    // The field and the renderer are both parts of the world entity, gone in
    // an order of their own: the handler checks that the renderer still is.
    std::weak_ptr<char> alive = alive_;
    cellChangedId_ = field.AddCellChanged([this, alive](PackedCell cell, const std::string& kindName) {
        if (!alive.expired()) MarkCellDirty(cell, kindName);
    });
}

// Defined here because the header only forward declares CellSpriteLayer, and destroying the two
// unique_ptr members needs the complete type. It does not unsubscribe from the field, which
// OnDisposing does; if that never ran, the handler finds alive_ expired and does nothing.
ResourceFieldRenderer::~ResourceFieldRenderer() = default;

// An empty kind name passes the filter, so a report that names no kind still has its cell looked
// at again. Named kinds outside the configuration are left to other renderers.
void ResourceFieldRenderer::MarkCellDirty(PackedCell cell, const std::string& kindName) {
    if (!kindName.empty() && !config_->VisualKinds.Contains(kindName)) return;
    if (!renderedCells_.Contains(cell)) return;
    uint8_t& flag = dirtyFlags_[static_cast<std::size_t>(renderedCells_.IndexOf(cell))];
    // A cell reported three times before it is handled is listed once, at the place of its first
    // report. Nothing is lost, as TickRender reads the cell's content when it handles it rather
    // than when it was reported.
    if (flag != 0) return;
    flag = 1;
    dirtyCells_.push_back(cell);
}

void ResourceFieldRenderer::WorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer) {
    if (disposed_) throw ObjectDisposedError("ResourceFieldRenderer");
    // The sprite layer doubles as the mark that loading is done; TickRender and Render test it
    // too. It is set only after the checks below, so a call that throws in them leaves the
    // renderer unloaded.
    if (spriteLayer_ != nullptr)
        throw InvalidOperationError("The resource renderer has been told of the loaded world already.");
    if (sequences_ == nullptr)
        throw InvalidOperationError("The resource renderer cannot draw in a world without sprite sequences.");

    // Everything is looked up and checked before a layer is made, so a bad
    // kind leaves none behind.
    OrderedMap<std::string, VariantSet> variants;
    // Frame 0 of the first kind's first variant sets the blend mode for the whole renderer: frames
    // of later kinds are compared with it too, not just with each other.
    const SpriteFrame* first = nullptr;
    std::shared_ptr<const SpriteFrame> shadow;
    for (const auto& [kindName, visual] : config_->VisualKinds) {
        if (visual.Variants.empty())
            throw ContentError(fmt::format("The resource kind '{}' is drawn without variants.", kindName));
        VariantSet set;
        for (const std::string& name : visual.Variants) {
            std::shared_ptr<SpriteSequenceBase> sequence = sequences_->GetSequence(visual.Image, name);
            if (sequence == nullptr || sequence->Length() < 1)
                throw ContentError(
                    fmt::format("The variant '{}' of the resource kind '{}' has no frames.", name, kindName));
            set.Set(name, std::move(sequence));
        }
        if (first == nullptr) first = &set.At(0).second->SpriteForFrame(0);
        // Only frame 0 of each variant is asked for a shadow, and the search ends with the first
        // one found in any kind. If none has one, no shadow layer is made and UpdateSpriteLayers
        // skips shadows altogether.
        if (shadow == nullptr)
            for (const auto& [name, sequence] : set)
                if ((shadow = sequence->GetShadow(0, TurnAngle::Zero)) != nullptr) break;
        const uint8_t blendMode = first->BlendMode();
        for (const auto& [name, sequence] : set)
            for (int32_t f = 0; f < sequence->Length(); ++f)
                if (sequence->SpriteForFrame(f).BlendMode() != blendMode)
                    throw ContentError(fmt::format("The frames of the resource kind '{}' do not all have the blend "
                                                   "mode {} that every drawn resource must share.",
                                                   kindName, blendMode));
        variants.Set(kindName, std::move(set));
    }
    // Reached only when the configuration lists no kinds, since a kind without variants has thrown
    // in the loop.
    if (first == nullptr) throw InvalidOperationError("The resource renderer draws no kind.");

    const bool restrict = world.Kind() != WorldKind::MapEditing;
    // The table and the world renderer must be stored before the cells are filled in below:
    // CreateRenderedCell reads the first through ChooseVariant and the second for the palette.
    variantTable_ = std::move(variants);
    worldRenderer_ = &worldRenderer;
    spriteLayer_ = std::make_unique<CellSpriteLayer>(world, worldRenderer, CellLayerFallbackSprite(*first),
                                                     first->BlendMode(), restrict);
    if (shadow != nullptr)
        shadowLayer_ = std::make_unique<CellSpriteLayer>(world, worldRenderer, CellLayerFallbackSprite(*shadow),
                                                         shadow->BlendMode(), restrict);

    // Cells reported between construction and this call are still queued, because TickRender
    // returns early without a layer. They are drawn here and gone over once more by a later
    // TickRender, which keeps the variant chosen here if the kind is still the same.
    for (PackedCell cell : map_->AllCells()) {
        if (!renderedCells_.Contains(cell)) continue;
        const ResourceCellContent content = field_->GetResource(cell);
        RenderedResourceCell rendered = CreateRenderedCell(content.KindName, content.Density, cell);
        if (!rendered.HasKind()) continue;
        renderedCells_.Set(cell, rendered);
        UpdateRenderedSprite(cell, rendered);
    }
}

// Gives the empty value for no kind, no density, a kind that is not configured or one without a
// variant, so callers need only test the result. Each call picks a variant anew, so a cell that
// keeps its kind must not come through here. Visual points into the configuration, which therefore
// has to outlive the record.
RenderedResourceCell ResourceFieldRenderer::CreateRenderedCell(std::string_view kindName, int32_t density,
                                                               PackedCell cell) {
    if (kindName.empty() || density <= 0) return {};
    const ResourceKindVisual* visual = config_->VisualKinds.Find(std::string(kindName));
    if (visual == nullptr) return {};
    std::shared_ptr<SpriteSequenceBase> sequence = ChooseVariant(kindName, cell);
    if (sequence == nullptr) return {};
    return {std::string(kindName), density, visual, std::move(sequence),
            CellLayerPalette(*worldRenderer_, visual->Palette)};
}

// This version ignores the cell; an override may use it to choose by place. Null, for a kind
// missing from the table, makes CreateRenderedCell return the empty value.
std::shared_ptr<SpriteSequenceBase> ResourceFieldRenderer::ChooseVariant(std::string_view kindName, PackedCell) {
    const VariantSet* set = variantTable_.Find(std::string(kindName));
    if (set == nullptr || set->Empty()) return nullptr;
    return RandomElement(*set, world_->LocalRandom()).second;
}

void ResourceFieldRenderer::TickRender() {
    if (spriteLayer_ == nullptr || disposed_ || dirtyCells_.empty()) return;
    // The list is not changed while it is walked: the handled cells are
    // queued and taken out afterwards, in one pass that keeps the order of
    // the others.
    for (PackedCell cell : dirtyCells_) {
        // A hidden cell keeps both its place in the list and its flag, so further reports do not
        // list it twice and it is tried again on each render tick until it is seen.
        if (!field_->IsCellVisible(cell)) continue;
        const ResourceCellContent content = field_->GetResource(cell);
        RenderedResourceCell rendered;
        // Without density the record stays empty, which makes UpdateRenderedSprite clear the cell
        // in both layers.
        if (content.Density > 0) {
            const RenderedResourceCell& current = renderedCells_[cell];
            // The same kind keeps its sequence and palette and changes only the density. Picking
            // again would make the cell jump to another variant with each change of amount. The
            // copy is taken before Set below replaces the entry that current refers to.
            if (current.HasKind() && current.KindName == content.KindName)
                rendered = RenderedResourceCell(current, content.Density);
            else
                rendered = CreateRenderedCell(content.KindName, content.Density, cell);
        }
        renderedCells_.Set(cell, rendered);
        UpdateRenderedSprite(cell, rendered);
        cleanQueue_.push_back(cell);
    }
    if (cleanQueue_.empty()) return;
    // The flags are cleared first because the erase below uses them to tell handled cells from
    // waiting ones. With A, B and C listed and B hidden, A and C drop to 0, B stays at 1, and the
    // list becomes just B.
    for (PackedCell cell : cleanQueue_) dirtyFlags_[static_cast<std::size_t>(renderedCells_.IndexOf(cell))] = 0;
    cleanQueue_.clear();
    std::erase_if(dirtyCells_, [this](PackedCell cell) {
        return dirtyFlags_[static_cast<std::size_t>(renderedCells_.IndexOf(cell))] == 0;
    });
}

void ResourceFieldRenderer::UpdateRenderedSprite(PackedCell cell, const RenderedResourceCell& rendered) {
    if (rendered.Density <= 0 || rendered.Sequence == nullptr) {
        UpdateSpriteLayers(cell, nullptr, 0, nullptr);
        return;
    }
    // Integer division rounds down, so the last frame is kept for a full cell. With 12 frames
    // (last 11) and a limit of 12, density 1 gives 11 * 1 / 12 = 0, density 6 gives 5 and density
    // 12 gives 11. The product is taken in 64 bits so that it cannot overflow.
    const int32_t last = rendered.Sequence->Length() - 1;
    const int32_t limit = field_->GetDensityLimit(rendered.KindName);
    // A full cell shows the last frame. Decided: a kind the field gives no
    // limit shows it too, and a density above the limit is held there.
    const int32_t frame =
        limit < 1 ? last : static_cast<int32_t>(std::clamp<int64_t>(int64_t{last} * rendered.Density / limit, 0, last));
    UpdateSpriteLayers(cell, rendered.Sequence.get(), frame, rendered.Palette);
}

// A null sequence means clear the cell; frame and palette are then ignored. Both layers are
// handled in the same call so that a shadow does not outlast its sprite.
void ResourceFieldRenderer::UpdateSpriteLayers(PackedCell cell, const SpriteSequenceBase* sequence, int32_t frame,
                                               const std::shared_ptr<PaletteReference>& palette) {
    if (sequence != nullptr) {
        if (shadowLayer_ != nullptr) {
            // Looked up for the frame being shown, as the shadow may differ from frame to frame,
            // and passed on as null where this frame has none. The local pointer holds the shadow
            // until the layer has taken it.
            std::shared_ptr<const SpriteFrame> shadow = sequence->GetShadow(frame, TurnAngle::Zero);
            shadowLayer_->UpdateSprite(cell, shadow.get(), palette, sequence->IgnoresWorldTint(), 1.0f, 1.0f);
        }
        spriteLayer_->Update(cell, *sequence, palette, frame);
        return;
    }
    if (shadowLayer_ != nullptr) shadowLayer_->Clear(cell);
    spriteLayer_->Clear(cell);
}

void ResourceFieldRenderer::Render(WorldRenderer& worldRenderer) {
    // Disposing leaves the layer pointers set, so testing them for null is not enough once
    // OnDisposing has run.
    if (spriteLayer_ == nullptr || disposed_) return;
    if (shadowLayer_ != nullptr) shadowLayer_->Draw(worldRenderer.Viewport());
    spriteLayer_->Draw(worldRenderer.Viewport());
}

// Also works when WorldLoaded never ran: there are no layers then, but the subscription dates from
// the constructor and still has to go. The field is used here, so this must be called while it
// still exists.
void ResourceFieldRenderer::OnDisposing() {
    if (disposed_) return;
    if (shadowLayer_ != nullptr) shadowLayer_->Dispose();
    if (spriteLayer_ != nullptr) spriteLayer_->Dispose();
    field_->RemoveCellChanged(cellChangedId_);
    disposed_ = true;
}

void ResourceFieldRenderer::Disposing(SimEntity&) { OnDisposing(); }

// Neither argument is used: whether a cell is in sight is asked of the field, not of the view
// passed in.
void ResourceFieldRenderer::RenderTick(WorldDrawView&, SimEntity&) { TickRender(); }

// The reference is to the live entry, which a later render tick may replace; copy it to keep it.
// Cells outside the grid share one static empty value.
const RenderedResourceCell& ResourceFieldRenderer::RenderedCell(PackedCell cell) const {
    static const RenderedResourceCell empty;
    return renderedCells_.Contains(cell) ? renderedCells_[cell] : empty;
}

std::string ResourceFieldRenderer::GetRenderedKind(PackedCell cell) const { return RenderedCell(cell).KindName; }

std::optional<std::string> ResourceFieldRenderer::GetRenderedDisplayName(PackedCell cell) const {
    const ResourceKindVisual* visual = RenderedCell(cell).Visual;
    if (visual == nullptr || !visual->DisplayName.has_value()) return std::nullopt;
    return LocalizeText(*visual->DisplayName);
}

// Read from the configuration, so the names are there even before WorldLoaded has filled the
// variant table.
std::vector<std::string> ResourceFieldRenderer::KindNames() const {
    std::vector<std::string> names;
    for (const auto& [name, visual] : config_->VisualKinds) names.push_back(name);
    return names;
}

// A fixed choice, unlike ChooseVariant: a preview drawn anew each frame keeps its look and takes
// nothing from the random generator. Null before WorldLoaded, while the table is empty.
std::shared_ptr<SpriteSequenceBase> ResourceFieldRenderer::FirstVariant(std::string_view kindName) const {
    const VariantSet* set = variantTable_.Find(std::string(kindName));
    return set == nullptr || set->Empty() ? nullptr : set->At(0).second;
}

// A coroutine, so its body runs on while the caller walks the items. The kind name is taken by
// value to live in the coroutine's frame; the world renderer and this object are only referred to
// and must last until the walk ends.
Generator<SpriteDrawItem> ResourceFieldRenderer::RenderPreview(WorldRenderer& worldRenderer, std::string kindName,
                                                               Int3Position position) const {
    const std::shared_ptr<SpriteSequenceBase> sequence = FirstVariant(kindName);
    const ResourceKindVisual* visual = config_->VisualKinds.Find(kindName);
    if (sequence == nullptr || visual == nullptr) co_return;
    // The look of a full cell, as in UpdateRenderedSprite. It is at least 0, because WorldLoaded
    // refuses sequences without frames.
    const int32_t frame = sequence->Length() - 1;
    const std::optional<PaletteReference> palette = PaletteValue(CellLayerPalette(worldRenderer, visual->Palette));
    const int32_t tintFlags = sequence->IgnoresWorldTint() ? SpriteDrawItem::IgnoreWorldTint : 0;
    const float alpha = sequence->AlphaForFrame(frame);
    if (std::shared_ptr<const SpriteFrame> shadow = sequence->GetShadow(frame, TurnAngle::Zero))
        co_yield SpriteDrawItem(std::move(shadow), position, Int3Offset::Zero, 0, palette, sequence->Scale(), alpha,
                                Float3Vector::One, tintFlags, false);
    co_yield SpriteDrawItem(sequence->GetSprite(frame, TurnAngle::Zero), position, Int3Offset::Zero, 0, palette,
                            sequence->Scale(), alpha, Float3Vector::One, tintFlags, false);
}

// Differs from RenderPreview in its placing: the screen point and the caller's scale decide, the
// world position is left at zero, and the sequence's own scale is not used.
Generator<RenderablePtr> ResourceFieldRenderer::RenderInterfacePreview(WorldRenderer& worldRenderer,
                                                                       std::string kindName, Int2Pair screenPoint,
                                                                       float scale) const {
    const std::shared_ptr<SpriteSequenceBase> sequence = FirstVariant(kindName);
    const ResourceKindVisual* visual = config_->VisualKinds.Find(kindName);
    if (sequence == nullptr || visual == nullptr) co_return;
    const int32_t frame = sequence->Length() - 1;
    const std::optional<PaletteReference> palette = PaletteValue(CellLayerPalette(worldRenderer, visual->Palette));
    const float alpha = sequence->AlphaForFrame(frame);
    if (std::shared_ptr<const SpriteFrame> shadow = sequence->GetShadow(frame, TurnAngle::Zero))
        co_yield RenderablePtr(std::make_shared<ScreenSpriteRenderable>(std::move(shadow), Int3Position::Zero,
                                                                        screenPoint, 0, palette, scale, alpha, 0.0f));
    co_yield RenderablePtr(std::make_shared<ScreenSpriteRenderable>(
        sequence->GetSprite(frame, TurnAngle::Zero), Int3Position::Zero, screenPoint, 0, palette, scale, alpha, 0.0f));
}

// Starts from the drawn record, so a cell out of sight keeps the colour of what was last drawn
// there. The kind leads to a terrain kind through the field, and that to a colour through the
// map's tile set; if either step fails, colours is left as it was.
bool ResourceFieldRenderer::TryGetMinimapColours(MapCoord mc, std::pair<ArgbColor, ArgbColor>& colours) const {
    if (!renderedCells_.Contains(mc)) return false;
    const RenderedResourceCell& entry = renderedCells_[mc];
    std::string terrainKind;
    if (!entry.HasKind() || !field_->TryGetTerrainKind(entry.KindName, terrainKind) || map_->Rules() == nullptr)
        return false;
    ArgbColor colour;
    if (!ResourceFieldRendererConfig::TryGetTerrainColour(map_->Rules()->TileSet(), terrainKind, colour)) return false;
    colours = {colour, colour};
    return true;
}

// The interfaces listed match the class's bases other than Object; keep the two in step when a
// base is added or removed.
const TypeInfo& ResourceFieldRenderer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceFieldRenderer>("ResourceFieldRenderer")
                                      .Interface<WorldShownListener>()
                                      .Interface<RenderTickingComponent>()
                                      .Interface<TerrainOverlay>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<ResourceRenderer>();
    return info;
}

} // namespace Veltor::Common
