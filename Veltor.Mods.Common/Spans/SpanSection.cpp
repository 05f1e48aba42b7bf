/*
 * Keeps a span section's tile template, forced terrain and cell values in step with its health and
 * its neighbours', and passes repairs and demolitions along the chain. Created must succeed first,
 * because it stores the entity, map, tile set and Health that the other methods read;
 * LinkNeighbours then fills the two neighbour slots. A change of damage state goes through
 * RefreshNeighbourTemplates and UpdateTemplate to ChooseTemplate, and a different id goes on to
 * ApplyTemplate, which rewrites the terrain. RepairChain and DemolishChain share WaveStep, which
 * puts its work off to the end of the frame and carries its state in a shared Wave. Drawing and
 * screen bounds read the current template and region.
 */
#include "Veltor.Mods.Common/Spans/SpanSection.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Spans/SpanSectionLayer.h"
#include "Veltor.Mods.Common/Spans/SpanWeapons.h"
#include "Veltor.Mods.Common/Spans/StrandedEntities.h"
#include "Veltor.Mods.Common/Terrain/TemplateTileSprites.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileInfo.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"
#include "Veltor.Mods.Common/Spans/WorldTerrainLayer.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The damage states in which a wave finds nothing to change: a repair meeting an intact section,
// or a demolition meeting a wrecked one. WaveStep passes on from such a section without the chain
// delay.
constexpr int32_t IntactSectionState = static_cast<int32_t>(DamageState::Intact);
constexpr int32_t WreckedSectionState = static_cast<int32_t>(DamageState::Wrecked);

// Guards the two-element neighbour and holder arrays: the methods that take a direction from
// outside call this before they use it as an index.
void CheckDirection(int32_t direction) {
    if (direction < 0 || direction > 1)
        throw ArgumentOutOfRangeError("direction",
                                      fmt::format("A span section has neighbours 0 and 1, not {}.", direction));
}

bool Contains(const std::vector<const SpanSection*>& seen, const SpanSection* section) {
    return std::find(seen.begin(), seen.end(), section) != seen.end();
}

} // namespace

// What one repair or demolition wave carries from section to section. The
// sections it has reached are kept in order, so a malformed cyclic chain
// ends where it closes.
struct SpanSection::Wave {
    // Selects the branch in ApplyWaveAction; Kinds is read only when this is false.
    bool Repair = true;
    SimEntity* Actor = nullptr;
    DamageKindSet Kinds;
    std::function<void()> OnDone;
    // These pointers are compared by address and never followed.
    std::vector<const SpanSection*> Reached;
};

// The configuration is kept as a plain pointer and not owned, so it has to outlive the section.
SpanSection::SpanSection(const SpanSectionConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A span section needs its configuration.");
}

// Every read of the health goes through here, so a section used before Created has found its
// Health throws instead of following a null pointer.
Health& SpanSection::SectionHealth() const {
    if (health_ == nullptr) throw InvalidOperationError("The span section has not been created on an entity yet.");
    return *health_;
}

// The checks come before entity_ is set, so a section whose creation throws still counts as not
// created. Entity, map and tile set must all be stored before the last line, since choosing the
// template, collecting the footprint and laying the tiles read them. No neighbour is normally
// linked yet, so the first template follows from the section's own health.
void SpanSection::Created(SimEntity& entity) {
    GridMap* map = entity.World().Map();
    if (map == nullptr || map->Rules() == nullptr)
        throw InvalidOperationError(
            fmt::format("The span section of '{}' needs a map with rules.", entity.DescriptorNameForMessages()));
    const auto* tileSet = dynamic_cast<const TerrainTileSet*>(&map->Rules()->TileSet());
    if (tileSet == nullptr)
        throw InvalidCastError(
            fmt::format("The span section of '{}' needs a terrain tile set; the map's tile set {} is none.",
                        entity.DescriptorNameForMessages(), map->Rules()->TileSet().Id()));
    health_ = entity.GetOrDefault<Health>();
    if (health_ == nullptr)
        throw InvalidOperationError(
            fmt::format("The span section of '{}' needs a Health component.", entity.DescriptorNameForMessages()));
    entity_ = &entity;
    map_ = map;
    tileSet_ = tileSet;
    health_->SetDestroyOnDeath(false);
    ApplyTemplate(ChooseTemplate(), FootprintRegion());
}

