#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Combat/AreaDamageImpact.h"
#include "Veltor.Mods.Common/Combat/HealthPercentDamageImpact.h"
#include "Veltor.Mods.Common/Combat/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Combat/HitShapeCircle.h"
#include "Veltor.Mods.Common/Combat/HitShapePolygon.h"
#include "Veltor.Mods.Common/Combat/HitShapeRectangle.h"
#include "Veltor.Mods.Common/Combat/InstantImpactProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/ProjectileBlockerConfig.h"
#include "Veltor.Mods.Common/Combat/TargetDamageImpact.h"
#include "Veltor.Mods.Common/Components/ExitPointConfig.h"
#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"
#include "Veltor.Mods.Common/Rendering/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"

namespace Veltor::Common {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<TerrainTileSetLoader>();
    registry.Add<TerrainTileRendererConfig>();
    registry.Add<WavSoundLoader>();
    registry.Add<OggVorbisSoundLoader>();
    registry.Add<Mp3SoundLoader>();
    registry.Add<PngSheetLoader>();
    registry.Add<DdsSpriteLoader>();
    registry.Add<TgaSpriteLoader>();
    registry.Add<ShapeSheetLoader>();
    registry.Add<ProjectileBlockerConfig>();
    registry.Add<ModelFrameConfig>();
    registry.Add<ExitPointConfig>();
    registry.Add<InstantImpactProjectileConfig>();
    registry.Add<AreaDamageImpact>();
    registry.Add<TargetDamageImpact>();
    registry.Add<HealthPercentDamageImpact>();
    registry.Add<HitShapeCircle>();
    registry.Add<HitShapeCapsule>();
    registry.Add<HitShapePolygon>();
    registry.Add<HitShapeRectangle>();
}

} // namespace Veltor::Common
