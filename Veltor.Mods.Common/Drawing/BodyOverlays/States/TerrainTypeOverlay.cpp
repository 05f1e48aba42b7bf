/*
 * Shows an overlay whose looping sequence depends on the terrain under the entity. The constructor
 * picks an image, possibly a seasonal one, and plays the start sequence. Once the entity is in the
 * world, a task at the end of the frame calls Refresh, which looks up the terrain and chooses
 * between the on-terrain and off-terrain sequences. The image is settled at construction and stays
 * the same afterwards.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include <ctime>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

constexpr std::string_view TerrainTypeOverlayWhat = "terrain type overlay";
constexpr int32_t TerrainOverlayDecember = 12;

std::string TerrainOverlayImage(SimEntity& entity, SpriteBody& sprites, const TerrainTypeOverlayConfig& config) {
    // The body's image is the sole candidate unless it is December and Images is filled, in which
    // case that list replaces it. The list therefore has at least one entry when the index is
    // drawn.
    std::vector<std::string> candidates{sprites.ImageName(entity)};
    // The first pair of parentheses fetches the month source and the second calls it. With no
    // Images the source is not asked.
    if (!config.Images.empty() && TerrainTypeOverlay::CalendarMonth()() == TerrainOverlayDecember)
        candidates = config.Images;
    const int32_t count = static_cast<int32_t>(candidates.size());
    return candidates[static_cast<std::size_t>(ProcessRandom().Next(count))];
}

} // namespace

int32_t TerrainTypeOverlay::LocalCalendarMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The 0 returned on failure matches no month, so the ordinary image is used.
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_mon counts from 0, so December's 11 becomes 12.
    return local.tm_mon + 1;
}

// Returns a reference to one source shared by the whole process. Assigning to it changes the month
// for overlays built afterwards; existing ones keep their image.
TerrainTypeOverlay::MonthSource& TerrainTypeOverlay::CalendarMonth() {
    static MonthSource source = &TerrainTypeOverlay::LocalCalendarMonth;
    return source;
}

TerrainTypeOverlay::TerrainTypeOverlay(EntityInitContext& init, const TerrainTypeOverlayConfig& config)
    : entity_(&init.Entity()), config_(&config) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, TerrainTypeOverlayWhat);
    animation_ = MakeEntityAnimation(entity, TerrainTypeOverlayWhat, TerrainOverlayImage(entity, sprites, config));
    animation_->Play(config.StartSequence);
    // No condition is passed, so this overlay has no hiding test of its own, unlike the
    // conditional overlays.
    placed_ = std::make_unique<OffsetAnimation>(*animation_);
    sprites.AddAnimation(*placed_);
}

// The sprite body's entry dies with the entity, as this component does.
TerrainTypeOverlay::~TerrainTypeOverlay() = default;

std::string TerrainTypeOverlay::TerrainUnder(const SimEntity& entity) const {
    const GridMap* map = entity.World().Map();
    const PackedCell cell = entity.Location();
    // The name stays empty when there is no map, when the map has no rules, or when the cell lies
    // outside it; the tests must come before the lookup below.
    if (map == nullptr || map->Rules() == nullptr || !map->Contains(cell)) return {};
    return std::string(map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell)));
}

void TerrainTypeOverlay::Refresh(SimEntity& entity) {
    // With TerrainTypes holding "Water", a cell of "Water" selects OnTerrainSequence and a cell of
    // "Clear" selects OffTerrainSequence.
    const std::string terrain = TerrainUnder(entity);
    const std::string& name =
        config_->TerrainTypes.contains(terrain) ? config_->OnTerrainSequence : config_->OffTerrainSequence;
    // An empty sequence setting leaves the animation as it is, so the start sequence or an earlier
    // loop stays on screen.
    if (!name.empty()) animation_->PlayRepeating(name);
}

void TerrainTypeOverlay::AddedToWorld(SimEntity& entity) {
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    // The entity may leave the world or be disposed before the task runs, and its location would
    // then say nothing about the ground it stands on. The lock comes first because this component
    // dies with the entity.
    entity.World().AddFrameEndTask([self, this](SimulationWorld&) {
        std::shared_ptr<SimEntity> alive = self.lock();
        if (alive != nullptr && alive->InWorld() && !alive->Disposed()) Refresh(*alive);
    });
}

const TypeInfo& TerrainTypeOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainTypeOverlay>("TerrainTypeOverlay")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<FallListener>();
    return info;
}

} // namespace Veltor::Common