std::vector<PackedCell> SpanSection::FootprintRegion() const {
    const PackedCell location = entity_->Location();
    const EntityDescriptor* descriptor = entity_->Descriptor();
    const FootprintComponentConfig* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    if (footprint == nullptr) return {location};
    std::vector<PackedCell> region;
    // A cell listed twice by the footprint is kept once, at its first place, so it gets one
    // terrain write and one cell value.
    for (PackedCell cell : EnumerateAllFootprintCells(*footprint, location))
        if (std::find(region.begin(), region.end(), cell) == region.end()) region.push_back(cell);
    return region;
}

const TileInfo* SpanSection::TileAt(PackedCell cell) const {
    if (tileSet_ == nullptr) return nullptr;
    const std::shared_ptr<const TileTemplate>* found = tileSet_->Templates().Find(currentTemplate_);
    if (found == nullptr || *found == nullptr) return nullptr;
    const PackedCell location = entity_->Location();
    // Tiles are numbered row by row from the section's location. With a template 3 wide, the cell
    // 1 to the right and 2 down is tile 3 * 2 + 1 = 7.
    const int32_t index = (*found)->TemplateSize.Width * (cell.Y() - location.Y()) + (cell.X() - location.X());
    const TileInfo* info = nullptr;
    tileSet_->TryGetTileInfo(TerrainTileRef(currentTemplate_, static_cast<uint8_t>(index & 0xFF)), info);
    return info;
}

void SpanSection::ApplyTemplate(uint16_t templateId, std::vector<PackedCell> region) {
    if (entity_ == nullptr) throw InvalidOperationError("The span section has not been created on an entity yet.");
    // The id has to be stored before the loop, because TileAt looks up the tile in
    // currentTemplate_.
    currentTemplate_ = templateId;
    region_ = std::move(region);
    cellValues_.clear();
    cellValues_.reserve(region_.size());
    CellValueGrid<uint8_t>& terrain = map_->CustomTerrain();
    for (PackedCell cell : region_) {
        const TileInfo* tile = TileAt(cell);
        uint8_t index = TileInfo::DefaultTerrain;
        // A tile that names no terrain of its own takes the tile set's default index. Only a cell
        // without a tile keeps DefaultTerrain, which lifts the forced terrain from it.
        if (tile != nullptr)
            index =
                tile->TerrainIndex == TileInfo::DefaultTerrain ? tileSet_->DefaultTerrainIndex() : tile->TerrainIndex;
        // A footprint may reach over the map's edge; such a cell gets no terrain but still gets an
        // entry in cellValues_, which keeps one entry per region cell.
        if (terrain.Contains(cell)) terrain.Set(cell, index);
        cellValues_.emplace_back(cell, tile != nullptr ? tile->LowColor.Argb : 0u);
    }
    if (WorldTerrainLayer* layer = WorldTerrainLayer::Of(entity_->World())) HandCellValuesTo(*layer);
}

void SpanSection::HandCellValuesTo(WorldTerrainLayer& layer) const { layer.ReceiveCellValues(cellValues_); }

void SpanSection::KillEntitiesThatCannotStay() {
    if (entity_ == nullptr) return;
    KillStrandedEntities(*entity_, region_, config_->DemolishDamageKinds);
}

void SpanSection::OnDamageStateChanged(SimEntity&, const DamageEvent&) { RefreshNeighbourTemplates(); }

int32_t SpanSection::DamageStateValue() const { return SectionHealth().DamageState(); }

