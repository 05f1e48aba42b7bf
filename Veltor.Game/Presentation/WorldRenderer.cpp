/*
 * Shows a simulation world: it converts world coordinates to pixels, looks after the palettes, and
 * gathers, prepares and draws what is in view once per frame. TickRender brings the world and its
 * entity index up to date, PrepareRenderables fills three prepared lists from them, Draw consumes
 * the world and overlay lists, and DrawScreenSpace consumes the screen list and then empties all
 * three. Because the prepare step only appends, a frame has to end with DrawScreenSpace before the
 * next one is prepared. The index points into the world, and the world and its frozen-image layers
 * point back at the index, so those links are cut before either is destroyed.
 */
#include "Veltor.Game/Presentation/WorldRenderer.h"

#include "Veltor.Game/Graphics/Palettes/PaletteModifier.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/TerrainLayer.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace Veltor {

namespace {

// A float holds whole numbers exactly only up to 16,777,216; larger coordinates lose their lowest
// bits here.
float F(int32_t v) { return static_cast<float>(v); }

int32_t Round(float v) { return RoundToInteger<int32_t>(v); }

} // namespace

// The order of the body matters: the tile factors are set before the index and the viewport
// receive a reference to this object, and palette providers are called last, when both of those
// exist.
WorldRenderer::WorldRenderer(std::unique_ptr<SimulationWorld> world, WorldRenderTarget& target,
                             const ViewSizeDefaults& viewportSettings, const GraphicsSettings& graphicsSettings,
                             std::unique_ptr<WorldPaletteBank> palettes, const EntityIndexConfig& indexConfig)
    : world_(std::move(world)), target_(&target), palettes_(std::move(palettes)) {
    // The parameter has been moved from by now, so the checks must look at the member.
    if (world_ == nullptr) throw NullReferenceError("The world presenter was given no world.");
    GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world presenter's world has no map.");
    tileSize_ = Int2Pair(map->Shape().TileSize());
    tileScale_ = map->Shape().TileScale();
    index_ = std::make_unique<EntityIndex>(*world_, indexConfig);
    index_->AttachRenderer(*this);
    ConnectFrozenImages(index_.get());
    world_->SetEffectIndex(index_.get());
    // The type is written with its namespace because inside the class the plain name Viewport
    // means the accessor method.
    viewport_ =
        std::make_unique<Veltor::Viewport>(*this, viewportSettings, world_->GameSettingsSection(), graphicsSettings);
    // Providers fill the bank first and participant palettes follow, so a participant palette can
    // build on one already in the bank. The false argument asks for additions, as nothing of the
    // participants has been made yet.
    if (palettes_ != nullptr) {
        for (EntityComponentPair<PaletteProvider> pair : world_->Components().All<PaletteProvider>())
            pair.Component->FillPalettes(*this);
        for (ParticipantObject* participant : world_->Participants())
            UpdateParticipantPalettes(participant->InternalName(), participant->CurrentColour(), false);
    }
    // These components are looked up once and kept as plain pointers owned by the world entity.
    // One added to the entity later is not noticed, and the pointers are good only while the
    // entity keeps its components.
    if (SimEntity* worldEntity = world_->WorldEntity()) {
        if (TerrainLayer* terrain = worldEntity->GetOrDefault<TerrainLayer>()) terrainLayer_ = terrain;
        for (FrameHook& hook : worldEntity->All<FrameHook>()) frameHooks_.push_back(&hook);
        for (BeforeWorldPassHook& hook : worldEntity->All<BeforeWorldPassHook>())
            beforeWorldPassHooks_.push_back(&hook);
        for (PostPass& pass : worldEntity->All<PostPass>()) postPasses_.push_back(&pass);
    }
}

WorldPaletteBank& WorldRenderer::RequirePalettes() const {
    if (palettes_ == nullptr) throw NullReferenceError("The world presenter has no palette bank.");
    return *palettes_;
}

std::shared_ptr<PaletteReference> WorldRenderer::PaletteRef(std::string_view name) {
    return RequirePalettes().NewReference(name);
}

// Callers asking for the same name share one reference object, which is what lets ReplacePalette
// update them all through a single cache entry. The entry is added only after PaletteRef has
// returned, so an error leaves nothing cached.
std::shared_ptr<PaletteReference> WorldRenderer::CachedPaletteRef(std::string_view name) {
    if (name.empty()) return nullptr;
    if (const std::shared_ptr<PaletteReference>* cached = paletteRefs_.Find(name)) return *cached;
    std::shared_ptr<PaletteReference> made = PaletteRef(name);
    paletteRefs_.Add(std::string(name), made);
    return made;
}

