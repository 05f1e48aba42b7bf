/*
 * Draws an entity's indicated path as an overlay. The source component owns the path; the effect
 * keeps a copy, and Tick compares the two and rebuilds the drawn points when they differ. The
 * render methods read only those points, so a new path shows after the next Tick. Shown gates both
 * the marker and the lines, but following the path goes on while nothing is shown.
 */
#include "Veltor.Mods.Common/Production/EffectTrail.h"

#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/PathIndicatorSource.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

namespace Veltor::Common {

const TypeInfo& EffectTrail::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EffectTrail>("EffectTrail").Base<WorldEffect>().Interface<OverlayEffect>();
    return info;
}

namespace {

const GridMap& TrailMapOf(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("A path indicator needs a world with a map.");
    return *world.Map();
}

} // namespace

EffectTrail::EffectTrail(std::shared_ptr<SimEntity> entity, const PathIndicatorSource& source,
                         const SequenceCache* sequences)
    : entity_(std::move(entity)), source_(&source) {
    // Must come before the map lookup and the rebuild, which both dereference the entity.
    if (entity_ == nullptr) throw ArgumentNullError("entity");
    const GridMap& map = TrailMapOf(entity_->World());
    const PathIndicatorLook& look = source.IndicatorLook();
    // Either animation pointer may stay null: the look can name no image, or only one of the two
    // sequences. Later code tests each pointer by itself.
    if (sequences != nullptr && look.MarkerImage.has_value()) {
        if (look.LoopSequence.has_value()) {
            loopAnimation_ = std::make_unique<SpriteAnimation>(map, *sequences, *look.MarkerImage);
            loopAnimation_->PlayRepeating(*look.LoopSequence);
        }
        if (look.OnceSequence.has_value()) {
            onceAnimation_ = std::make_unique<SpriteAnimation>(map, *sequences, *look.MarkerImage);
            onceAnimation_->Play(*look.OnceSequence);
        }
    }
    // Built at once, so the first Tick finds a copy to compare with and Rebuilds() is already 1.
    RebuildPoints(entity_->World());
}

// Copies the source's path and turns it into world positions. With a path of two cells the result
// is three points: the start, then the two centres. The start is computed only here, so it stays
// put until the path next changes.
void EffectTrail::RebuildPoints(const SimulationWorld& world) {
    pathCopy_ = source_->IndicatedPath();
    ++rebuilds_;
    points_.clear();
    const GridMap& map = TrailMapOf(world);
    for (PackedCell cell : *pathCopy_) points_.push_back(map.CellCentre(cell));
    // An empty path gets no start point either. The render methods rely on this: empty points mean
    // nothing to draw, and front() below needs an element.
    if (points_.empty()) return;
    // The path starts where the entity's rules would send something out.
    const ExitPoint* host = ExitPoint::NearestExit(*entity_, points_.front(), "");
    // Without a matching exit the offset is zero and the line starts at the entity's centre.
    const Int3Position start = entity_->CenterPosition() + (host != nullptr ? host->Info().SpawnOffset : Int3Offset{});
    points_.insert(points_.begin(), start);
}

void EffectTrail::Tick(SimulationWorld& world) {
    if (loopAnimation_ != nullptr) loopAnimation_->Tick();
    if (onceAnimation_ != nullptr) onceAnimation_->Tick();
    // Compares by content, so a path that was reset to the same cells neither rebuilds the points
    // nor restarts the marker.
    if (!pathCopy_.has_value() || source_->IndicatedPath() != *pathCopy_) {
        RebuildPoints(world);
        // The one-shot animation exists only if the look had a OnceSequence at construction; this
        // dereference needs the look to keep it.
        if (onceAnimation_ != nullptr) onceAnimation_->Play(*source_->IndicatorLook().OnceSequence);
    }
    // The flag keeps later ticks from queueing the removal a second time.
    if ((!entity_->InWorld() || entity_->IsDead()) && !removalQueued_) {
        removalQueued_ = true;
        QueueEffectRemoval(world, *this);
    }
}

// Tests run from cheap to specific, and a true result guarantees a non-null owner, which
// LineRenderables depends on.
bool EffectTrail::Shown() const {
    if (!entity_->InWorld()) return false;
    const ParticipantObject* owner = entity_->Owner();
    const SimulationWorld& world = entity_->World();
    if (owner == nullptr || !owner->IsAlliedWith(world.LocalParticipant())) return false;
    const MarkedEntitySet* selection = world.MarkedEntities();
    return selection != nullptr && selection->Contains(*entity_);
}

RenderableList EffectTrail::MarkerRenderables(WorldRenderer& renderer) const {
    RenderableList result;
    if (!Shown() || points_.empty() || (onceAnimation_ == nullptr && loopAnimation_ == nullptr)) return result;
    const std::optional<PaletteReference> palette = EffectPalette(renderer, source_->MarkerPalette());
    const Int3Position last = points_.back();
    // The one-shot items go into the list before the looping ones; a missing animation is skipped.
    for (const SpriteAnimation* animation : {onceAnimation_.get(), loopAnimation_.get()}) {
        if (animation == nullptr) continue;
        for (SpriteDrawItem& item : animation->Render(last, palette))
            result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    }
    return result;
}

RenderableList EffectTrail::LineRenderables() const {
    RenderableList result;
    if (entity_->World().GameSettingsSection().DrawPathLines == 0 || !Shown() || points_.empty()) return result;
    // Owner() needs no null check here because Shown() has already refused an entity without one.
    const ArgbColor colour = entity_->Owner()->CurrentColour();
    const int32_t width = source_->IndicatorLook().LineWidth;
    // Starts at 1 to pair each point with the one before it: three points give two segments.
    for (std::size_t i = 1; i < points_.size(); ++i)
        result.push_back(std::make_shared<PolylineRenderable>(std::vector<Int3Position>{points_[i - 1], points_[i]},
                                                              colour, width, 1));
    return result;
}

RenderableList EffectTrail::OverlayRenderables(WorldRenderer& renderer) {
    RenderableList result = MarkerRenderables(renderer);
    RenderableList lines = LineRenderables();
    result.insert(result.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    return result;
}

} // namespace Veltor::Common
