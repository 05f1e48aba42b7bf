#include "Veltor.Game/Presentation/WorldRenderer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Simulation/ComponentRegistry.h"
#include "Veltor.Game/Simulation/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor {

namespace {

float F(int32_t v) { return static_cast<float>(v); }

int32_t Round(float v) { return RoundToInteger<int32_t>(v); }

} // namespace

WorldRenderer::WorldRenderer(std::unique_ptr<SimulationWorld> world, WorldRenderTarget& target,
                             const ViewSizeDefaults& viewportSettings, const GraphicsSettings& graphicsSettings,
                             std::unique_ptr<WorldPaletteBank> palettes, const EntityIndexConfig& indexConfig)
    : world_(std::move(world)), target_(&target), palettes_(std::move(palettes)) {
    if (world_ == nullptr) throw NullReferenceError("The world presenter was given no world.");
    GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world presenter's world has no map.");
    tileSize_ = Int2Pair(map->Shape().TileSize());
    tileScale_ = map->Shape().TileScale();
    index_ = std::make_unique<EntityIndex>(*world_, indexConfig);
    index_->AttachRenderer(*this);
    ConnectFrozenImages(index_.get());
    viewport_ = std::make_unique<Veltor::Viewport>(*this, viewportSettings, world_->GameSettingsSection(),
                                                   graphicsSettings);
    if (palettes_ != nullptr) {
        for (EntityComponentPair<PaletteProvider> pair : world_->Components().All<PaletteProvider>())
            pair.Component->FillPalettes(*this);
        for (ParticipantObject* participant : world_->Participants())
            UpdateParticipantPalettes(participant->PlayerName(), participant->CurrentColour(), false);
    }
}

WorldPaletteBank& WorldRenderer::RequirePalettes() const {
    if (palettes_ == nullptr) throw NullReferenceError("The world presenter has no palette bank.");
    return *palettes_;
}

std::shared_ptr<PaletteReference> WorldRenderer::PaletteRef(std::string_view name) {
    return RequirePalettes().NewReference(name);
}

std::shared_ptr<PaletteReference> WorldRenderer::CachedPaletteRef(std::string_view name) {
    if (name.empty()) return nullptr;
    if (const std::shared_ptr<PaletteReference>* cached = paletteRefs_.Find(name)) return *cached;
    std::shared_ptr<PaletteReference> made = PaletteRef(name);
    paletteRefs_.Add(std::string(name), made);
    return made;
}

void WorldRenderer::AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette,
                               bool allowModifiers, bool replaceExisting) {
    WorldPaletteBank& bank = RequirePalettes();
    if (replaceExisting && bank.Contains(name)) {
        ReplacePalette(name, palette);
        return;
    }
    int32_t rows = bank.Rows();
    bank.AddPalette(name, std::move(palette), allowModifiers);
    if (bank.Rows() != rows) palettesChanged_.Raise();
}

void WorldRenderer::ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette) {
    WorldPaletteBank& bank = RequirePalettes();
    bank.ReplacePalette(name, palette);
    if (const std::shared_ptr<PaletteReference>* cached = paletteRefs_.Find(name)) bank.Repoint(**cached);
}

void WorldRenderer::SetPaletteColourShift(std::string_view name, float red, float green, float blue, float weightA,
                                          float weightB) {
    RequirePalettes().SetParameters(name, red, green, blue, weightA, weightB);
}

void WorldRenderer::UpdateParticipantPalettes(std::string_view participantName, ArgbColor colour,
                                              bool replaceExisting) {
    RequirePalettes();
    SimEntity* worldEntity = World().WorldEntity();
    if (worldEntity == nullptr) return;
    for (ParticipantPaletteProvider& provider : worldEntity->All<ParticipantPaletteProvider>())
        provider.UpdateParticipantPalettes(*this, participantName, colour, replaceExisting);
}

WorldRenderer::~WorldRenderer() {
    // The index listens to the world; it goes first.
    if (world_ != nullptr) ConnectFrozenImages(nullptr);
    index_.reset();
}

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

Float2Vector WorldRenderer::ScreenPosition(Int3Position p) const {
    float s = F(tileScale_);
    return {F(p.X) * F(tileSize_.X) / s, F(p.Y - p.Z) * F(tileSize_.Y) / s};
}

Float3Vector WorldRenderer::ScreenPositionWithDepth(Int3Position p) const {
    Float2Vector xy = ScreenPosition(p);
    return {xy.X, xy.Y, F(p.Y) * F(tileSize_.Y) / F(tileScale_)};
}

Int2Pair WorldRenderer::ScreenPixelPosition(Int3Position p) const {
    Float2Vector xy = ScreenPosition(p);
    return {Round(xy.X), Round(xy.Y)};
}

Float3Vector WorldRenderer::ScreenPixelPositionWithDepth(Int3Position p) const {
    Float3Vector v = ScreenPositionWithDepth(p);
    return {F(Round(v.X)), F(Round(v.Y)), v.Z};
}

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

Int3Position WorldRenderer::WorldPosition(Int2Pair pixel) const {
    int32_t x = Divide(tileScale_ * pixel.X, tileSize_.X);
    int32_t y = Divide(tileScale_ * pixel.Y, tileSize_.Y);
    return {x, y, 0};
}

void WorldRenderer::Dispose() {
    if (world_ == nullptr) throw NullReferenceError("The world presenter was disposed already.");
    ConnectFrozenImages(nullptr);
    index_.reset();
    world_->Dispose();
    world_.reset();
    if (palettes_ != nullptr) palettes_->Dispose();
}

} // namespace Veltor