void WorldRenderer::AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool allowModifiers,
                               bool replaceExisting) {
    WorldPaletteBank& bank = RequirePalettes();
    // A replacement request for a name the bank lacks falls through to a normal addition. The
    // replacement path returns without raising the event.
    if (replaceExisting && bank.Contains(name)) {
        ReplacePalette(name, palette);
        return;
    }
    // The count must be read before the addition to notice growth. If the bank goes from 16 rows
    // to 32 the event is raised; if the new palette fits and the count stays at 32, listeners hear
    // nothing.
    int32_t rows = bank.Rows();
    bank.AddPalette(name, std::move(palette), allowModifiers);
    if (bank.Rows() != rows) palettesChanged_.Raise();
}

void WorldRenderer::ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette) {
    WorldPaletteBank& bank = RequirePalettes();
    bank.ReplacePalette(name, palette);
    // The cached reference object stays the same and is only pointed at the new palette, so
    // holders need not ask again. References from PaletteRef are not recorded in this class and
    // are not repointed here.
    if (const std::shared_ptr<PaletteReference>* cached = paletteRefs_.Find(name)) bank.Repoint(**cached);
}

void WorldRenderer::SetPaletteColourShift(std::string_view name, float red, float green, float blue, float weightA,
                                          float weightB) {
    RequirePalettes().SetParameters(name, red, green, blue, weightA, weightB);
}

void WorldRenderer::UpdateParticipantPalettes(std::string_view participantName, ArgbColor colour,
                                              bool replaceExisting) {
    // Called for its check alone: a missing bank is an error even when there is no world entity
    // and nothing would be made.
    RequirePalettes();
    SimEntity* worldEntity = World().WorldEntity();
    if (worldEntity == nullptr) return;
    for (ParticipantPaletteProvider& provider : worldEntity->All<ParticipantPaletteProvider>())
        provider.UpdateParticipantPalettes(*this, participantName, colour, replaceExisting);
}

// After Dispose the world is already null and the links are already cut, so only the harmless
// reset remains.
WorldRenderer::~WorldRenderer() {
    // The index listens to the world; it goes first.
    if (world_ != nullptr) {
        ConnectFrozenImages(nullptr);
        world_->SetEffectIndex(nullptr);
    }
    index_.reset();
}

// Called with the index when the world is taken over and with null before the index is destroyed,
// so the layers it reaches do not keep a pointer to a freed index. Participants without a living
// entity have no layer to connect and are passed over.
void WorldRenderer::ConnectFrozenImages(FrozenImageScreenIndex* index) {
    for (ParticipantObject* participant : world_->Participants()) {
        SimEntity* entity = participant->ParticipantEntity();
        if (entity == nullptr || entity->Destroyed()) continue;
        if (FrozenImageLayer* layer = entity->GetOrDefault<FrozenImageLayer>()) layer->SetScreenIndex(index);
    }
}

SimulationWorld& WorldRenderer::World() const {
    if (world_ == nullptr) throw NullReferenceError("The world presenter's world was disposed.");
    return *world_;
}

// Height lifts a point up the screen, so Z is subtracted from Y, in integers before the conversion
// to float. With 24 by 24 pixel tiles and a scale of 1024, (2048, 1024, 512) gives x = 2048 * 24 /
// 1024 = 48 and y = 512 * 24 / 1024 = 12.
Float2Vector WorldRenderer::ScreenPosition(Int3Position p) const {
    float s = F(tileScale_);
    return {F(p.X) * F(tileSize_.X) / s, F(p.Y - p.Z) * F(tileSize_.Y) / s};
}

Float3Vector WorldRenderer::ScreenPositionWithDepth(Int3Position p) const {
    Float2Vector xy = ScreenPosition(p);
    // Depth uses Y without Z, so raising an object moves it on the screen but leaves its depth as
    // if it stood on the ground. For (2048, 1024, 512) with 24 pixel tiles and a scale of 1024 the
    // depth is 24 while the screen y is 12.
    return {xy.X, xy.Y, F(p.Y) * F(tileSize_.Y) / F(tileScale_)};
}