// The type is checked against this section's own NeighbourTypes, so two linked sections with
// different configurations can answer differently about each other. A neighbour not yet created
// counts as alive.
bool SpanSection::NeighbourDead(const SpanSection* neighbour) const {
    if (neighbour == nullptr || neighbour->entity_ == nullptr) return false;
    return config_->IsNeighbourType(neighbour->entity_->DescriptorName()) && neighbour->SectionHealth().IsDead();
}

// With neighbour templates, a dead neighbour of a listed type makes this section down even at full
// health. Only the neighbours' health is asked, not their IsDown, so two sections that are linked
// to each other cannot call back and forth without end.
bool SpanSection::IsDown() const {
    if (config_->UsesNeighbourTemplates && (NeighbourDead(neighbours_[0]) || NeighbourDead(neighbours_[1])))
        return true;
    return SectionHealth().IsDead();
}

uint16_t SpanSection::ChooseTemplate() const {
    const SpanSectionConfig& c = *config_;
    if (c.UsesNeighbourTemplates && IsDown()) {
        // Here the neighbours' IsDown is asked, so a neighbour that is down only because of the
        // section beyond it also counts. If just the first neighbour is down, the result is
        // DestroyedFirstTemplate.
        const bool first = neighbours_[0] != nullptr && neighbours_[0]->IsDown();
        const bool second = neighbours_[1] != nullptr && neighbours_[1]->IsDown();
        if (first && second) return c.DestroyedBothTemplate;
        if (first) return c.DestroyedFirstTemplate;
        if (second) return c.DestroyedSecondTemplate;
        return c.DestroyedTemplate;
    }
    const Health& health = SectionHealth();
    const int32_t hp = health.HitPoints();
    const int32_t max = health.MaxHitPoints();
    if (hp == max) return c.Template;
    // An id of 0 means that no such template is configured, so a dead section falls back from the
    // destroyed to the damaged and then to the normal template.
    if (hp < 1) {
        if (c.DestroyedTemplate != 0) return c.DestroyedTemplate;
        if (c.DamagedTemplate != 0) return c.DamagedTemplate;
        return c.Template;
    }
    if (100 * static_cast<int64_t>(hp) < 50 * static_cast<int64_t>(max))
        return c.DamagedTemplate != 0 ? c.DamagedTemplate : c.Template;
    return c.Template;
}

void SpanSection::UpdateTemplate() {
    if (entity_ == nullptr) return;
    const uint16_t chosen = ChooseTemplate();
    // The region is moved out and handed straight back: ApplyTemplate stores its parameter in
    // region_ again, so the cells stay the same and only the template changes.
    if (chosen != currentTemplate_) ApplyTemplate(chosen, std::move(region_));
    // Tested apart from the template change, since a section without a destroyed template can go
    // down while its id stays the same. The flag is set before the killing, so a nested call would
    // not start it again.
    if (IsDown() && !downNotified_) {
        downNotified_ = true;
        KillEntitiesThatCannotStay();
    }
}

void SpanSection::RefreshNeighbourTemplates() {
    UpdateTemplate();
    for (SpanSection* n : neighbours_)
        if (n != nullptr) n->UpdateTemplate();
    // The change can reach two sections away: the outer section asks its neighbour IsDown, and
    // that answer depends on this section's health. This wider refresh is made only if the
    // section's own type is among its NeighbourTypes.
    if (entity_ != nullptr && config_->IsNeighbourType(entity_->DescriptorName())) {
        if (neighbours_[0] != nullptr && neighbours_[0]->neighbours_[0] != nullptr)
            neighbours_[0]->neighbours_[0]->UpdateTemplate();
        if (neighbours_[1] != nullptr && neighbours_[1]->neighbours_[1] != nullptr)
            neighbours_[1]->neighbours_[1]->UpdateTemplate();
    }
}

