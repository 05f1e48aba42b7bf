/*
 * Keeps one decoration per map cell and draws them through a sprite layer. AddAtCell and
 * RemoveAtCell only record the wanted state in pending_; each tick ApplyPending moves the entries
 * of visible cells into placed_ and the sprite layer, which change together, and holds the others
 * back. WorldLoaded must run before anything can be shown, since it makes the sprite layer and
 * places the initial decorations. Effects take a separate path: they are queued as frame-end tasks
 * and never touch the stored decorations.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationSpriteLayer.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

namespace {

// Used in the constructor's initialiser list, so a world without a map fails before map_ can hold
// a null pointer.
GridMap& RequireMap(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("A cell decoration layer needs a world with a map.");
    return *world.Map();
}

} // namespace

// hasEffect_ requires a non-empty image name and at least one sequence; the task made in
// SpawnEffect relies on both when it dereferences EffectImage and draws from EffectSequences.
CellDecorationSpriteLayer::CellDecorationSpriteLayer(SimulationWorld& world, const CellDecorationLayerConfig& config,
                                                     const SequenceCache* sequences)
    : config_(&config), world_(&world), map_(&RequireMap(world)), sequenceCache_(sequences), random_(&ProcessRandom()),
      hasEffect_(config.EffectImage.has_value() && !config.EffectImage->empty() && !config.EffectSequences.empty()) {
    if (config.EffectOffset.Length < 0)
        throw ContentError(
            fmt::format("{}: EffectOffset must not be negative, not {}.", LayerName(), config.EffectOffset.Length));
    // Without a cache sequences_ stays empty, and WorldLoaded then throws because it finds no
    // frames.
    if (sequences == nullptr) return;
    for (const std::string& name : sequences->SequenceNames(config.Image))
        sequences_.Set(name, sequences->GetSequence(config.Image, name));
}

CellDecorationSpriteLayer::~CellDecorationSpriteLayer() = default;

std::string CellDecorationSpriteLayer::LayerName() const {
    return fmt::format("Cell decoration layer '{}'", config_->DecorationType);
}

void CellDecorationSpriteLayer::WorldLoaded(SimulationWorld& world, WorldRenderer& renderer) {
    if (layer_ != nullptr) throw InvalidOperationError(LayerName() + " has been told of the loaded world already.");
    if (disposed_) throw ObjectDisposedError("CellDecorationSpriteLayer");
    // Frames of all sequences are gathered, not just those placed at first, because later hits may
    // show any of them and the single sprite layer has one blend mode.
    std::vector<const SpriteFrame*> frames;
    for (const auto& [name, sequence] : sequences_)
        for (int32_t f = 0; f < sequence->Length(); ++f) frames.push_back(&sequence->SpriteForFrame(f));
    // This must come before frames.front(), which is undefined on an empty vector.
    if (frames.empty())
        throw ContentError(fmt::format("{}: the image '{}' has no frames.", LayerName(), config_->Image));
    const SpriteFrame fallback = CellLayerFallbackSprite(*frames.front());
    const uint8_t blendMode =
        CommonBlendMode(frames, fmt::format("{}: all decorations of a layer must share one blend mode.", LayerName()));

    // Checked before anything is made, so a bad entry leaves no layer behind.
    for (const auto& [cell, initial] : config_->InitialDecorations) {
        // A sequence name the image lacks is no error: it is passed over here and again when
        // placing. For a known sequence of 4 frames, 0 to 3 are accepted.
        const std::shared_ptr<SpriteSequenceBase>* sequence = sequences_.Find(initial.Sequence);
        if (sequence != nullptr && (initial.Frame < 0 || initial.Frame >= (*sequence)->Length()))
            throw ContentError(fmt::format("{}, initial decoration at {},{}: frame {} lies outside the {} frames of "
                                           "'{}'.",
                                           LayerName(), cell.X(), cell.Y(), initial.Frame, (*sequence)->Length(),
                                           initial.Sequence));
    }
    palette_ = CellLayerPalette(renderer, config_->Palette);
    layer_ =
        std::make_unique<CellSpriteLayer>(world, renderer, fallback, blendMode, world.Kind() != WorldKind::MapEditing);
    for (const auto& [cell, initial] : config_->InitialDecorations) {
        const std::shared_ptr<SpriteSequenceBase>* sequence = sequences_.Find(initial.Sequence);
        if (sequence == nullptr) continue;
        // Initial decorations go straight into placed_ and the sprite layer, without waiting in
        // pending_ for their cell to become visible.
        placed_.Set(cell, CellDecoration{initial.Sequence, initial.Frame, *sequence});
        layer_->Update(cell, **sequence, palette_, initial.Frame);
    }
}

void CellDecorationSpriteLayer::SpawnEffect(PackedCell cell) {
    if (random_->Next(0, 100) > config_->EffectChance) return;
    Int3Position position = map_->CellCentre(cell);
    const int32_t d = config_->EffectOffset.Length;
    if (d != 0) {
        const int32_t x = random_->Next(-d, d);
        const int32_t y = random_->Next(-d, d);
        position = position + Int3Offset(x, y, 0);
        // The sideways shift may land over ground of another height, so the height above terrain
        // is taken off to put the effect on the surface.
        position = position - Int3Offset(0, 0, map_->HeightAboveTerrain(position));
    }
    if (sequenceCache_ == nullptr) return;
    // The task runs later, at the end of the frame, so it captures copies of these pointers and
    // the position instead of this. What they point to must still exist then, but the layer itself
    // need not.
    const SequenceCache* cache = sequenceCache_;
    const CellDecorationLayerConfig* config = config_;
    MtRandom* random = random_;
    world_->AddFrameEndTask([cache, config, random, position](SimulationWorld& world) {
        std::string sequence = RandomElement(config->EffectSequences, *random);
        world.AddEffect(PositionedSpriteEffect::AtPosition(position, world, *cache, *config->EffectImage,
                                                           std::move(sequence), config->EffectPalette, false, 0));
    });
}

void CellDecorationSpriteLayer::AddAtCell(PackedCell cell) {
    if (!map_->Contains(cell)) return;
    // The effect comes before the test for sequences, so it does not depend on the layer having
    // decorations to place.
    if (hasEffect_) SpawnEffect(cell);
    if (sequences_.Empty()) return;

    const CellDecoration* base = nullptr;
    // A pending entry wins over the placed one so that hits add up before they are applied: with
    // frame 1 placed, two hits queue frame 2 and then frame 3. A pending removal has no sequence
    // and cannot serve as the base.
    if (const CellDecoration* pending = pending_.Find(cell); pending != nullptr && pending->Sequence != nullptr)
        base = pending;
    else
        base = placed_.Find(cell);
    // The first mark on a cell starts at frame 0 of a randomly drawn sequence.
    if (base == nullptr) {
        auto [name, sequence] = PickSequence(cell);
        pending_.Set(cell, CellDecoration{std::move(name), 0, std::move(sequence)});
        return;
    }
    // The entry is copied because the placed one must keep matching what the sprite layer shows
    // until ApplyPending runs.
    CellDecoration next = *base;
    const int32_t length = sequences_.Get(next.SequenceName)->Length();
    // In a sequence of 4 frames, frame 2 becomes 3 and frame 3 stays; the entry is queued in
    // either case.
    if (next.Frame < length - 1) next.Frame += 1;
    pending_.Set(cell, std::move(next));
}

// Needs a non-empty sequences_ to draw from, which AddAtCell has tested before the call.
std::pair<std::string, std::shared_ptr<SpriteSequenceBase>> CellDecorationSpriteLayer::PickSequence(PackedCell) {
    auto [name, sequence] = RandomElement(sequences_, *random_);
    return {std::move(name), std::move(sequence)};
}

void CellDecorationSpriteLayer::RemoveAtCell(PackedCell cell) {
    if (!map_->Contains(cell)) return;
    const CellDecoration* pending = pending_.Find(cell);
    CellDecoration removal = pending != nullptr ? *pending : CellDecoration{};
    // A null Sequence is the mark of a removal that ApplyPending looks for. It replaces any hit
    // still waiting for the cell.
    removal.Sequence = nullptr;
    pending_.Set(cell, std::move(removal));
}

void CellDecorationSpriteLayer::ApplyPending() {
    // Until the sprite layer exists the entries stay in pending_, so hits made before WorldLoaded
    // are applied afterwards and not lost.
    if (layer_ == nullptr || disposed_ || pending_.Empty()) return;
    OrderedMap<PackedCell, CellDecoration> waiting;
    for (const auto& [cell, entry] : pending_) {
        // A hidden cell keeps its last shown look; its entry waits, and later hits build on it,
        // until a tick finds the cell visible.
        if (world_->NotVisibleAtCell(cell)) {
            waiting.Set(cell, entry);
            continue;
        }
        if (entry.Sequence == nullptr) {
            placed_.Remove(cell);
            layer_->Clear(cell);
        } else {
            placed_.Set(cell, entry);
            layer_->Update(cell, *entry.Sequence, palette_, entry.Frame);
        }
    }
    // Replaced only after the loop, since changing pending_ during the iteration could disturb it.
    pending_ = std::move(waiting);
}

void CellDecorationSpriteLayer::Tick(SimEntity&) { ApplyPending(); }

void CellDecorationSpriteLayer::Render(WorldRenderer& renderer) {
    // Drawing before the world has loaded, or after disposal, does nothing and does not throw.
    if (layer_ == nullptr || disposed_) return;
    layer_->Draw(renderer.Viewport());
}

void CellDecorationSpriteLayer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The pointer is kept after the release, so Render and ApplyPending must test disposed_ as
    // well as layer_.
    if (layer_ != nullptr) layer_->Dispose();
}

void CellDecorationSpriteLayer::Disposing(SimEntity&) { Dispose(); }

const TypeInfo& CellDecorationSpriteLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellDecorationSpriteLayer>("CellDecorationSpriteLayer")
                                      .Interface<CellDecorationLayer>()
                                      .Interface<TickingComponent>()
                                      .Interface<WorldShownListener>()
                                      .Interface<TerrainOverlay>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