Int2Pair WorldRenderer::ScreenPixelPosition(Int3Position p) const {
    Float2Vector xy = ScreenPosition(p);
    return {Round(xy.X), Round(xy.Y)};
}

// Only x and y snap to whole pixels. Depth keeps its fraction, so objects less than a pixel apart
// in depth can still be told apart.
Float3Vector WorldRenderer::ScreenPixelPositionWithDepth(Int3Position p) const {
    Float3Vector v = ScreenPositionWithDepth(p);
    return {F(Round(v.X)), F(Round(v.Y)), v.Z};
}

// Unlike a position's depth, the third component here comes from the offset's Z and not from its
// Y.
Float3Vector WorldRenderer::ScreenVector(Int3Offset v) const {
    float s = F(tileScale_);
    return {F(tileSize_.X) * F(v.X) / s, F(tileSize_.Y) * F(v.Y - v.Z) / s, F(tileSize_.Y) * F(v.Z) / s};
}

std::array<float, 4> WorldRenderer::ScreenVector4(Int3Offset v) const {
    Float3Vector xyz = ScreenVector(v);
    return {xyz.X, xyz.Y, xyz.Z, 1.0f};
}

Int2Pair WorldRenderer::ScreenPixelVector(Int3Offset v) const {
    Float3Vector xyz = ScreenVector(v);
    return {Round(xyz.X), Round(xyz.Y)};
}

// Height cannot be recovered from a pixel, so the result lies on the ground plane. With 24 pixel
// tiles and a scale of 1024, pixel (48, 12) gives (2048, 512, 0), although (2048, 1024, 512) is
// also shown at that pixel.
Int3Position WorldRenderer::WorldPosition(Int2Pair pixel) const {
    int32_t x = Divide(tileScale_ * pixel.X, tileSize_.X);
    int32_t y = Divide(tileScale_ * pixel.Y, tileSize_.Y);
    return {x, y, 0};
}

// The links are cut while world and index both live, the index goes before the world it refers to,
// and the palettes go last. Afterwards Index() has no object to return, while the viewport and the
// disposed bank stay allocated.
void WorldRenderer::Dispose() {
    if (world_ == nullptr) throw NullReferenceError("The world presenter was disposed already.");
    ConnectFrozenImages(nullptr);
    world_->SetEffectIndex(nullptr);
    index_.reset();
    world_->Dispose();
    world_.reset();
    if (palettes_ != nullptr) palettes_->Dispose();
}

// Render pass ----------------------------------------------------------------