// Both ends of a link are written at once, so the other section finds its slot filled when its
// turn comes and skips the lookup. The slots are mirrored: the section in slot 0 here gets this
// one in its slot 1. An offset that leads back to the section itself makes no link.
void SpanSection::LinkNeighbours(const SpanSectionLayer& layer) {
    if (entity_ == nullptr) throw InvalidOperationError("The span section has not been created on an entity yet.");
    const PackedCell location = entity_->Location();
    if (neighbours_[0] == nullptr && config_->FirstNeighbourOffset) {
        SpanSection* found = layer.SectionAt(location + *config_->FirstNeighbourOffset);
        if (found != nullptr && found != this) {
            neighbours_[0] = found;
            found->neighbours_[1] = this;
        }
    }
    if (neighbours_[1] == nullptr && config_->SecondNeighbourOffset) {
        SpanSection* found = layer.SectionAt(location + *config_->SecondNeighbourOffset);
        if (found != nullptr && found != this) {
            neighbours_[1] = found;
            found->neighbours_[0] = this;
        }
    }
}

SpanSection* SpanSection::Neighbour(int32_t direction) const {
    CheckDirection(direction);
    return neighbours_[direction];
}

void SpanSection::SetNeighbour(int32_t direction, SpanSection* section) {
    CheckDirection(direction);
    neighbours_[direction] = section;
}

const Object* SpanSection::ChainEndHolder(int32_t direction) const {
    CheckDirection(direction);
    return chainEndHolders_[direction];
}

void SpanSection::SetHolder(const Object* holder) {
    if (chainEndHolders_[0] == chainEndHolders_[1]) chainEndHolders_[1] = holder;
    if (holder_ != nullptr) {
        holder_ = nullptr;
        return;
    }
    holder_ = holder;
    if (chainEndHolders_[0] == nullptr) chainEndHolders_[0] = holder;
    // The holder ends the part of the chain on either side: it is the first
    // end of the sections towards the first neighbour and the second end of
    // those towards the second, up to and including a section holding its own.
    for (int32_t direction = 0; direction < 2; ++direction) {
        // This section counts as seen from the start, so a chain closed into a ring ends on coming
        // back here and its own entries are not overwritten by the walk.
        std::vector<const SpanSection*> seen{this};
        for (SpanSection* s = neighbours_[direction]; s != nullptr && !Contains(seen, s);
             s = s->neighbours_[direction]) {
            seen.push_back(s);
            s->chainEndHolders_[direction] = holder;
            if (s->holder_ != nullptr) break;
        }
    }
}

std::vector<SpanSection*> SpanSection::EnumerateChain(int32_t direction, bool includeSelf) {
    CheckDirection(direction);
    std::vector<SpanSection*> chain;
    std::vector<const SpanSection*> seen{this};
    if (includeSelf) chain.push_back(this);
    for (SpanSection* s = neighbours_[direction]; s != nullptr && !Contains(seen, s); s = s->neighbours_[direction]) {
        seen.push_back(s);
        chain.push_back(s);
    }
    return chain;
}

void SpanSection::ForEachSection(const std::function<void(SpanSection&, int32_t)>& visitor) {
    visitor(*this, -1);
    if (neighbours_[0] != nullptr) visitor(*neighbours_[0], 0);
    if (neighbours_[1] != nullptr) visitor(*neighbours_[1], 1);
}

// The three walks share one list of seen sections, so a ring is not walked twice. A neighbour with
// a holder is still counted but nothing beyond it: if its state is 1 and the next section's is 32,
// the 32 does not show. A holder on this section does not stop the walks, as they start at the
// neighbours.
int32_t SpanSection::CombinedDamageState() {
    int32_t worst = DamageStateValue();
    std::vector<const SpanSection*> seen;
    ForEachSection([&worst, &seen](SpanSection& start, int32_t direction) {
        for (SpanSection* s = &start; s != nullptr && !Contains(seen, s);) {
            seen.push_back(s);
            worst = std::max(worst, s->DamageStateValue());
            // The visit with direction -1 covers this section alone and must stop before -1 is
            // used as an index.
            if (s->holder_ != nullptr || direction < 0) break;
            s = s->neighbours_[direction];
        }
    });
    return worst;
}

