/*
 * Drops sprites along an entity's path, at separate intervals for moving and standing still. Each
 * tick compares the centre with lastPosition_, counts towards the current interval and, once it is
 * reached, picks a cell, an offset and a facing and queues the sprite for the end of the frame.
 * The remembered position and facing advance only when such a pass completes, so they describe the
 * previous pass, not the previous tick. AddedToWorld sets the position afresh before that cycle
 * begins.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEmitter.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/CellTerrainName.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

bool HasSpriteSequences(const EntityDescriptor* descriptor) {
    return descriptor != nullptr && descriptor->Configs().Get<MapSpriteSequencesConfig>() != nullptr;
}

} // namespace

void TrailEmitterConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // One source is enough: the owner's own descriptor or the one named world. Only the presence
    // of a sequences config is tested, not whether it holds the image.
    if (!HasSpriteSequences(owner.Descriptor) && !HasSpriteSequences(rules.Descriptors().TryGetValue("world")))
        throw ContentError(fmt::format("A trail emitter finds no sprite sequences to show its image {} with.",
                                       Image.value_or("(none)")));
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> TrailEmitterConfig::Create(EntityInitContext&) const {
    return std::make_unique<TrailEmitter>(*this);
}

const TypeInfo& TrailEmitterConfig::StaticType() {
    using C = TrailEmitterConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TrailEmitterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("Sequences", &C::Sequences)
                                      .Marker(SequenceReferenceMarker{"Sequences", "Image", false, true})
                                      .Field("Palette", &C::Palette)
                                      .Field("TerrainTypes", &C::TerrainTypes)
                                      .Field("Offsets", &C::Offsets)
                                      .Field("PlaceMode", &C::PlaceMode)
                                      .Field("EffectFlag", &C::EffectFlag)
                                      .Field("SpawnWhileIdle", &C::SpawnWhileIdle)
                                      .Field("IdleInterval", &C::IdleInterval)
                                      .Field("SpawnWhileMoving", &C::SpawnWhileMoving)
                                      .Field("MovingInterval", &C::MovingInterval)
                                      .Field("StartDelay", &C::StartDelay)
                                      .Field("UsePreviousPosition", &C::UsePreviousPosition)
                                      .Creatable();
    return info;
}

TrailEmitter::TrailEmitter(const TrailEmitterConfig& config)
    : ConditionalComponentOf(&config), interval_(config.StartDelay) {
    settings_.Image = config.Image.value_or("");
    settings_.Sequences = config.Sequences;
    settings_.Palette = config.Palette;
    settings_.VisibleThroughFog = config.EffectFlag;
}

void TrailEmitter::OnCreated(SimEntity& entity) {
    frame_ = entity.GetOrDefault<ModelFrameView>();
    facingSource_ = entity.GetOrDefault<FacingMover>();
    // CurrentFacing reads facingSource_, so this must follow its lookup; without a mover the
    // facing is zero.
    lastFacing_ = CurrentFacing();
    lastPosition_ = entity.CenterPosition();
    ConditionalComponentOf::OnCreated(entity);
}

// Takes the position anew on entry, so that a change made between creation and entry is not
// mistaken for movement.
void TrailEmitter::AddedToWorld(SimEntity& entity) { lastPosition_ = entity.CenterPosition(); }

TurnAngle TrailEmitter::CurrentFacing() const {
    return facingSource_ != nullptr ? facingSource_->Facing() : TurnAngle::Zero;
}

void TrailEmitter::Tick(SimEntity& entity) {
    if (!entity.InWorld() || IsDisabled()) return;
    const TrailEmitterConfig& config = Config();
    const Int3Position centre = entity.CenterPosition();
    wasIdle_ = !moved_;
    // Compares with the last completed pass, so an entity that has moved and stopped still counts
    // as moving until the next pass stores its new place.
    moved_ = centre != lastPosition_;
    if (moved_ ? !config.SpawnWhileMoving : !config.SpawnWhileIdle) return;
    // wasIdle_ is the opposite of the previous moved_, so equality means the state has just
    // changed: idle before gives true, and moving now gives true. The count then restarts with
    // StartDelay; a negative StartDelay leaves the running count and interval alone.
    if (moved_ == wasIdle_ && config.StartDelay >= 0) {
        interval_ = config.StartDelay;
        counter_ = 0;
    }
    counter_ += 1;
    // An interval of 3 lets every third counted tick through; 0 and 1 both let each one through.
    if (counter_ < interval_) return;

    SimulationWorld& world = entity.World();
    const GridMap* map = world.Map();
    const Int3Position base = config.UsePreviousPosition ? lastPosition_ : centre;
    if (map == nullptr) return;
    const PackedCell cell = map->CellOfPosition(base);
    // Returning here leaves the counter as it is, so a due sprite appears on the first counted
    // tick whose base is back on the map.
    if (!map->Contains(cell)) return;

    // Steps through the offsets in turn, even when the terrain then refuses the sprite: of three
    // offsets, index 2 becomes 3 and wraps to 0. An empty list keeps the index at 0, and it is not
    // used for reading below.
    offsetIndex_ += 1;
    if (offsetIndex_ >= static_cast<int32_t>(config.Offsets.size())) offsetIndex_ = 0;
    bool allowed = true;
    if (!config.TerrainTypes.empty()) {
        const std::optional<std::string_view> terrain = CellTerrainName(*map, cell);
        allowed = terrain && config.TerrainTypes.contains(std::string(*terrain));
    }
    if (allowed) {
        TurnAngle facing = config.UsePreviousPosition ? lastFacing_ : CurrentFacing();
        // Sprites placed one after another in the same cell share the first one's facing, even if
        // the entity has turned meanwhile.
        if (hasLastCell_ && cell == lastCell_) facing = lastCellFacing_;
        Int3Position position = map->CellCentre(cell);
        if (config.PlaceMode == TrailEmitterConfig::AtOffsetPlacement) {
            Int3Offset offset = config.Offsets.empty() ? Int3Offset::Zero : config.Offsets[offsetIndex_];
            // The offset turns with the entity's present orientation, even when the base is the
            // previous position. Without a model frame it is added unturned.
            if (frame_ != nullptr)
                offset = frame_->LocalToWorld(offset.Rotate(frame_->QuantizeRotation(entity.Orientation())));
            position = base + offset;
        }
        world.AddFrameEndTask(SpawnAnimationTask(settings_, position, facing, ShownSequences(world), &ProcessRandom()));
        lastCell_ = cell;
        hasLastCell_ = true;
        lastCellFacing_ = facing;
    }
    // Runs for refused terrain too, so the next interval starts from here either way. It must come
    // after the placement above, which may still need the old position and facing.
    lastPosition_ = centre;
    lastFacing_ = CurrentFacing();
    counter_ = 0;
    interval_ = moved_ ? config.MovingInterval : config.IdleInterval;
}

const TypeInfo& TrailEmitter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TrailEmitter>("TrailEmitter")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