namespace {

constexpr std::string_view WorldStageName = "Render: world renderables";
constexpr std::string_view OverlayStageName = "Render: world overlays";
constexpr std::string_view ScreenStageName = "Render: screen renderables";
constexpr std::string_view DrawName = "Render: draw";

// Covers both ways an entity can be unusable, so callers can test a pointer that may be null in
// one step.
bool Gone(const SimEntity* entity) { return entity == nullptr || entity->Destroyed(); }

// Moves the elements out of the source list, so appending does not copy the renderable pointers.
void Append(RenderableList& into, RenderableList more) {
    into.insert(into.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The samples are named after the dynamic type; its name lives as long as
// the program.
std::string_view TypeName(const void* object, const std::type_info& type) {
    return object != nullptr ? std::string_view(type.name()) : std::string_view("(null)");
}

template <class T>
std::string_view TypeNameOf(const T& object) {
    // typeid gives the dynamic type only for a polymorphic class; for another type the sample
    // would carry the static type's name.
    return TypeName(&object, typeid(object));
}

} // namespace

Int2Pair WorldRenderer::WorldToScreenScaledF(Float3Vector worldPixel) const {
    return viewport_->WorldToScreenScaledF(worldPixel);
}

std::optional<Float3Vector> WorldRenderer::WorldTint(Int3Position position) const {
    // An empty function means that no light was set, which callers can tell apart from a tint that
    // happens to be neutral.
    if (!tint_) return std::nullopt;
    return tint_(position);
}

void WorldRenderer::LoadComplete() {
    SimulationWorld& world = World();
    // The world finishes loading before a listener runs, so listeners see a loaded world.
    world.LoadComplete();
    if (SimEntity* entity = world.WorldEntity())
        for (WorldShownListener& l : entity->All<WorldShownListener>()) l.WorldShown(world, *this);
    for (ParticipantObject* participant : world.Participants())
        if (SimEntity* entity = participant->ParticipantEntity(); !Gone(entity))
            for (WorldShownListener& l : entity->All<WorldShownListener>()) l.WorldShown(world, *this);
}

// The index is updated second so that it takes in what the ticking components changed. After
// disposal World() throws before the null index is touched.
void WorldRenderer::TickRender() {
    World().TickRender(*this);
    index_->Update();
}

void WorldRenderer::SortForDrawing(RenderableList& renderables) {
    // The first operand is widened before the additions, so the whole sum is made in 64 bits. A
    // renderable at Y 1000 with offset 0 and ZOffset 24 has depth 1024 and ties with one at Y 1024
    // without either.
    auto depth = [](const RenderablePtr& r) {
        return static_cast<int64_t>(r->Position().Y) + r->Offset().Y + r->ZOffset();
    };
    // The sort has to be stable: with an unstable one, renderables of equal depth could swap
    // places from frame to frame and flicker.
    std::stable_sort(renderables.begin(), renderables.end(),
                     [&](const RenderablePtr& a, const RenderablePtr& b) { return depth(a) < depth(b); });
}

void WorldRenderer::RefreshPalettes() {
    WorldPaletteBank& bank = RequirePalettes();
    // The list stays empty when the world entity is gone, and the bank is still refreshed.
    std::vector<PaletteModifier*> modifiers;
    if (SimEntity* entity = World().WorldEntity(); !Gone(entity))
        for (PaletteModifier& modifier : entity->All<PaletteModifier>()) modifiers.push_back(&modifier);
    bank.Refresh(modifiers);
}

// Turns renderables into their drawable form, appending in the given order. A null renderable is
// an error, but a null result from PrepareRender is allowed and means there is nothing to draw.
void WorldRenderer::Prepare(const RenderableList& renderables, std::vector<PreparedRenderablePtr>& into) {
    PerfStats& statistics = PerfStats::Shared();
    for (const RenderablePtr& r : renderables) {
        if (r == nullptr) throw NullReferenceError("A renderable of the world is null.");
        PerfStatsScope sample = statistics.Begin(TypeNameOf(*r));
        PreparedRenderablePtr prepared = r->PrepareRender(*this);
        if (prepared != nullptr) into.push_back(std::move(prepared));
    }
}

void WorldRenderer::PrepareRenderables() {
    SimulationWorld& world = World();
    if (Gone(world.WorldEntity())) return;
    // Done before the collecting stages, so a renderable that looks at the palettes while being
    // prepared finds this frame's state.
    if (palettes_ != nullptr) RefreshPalettes();
    // A failed frame may have left entities behind that are gone since.
    inViewEntities_.clear();
    inViewSet_.clear();
    collectBuffer_.clear();
    for (SimEntity* entity : index_->QueryRect(viewport_->TopLeft(), viewport_->BottomRight())) {
        // An entity the query returns twice is kept once. The vector keeps the query's order,
        // which the hash set could not, and that order decides ties in the depth sort.
        if (inViewSet_.insert(entity).second) inViewEntities_.push_back(entity);
    }
    PerfStats& statistics = PerfStats::Shared();
    {
        PerfStatsScope stage = statistics.Begin(WorldStageName);
        CollectWorldRenderables();
    }
    {
        PerfStatsScope stage = statistics.Begin(OverlayStageName);
        CollectOverlays();
    }
    {
        PerfStatsScope stage = statistics.Begin(ScreenStageName);
        CollectScreenRenderables();
    }
    // Entities may be destroyed before the next frame, so their pointers are not held past the
    // collecting. InView therefore answers true only during the stages above.
    inViewEntities_.clear();
    inViewSet_.clear();
}

void WorldRenderer::CollectWorldRenderables() {
    SimulationWorld& world = World();
    for (SimEntity* entity : inViewEntities_) Append(collectBuffer_, entity->Renderables(*this));
    // Appended after the entities in view, so at equal depth the world entity's renderables are
    // drawn later and land on top.
    Append(collectBuffer_, world.WorldEntity()->Renderables(*this));
    if (auto* interaction = TypeCast<InteractionRenderer>(world.InputMode()))
        Append(collectBuffer_, interaction->WorldInteraction(*this, world));
    // Effects come from two places: those the index does not hold are asked every frame, while the
    // placed ones are asked only when the index finds them in the view's box.
    for (WorldEffect* effect : world.UnindexedEffects()) Append(collectBuffer_, effect->Renderables(*this));
    for (const Object* item : index_->PlacedItemsInBox(viewport_->TopLeft(), viewport_->BottomRight()))
        if (const auto* effect = TypeCast<WorldEffect>(item)) Append(collectBuffer_, effect->Renderables(*this));
    // Sorting comes before preparing because depth is read from the renderables, and Prepare keeps
    // the order it is given. The other two stages are not sorted.
    SortForDrawing(collectBuffer_);
    Prepare(collectBuffer_, worldRenderables_);
    collectBuffer_.clear();
}

// Stages 2 and 3 walk the same sources with their own interfaces: the
// providers of every entity in the world (partitioned ones only for entities
// in view), the marked entities' decorations, the effects and the input mode.
template <class Provider, class Decoration, class Effect, class Ask>
void WorldRenderer::CollectStage(std::vector<PreparedRenderablePtr>& into, const Ask& ask) {
    SimulationWorld& world = World();
    for (EntityComponentPair<Provider> pair : world.Components().All<Provider>()) {
        SimEntity& entity = *pair.Entity;
        if (!entity.InWorld() || entity.Destroyed()) continue;
        // The view test applies only to partitioned components. Others are asked wherever their
        // entity stands, for example when they draw something that reaches into view from outside
        // it.
        if (pair.Component->Partitioned() && !InView(entity)) continue;
        Prepare(ask(*pair.Component, entity), into);
    }
    if (MarkedEntitySet* marked = world.MarkedEntities())
        for (SimEntity* entity : marked->Members()) {
            // The marked set can hold null or entities that have left the world, so each member is
            // checked before its components are touched. There is no view test here.
            if (entity == nullptr || !entity->InWorld() || entity->Destroyed()) continue;
            for (Decoration& provider : entity->All<Decoration>()) Prepare(ask(provider, *entity), into);
        }
    // Goes through all effects of the world, placed or not, and keeps those that implement this
    // stage's interface.
    for (const std::unique_ptr<WorldEffect>& effect : world.Effects())
        if (auto* provider = TypeCast<Effect>(effect.get())) Prepare(ask(*provider), into);
    // The input mode is asked last, so in a list drawn in order its renderables lie over the rest.
    if (auto* interaction = TypeCast<InteractionRenderer>(world.InputMode())) Prepare(ask(*interaction, world), into);
}

namespace {

// What stage 2 asks of each source.
struct OverlayQuestions {
    // Overload resolution on the source's type picks the call, which lets CollectStage use one
    // ask(...) form for every source. A new kind of source needs an overload in both question
    // structs.
    WorldRenderer& renderer;
    RenderableList operator()(OverlayProvider& p, const SimEntity& e) const {
        return p.OverlayRenderables(e, renderer);
    }
    RenderableList operator()(DecorationProvider& p, const SimEntity& e) const {
        return p.DecorationRenderables(e, renderer);
    }
    RenderableList operator()(OverlayEffect& p) const { return p.OverlayRenderables(renderer); }
    RenderableList operator()(InteractionRenderer& p, SimulationWorld& w) const {
        return p.OverlayInteraction(renderer, w);
    }
};

// What stage 3 asks of each source.
struct ScreenQuestions {
    // The reference only has to live through the CollectStage call, since the struct is made as a
    // temporary there.
    WorldRenderer& renderer;
    RenderableList operator()(ScreenProvider& p, const SimEntity& e) const { return p.ScreenRenderables(e, renderer); }
    RenderableList operator()(ScreenDecorationProvider& p, const SimEntity& e) const {
        return p.ScreenDecorationRenderables(e, renderer);
    }
    RenderableList operator()(ScreenEffect& p) const { return p.ScreenRenderables(renderer); }
    RenderableList operator()(InteractionRenderer& p, SimulationWorld& w) const {
        return p.ScreenInteraction(renderer, w);
    }
};

} // namespace

void WorldRenderer::CollectOverlays() {
    CollectStage<OverlayProvider, DecorationProvider, OverlayEffect>(overlayRenderables_, OverlayQuestions{*this});
}

void WorldRenderer::CollectScreenRenderables() {
    CollectStage<ScreenProvider, ScreenDecorationProvider, ScreenEffect>(screenRenderables_, ScreenQuestions{*this});
}

RenderDebugOptions* WorldRenderer::DebugOptions() {
    // A separate flag is needed because null is a valid answer: without it, a world that lacks the
    // component would be searched again each frame. Whatever the first call finds, null included,
    // is kept.
    if (!debugOptionsResolved_) {
        SimEntity* entity = World().WorldEntity();
        if (!Gone(entity)) debugOptions_ = entity->GetOrDefault<RenderDebugOptions>();
        debugOptionsResolved_ = true;
    }
    return debugOptions_;
}

void WorldRenderer::BeginFrameHooks() {
    for (FrameHook* hook : frameHooks_) hook->FrameStarted();
}

void WorldRenderer::EndFrameHooks() {
    for (FrameHook* hook : frameHooks_) hook->FrameEnded();
}

void WorldRenderer::RunPostPasses(int32_t layer) {
    for (PostPass* pass : postPasses_) {
        // Disabled passes and those of other layers are skipped before the flush, so they do not
        // break up the batch. Draw asks for layers 2, 1 and 0, so a pass with another number does
        // not run from there.
        if (pass->Layer() != layer || !pass->Enabled()) continue;
        // Quads queued so far must be drawn before the pass, or they would come out on top of it
        // or be missed by it.
        WorldDrawView::Renderer().Flush();
        pass->Draw(*this);
    }
}

void WorldRenderer::Draw() {
    SimulationWorld& world = World();
    SimEntity* worldEntity = world.WorldEntity();
    if (Gone(worldEntity)) return;
    if (RenderDebugOptions* debug = DebugOptions()) debug->UpdateFrame();
    QuadBatchRenderer& renderer = WorldDrawView::Renderer();
    PerfStats& statistics = PerfStats::Shared();
    // The scope lasts until the method returns, so this sample covers the hooks and the whole
    // world pass.
    PerfStatsScope draw = statistics.Begin(DrawName);
    // The window may have been given another size since the last frame.
    viewport_->FollowWindowSize();
    // Runs after the viewport has its size for this frame and before the world buffer is opened.
    for (BeforeWorldPassHook* hook : beforeWorldPassHooks_) hook->BeforeWorldPass(*this);

    // The batch is empty between frames, so new mode values reach no quad
    // of the last one.
    renderMode_.Apply();
    // The world buffer is stretched over the whole screen, so it must cover
    // exactly the view: any other rectangle (the visible cells with their
    // margin, which are also clamped to the map) would shift and scale the
    // world against everything placed through the viewport (picking, the
    // screen-space decorations) and distort it where the view is wider than
    // the map. The renderables place themselves in absolute world pixels.
    renderer.BeginWorld(viewport_->TopLeft(), viewport_->ViewSize());
    if (depthMode_ != 0) renderer.EnableDepthBuffer();
    if (terrainLayer_ != nullptr) {
        {
            PerfStatsScope sample = statistics.Begin(TypeNameOf(*terrainLayer_));
            terrainLayer_->Draw(*this, *viewport_);
        }
        // Submits the terrain before the renderables are queued, so it lies beneath them.
        renderer.Flush();
    }
    // The list is in depth order from the sort, so later entries cover earlier ones.
    for (const PreparedRenderablePtr& r : worldRenderables_) {
        PerfStatsScope sample = statistics.Begin(TypeNameOf(*r));
        r->Render(*this);
    }
    if (depthMode_ != 0) renderer.ClearDepthBuffer();
    // Layers count down through the pass: 2 follows the world renderables, 1 follows the
    // AfterWorldDrawer components, and 0 follows the overlays.
    RunPostPasses(2);
    for (AfterWorldDrawer& drawer : worldEntity->All<AfterWorldDrawer>()) drawer.DrawAfterWorld(*this);
    if (depthMode_ != 0) renderer.ClearDepthBuffer();
    RunPostPasses(1);
    for (AfterPostPassDrawer& drawer : worldEntity->All<AfterPostPassDrawer>()) drawer.DrawAfterPostPasses(*this);
    // The overlays below are drawn without the depth buffer, so only their order decides what
    // covers what.
    if (depthMode_ != 0) renderer.DisableDepthBuffer();
    renderer.Flush();

    // Overlays of one kind are drawn together, kinds in the order they first
    // appear, so that a kind's state changes are paid once.
    std::vector<const std::type_info*> kinds;
    for (const PreparedRenderablePtr& r : overlayRenderables_) {
        const PreparedRenderable& item = *r;
        const std::type_info* kind = &typeid(item);
        // Compares the type descriptions by value and not by address, because one type may have
        // several std::type_info objects, for instance across shared libraries.
        if (std::find_if(kinds.begin(), kinds.end(), [&](const std::type_info* k) { return *k == *kind; }) ==
            kinds.end())
            kinds.push_back(kind);
    }
    // Walks the list once per kind, keeping list order within a kind. Overlays of kinds A, B, A,
    // C, B are drawn as A, A, B, B, C.
    for (const std::type_info* kind : kinds)
        for (const PreparedRenderablePtr& r : overlayRenderables_) {
            const PreparedRenderable& item = *r;
            if (typeid(item) == *kind) r->Render(*this);
        }
    RunPostPasses(0);
    renderer.Flush();
}

void WorldRenderer::DrawScreenSpace() {
    QuadBatchRenderer& renderer = WorldDrawView::Renderer();
    // The flag is on only around the screen renderables; the debug outlines below are drawn with
    // it off.
    renderer.EnableScreenBlitFlag();
    for (const PreparedRenderablePtr& r : screenRenderables_) r->Render(*this);
    renderer.DisableScreenBlitFlag();
    // Tests the world itself first because DebugOptions can call World(), which throws after
    // disposal. This method then still reaches the clearing at its end.
    RenderDebugOptions* debug = world_ != nullptr && !Gone(world_->WorldEntity()) ? DebugOptions() : nullptr;
    if (debug != nullptr && !PlatformPaths::IsPlatformKind4()) {
        if (debug->ShowRenderGeometry()) {
            // The outlines need the lists Draw has already used, which is why all three are kept
            // until the end of this method.
            for (const PreparedRenderablePtr& r : worldRenderables_) r->RenderDebugBounds(*this);
            for (const PreparedRenderablePtr& r : overlayRenderables_) r->RenderDebugBounds(*this);
            for (const PreparedRenderablePtr& r : screenRenderables_) r->RenderDebugBounds(*this);
        }
        if (debug->ShowEntityIndex()) DrawEntityIndexOutlines();
    }
    renderer.Flush();
    // Clearing is unconditional, so the next prepare starts from empty lists even when the frame
    // drew nothing. The vectors keep their capacity, which spares new allocations each frame.
    worldRenderables_.clear();
    overlayRenderables_.clear();
    screenRenderables_.clear();
}

// Converts the index's rectangles and polygons from world pixels to view pixels, so the outlines
// follow the camera's position and zoom. They use a fixed line width of 1.
void WorldRenderer::DrawEntityIndexOutlines() {
    static constexpr ArgbColor RectColour{0xFF00FA9Au};
    static constexpr ArgbColor PolygonColour{0xFFFF4500u};
    ShapeDrawer& shapes = WorldDrawView::Renderer().ScreenShapeDrawer();
    auto point = [](Int2Pair p) { return Float3Vector(static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f); };
    const ParticipantObject* viewer = World().LocalParticipant();
    for (const IntRect& rect : index_->AllRenderRects(viewer)) {
        Float3Vector a(static_cast<float>(rect.X), static_cast<float>(rect.Y), 0.0f);
        // The opposite corner is the origin plus the size: a rectangle at X 10 with width 5 runs
        // from 10 to 15. Both corners are converted separately, so the drawn size scales with the
        // view.
        Float3Vector b(static_cast<float>(rect.X + rect.Width), static_cast<float>(rect.Y + rect.Height), 0.0f);
        shapes.DrawRect(point(viewport_->WorldToScreenScaledF(a)), point(viewport_->WorldToScreenScaledF(b)), 1.0f,
                        RectColour);
    }
    for (const Polygon& polygon : index_->AllShapes(viewer)) {
        // A polygon may carry no vertex list at all, and this must be checked before the list is
        // read. An empty list is caught further down, where nothing is drawn without points.
        if (polygon.Vertices() == nullptr) continue;
        std::vector<Float3Vector> points;
        for (Int2Pair p : *polygon.Vertices()) points.push_back(point(viewport_->WorldToScreenScaled(p)));
        if (!points.empty()) shapes.DrawPolyline(points, PolygonColour, true, 1, 1.0f);
    }
}

} // namespace Veltor