// Ask only after the links and holders are set up: the first answer is kept, and later calls to
// LinkNeighbours, SetNeighbour or SetHolder do not change it.
bool SpanSection::IsChainEnd() {
    if (!chainEnd_)
        chainEnd_ =
            chainEndHolders_[0] == chainEndHolders_[1] && (neighbours_[0] == nullptr || neighbours_[1] == nullptr);
    return *chainEnd_;
}

// Nothing is repaired during the call itself; WaveStep queues the work. The wave is shared because
// the queued callbacks outlive this call.
void SpanSection::RepairChain(SimEntity* repairer, int32_t direction, std::function<void()> onDone) {
    auto wave = std::make_shared<Wave>();
    wave->Repair = true;
    wave->Actor = repairer;
    wave->OnDone = std::move(onDone);
    WaveStep(wave, direction);
}

void SpanSection::DemolishChain(SimEntity* attacker, int32_t direction, DamageKindSet kinds) {
    auto wave = std::make_shared<Wave>();
    wave->Repair = false;
    wave->Actor = attacker;
    wave->Kinds = kinds;
    WaveStep(wave, direction);
}

void SpanSection::ApplyWaveAction(const Wave& wave) {
    Health& health = SectionHealth();
    if (wave.Repair) {
        if (health.IsDead()) {
            // A dead section has to be revived; healing by negative damage is used only for a
            // living one. Clearing the flag lets the next collapse kill stranded entities again,
            // and those on the cells now are judged anew.
            health.Revive(*entity_, wave.Actor);
            downNotified_ = false;
            KillEntitiesThatCannotStay();
        } else {
            // The heal is the full maximum, which covers any loss: a section at 120 of 400 lacks
            // 280 and is offered 400.
            health.ApplyDamage(*entity_, wave.Actor, DamageRecord(DamageKindSet(), -health.MaxHitPoints()), true);
        }
    } else {
        // A configuration made without rules has no weapon to fire.
        DemolishSpanPart(*entity_, config_->DemolishWeapon.get(), wave.Actor, wave.Kinds);
    }
}

void SpanSection::WaveStep(const std::shared_ptr<Wave>& wave, int32_t direction) {
    if (entity_ == nullptr) throw InvalidOperationError("The span section has not been created on an entity yet.");
    // Negative directions pass on purpose: they mean this section alone, so next stays null and
    // the step returns after queuing the action.
    if (direction > 1) CheckDirection(direction);
    wave->Reached.push_back(this);
    // Read now, because the action runs only at the end of the frame and the delay below depends
    // on the state before it.
    const int32_t before = DamageStateValue();
    SimulationWorld& world = entity_->World();
    // The entity may be gone by the end of the frame. The weak pointer lets the task notice that
    // and leave without touching this section; onDone is then not called either.
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();

    SpanSection* next = nullptr;
    if (direction >= 0 && holder_ == nullptr) {
        next = neighbours_[direction];
        // In a ring of three sections the third finds the first in Reached, so it counts as the
        // end and runs OnDone.
        if (next != nullptr && Contains(wave->Reached, next)) next = nullptr;
    }
    // The wave ends here when it goes no further: one direction only, a
    // holder, the end of the chain, or a section it has reached before.
    const bool ends = direction < 0 ? neighbours_[0] == nullptr && neighbours_[1] == nullptr : next == nullptr;

    world.AddFrameEndTask([this, self, wave, ends](SimulationWorld&) {
        const auto entity = self.lock();
        if (!entity || entity->Disposed()) return;
        ApplyWaveAction(*wave);
        if (ends && wave->OnDone) wave->OnDone();
    });
    if (next == nullptr) return;

    const int32_t untouched = wave->Repair ? IntactSectionState : WreckedSectionState;
    // The wave pauses only after a section it really changes. A repair passes an intact section
    // with delay 0 but waits ChainDelay after a damaged one, unless the next section is dead.
    const int32_t delay = before == untouched || NeighbourDead(next) ? 0 : config_->ChainDelay;
    // The raw pointer next is used in the callback only after this weak pointer has shown that its
    // entity still exists and is not disposed.
    std::weak_ptr<SimEntity> nextEntity = next->entity_->weak_from_this();
    world.AddFrameEndTask([next, nextEntity, wave, direction, delay](SimulationWorld& w) {
        w.AddEffect(std::make_unique<DelayedCallbackEffect>(delay, [next, nextEntity, wave, direction] {
            const auto entity = nextEntity.lock();
            if (!entity || entity->Disposed()) return;
            next->WaveStep(wave, direction);
        }));
    });
}

