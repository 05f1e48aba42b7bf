/*
 * Runs a two-state cycle held in armed_: Landing goes to Arm, which sets or clears it by the
 * terrain under the entity, and Tick goes to Check, which spends it on one sprite. The sprite's
 * look is copied from the config once, on construction, while the terrain list and height limit
 * are read from the config at each use.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/GroundContactEffect.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/CellTerrainName.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

namespace Veltor::Common {

std::unique_ptr<Object> GroundContactEffectConfig::Create(EntityInitContext&) const {
    return std::make_unique<GroundContactEffect>(*this);
}

const TypeInfo& GroundContactEffectConfig::StaticType() {
    using C = GroundContactEffectConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("GroundContactEffectConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("Sequences", &C::Sequences)
                                      .Marker(SequenceReferenceMarker{"Sequences", "Image", false, true})
                                      .Field("Palette", &C::Palette)
                                      .Field("TerrainTypes", &C::TerrainTypes)
                                      .Field("EffectFlag", &C::EffectFlag)
                                      .Field("MaxHeight", &C::MaxHeight)
                                      .Creatable();
    return info;
}

GroundContactEffect::GroundContactEffect(const GroundContactEffectConfig& config) : ConditionalComponentOf(&config) {
    settings_.Image = config.Image.value_or("");
    settings_.Sequences = config.Sequences;
    settings_.Palette = config.Palette;
    settings_.VisibleThroughFog = config.EffectFlag;
}

// An empty list allows the cell without looking it up. With a list, a cell for which no terrain
// name is found is refused.
bool GroundContactEffect::TerrainAllows(const GridMap& map, PackedCell cell) const {
    if (Config().TerrainTypes.empty()) return true;
    const std::optional<std::string_view> terrain = CellTerrainName(map, cell);
    return terrain && Config().TerrainTypes.contains(std::string(*terrain));
}

// Assigns the result rather than only setting it, so a landing over refused terrain also cancels
// an arming that has not been spent yet.
void GroundContactEffect::Arm(SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    armed_ = map != nullptr && TerrainAllows(*map, entity.Location());
}

void GroundContactEffect::Check(SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    if (!armed_ || map == nullptr) return;
    // A height equal to MaxHeight still counts as close enough. A higher entity stays armed and is
    // measured again next tick.
    if (map->HeightAboveTerrain(entity.CenterPosition()) > Config().MaxHeight) return;
    Spawn(entity);
    armed_ = false;
}

void GroundContactEffect::Spawn(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    const Int3Position centre = entity.CenterPosition();
    // Taking the height off the centre's Z gives the terrain point straight below: a centre at Z
    // 900 that is 700 above the terrain puts the sprite at Z 200. Without a map the sprite is
    // placed at the centre itself.
    const int32_t height = world.Map() != nullptr ? world.Map()->HeightAboveTerrain(centre) : 0;
    const Int3Position ground(centre.X, centre.Y, centre.Z - height);
    world.AddFrameEndTask(
        SpawnAnimationTask(settings_, ground, TurnAngle::Zero, ShownSequences(world), &ProcessRandom()));
}

const TypeInfo& GroundContactEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GroundContactEffect>("GroundContactEffect")
                                      .Base<ConditionalComponent>()
                                      .Interface<LandingListener>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