namespace {

TemplateTileSprites* TileRendererOf(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<TemplateTileSprites>() : nullptr;
}

} // namespace

RenderableList SpanSection::Renderables(const SimEntity& entity, const WorldDrawView& view) const {
    // The cached list holds positions taken from the entity's location when it was built, so it
    // relies on the section staying where it is.
    if (const RenderableList* built = renderables_.Find(currentTemplate_)) return *built;
    TemplateTileSprites* tiles = TileRendererOf(entity.World());
    // Only the world's presenter can hand out the tiles' palettes; it is the
    // view the world pass draws through.
    auto* presenter = const_cast<WorldRenderer*>(dynamic_cast<const WorldRenderer*>(&view));
    // This empty result is not cached, so the list is built on a later call once the renderer and
    // presenter are there.
    if (tiles == nullptr || presenter == nullptr || tileSet_ == nullptr) return {};
    RenderableList list;
    if (const std::shared_ptr<const TileTemplate>* found = tileSet_->Templates().Find(currentTemplate_)) {
        const EntityDescriptor* descriptor = entity.Descriptor();
        const FootprintComponentConfig* footprint =
            descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
        const int32_t depth = (footprint != nullptr ? FootprintCentreOffset(*footprint, entity.World()).Y : 0) + 1024;
        for (const SpriteDrawItem& item :
             tiles->TemplatePreviewInWorld(*presenter, **found, map_->CellCentre(entity.Location())))
            list.push_back(SpriteDrawItemRenderable::Make(item.WithZOffset(depth)));
    }
    renderables_.Add(currentTemplate_, list);
    return list;
}

std::vector<IntRect> SpanSection::ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const {
    std::vector<IntRect> rects;
    TemplateTileSprites* tiles = TileRendererOf(entity.World());
    if (tiles == nullptr || map_ == nullptr) return rects;
    const PackedCell location = entity.Location();
    const std::shared_ptr<const TileTemplate>* found = tileSet_->Templates().Find(currentTemplate_);
    if (found == nullptr) return rects;
    const int32_t width = (*found)->TemplateSize.Width;
    for (PackedCell cell : region_) {
        // Gaps in the template are skipped before a sprite is asked for, so they give no
        // rectangle.
        if (TileAt(cell) == nullptr) continue;
        const int32_t index = width * (cell.Y() - location.Y()) + (cell.X() - location.X());
        const Float3Vector size =
            tiles->TileSprite(TerrainTileRef(currentTemplate_, static_cast<uint8_t>(index & 0xFF))).Size();
        const Int2Pair centre = projection.ScreenPixelPosition(map_->CellCentre(cell));
        // The added 1 is the margin: a sprite 24 wide gives a half width of 13 and a rectangle 26
        // wide. For 25 the half is cut to 12, which again gives 26.
        const int32_t halfWidth = static_cast<int32_t>(size.X / 2) + 1,
                      halfHeight = static_cast<int32_t>(size.Y / 2) + 1;
        rects.emplace_back(centre.X - halfWidth, centre.Y - halfHeight, 2 * halfWidth, 2 * halfHeight);
    }
    return rects;
}

// The description is built on the first call and then reused. An interface added to the class has
// to be named here too, or the type information will not list it.
const TypeInfo& SpanSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpanSection>("SpanSection")
                                      .Interface<CreatedListener>()
                                      .Interface<DamageStateListener>()
                                      .Interface<RenderSource>()
                                      .Interface<ScreenBoundsSource>();
    return info;
}

} // namespace Veltor::Common
