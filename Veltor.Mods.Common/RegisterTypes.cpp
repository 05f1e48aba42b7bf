#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Combat/ProjectileBlockerConfig.h"
#include "Veltor.Mods.Common/Components/ExitPointConfig.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Movement/GroundMoverConfig.h"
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
    registry.Add<ProjectileBlockerConfig>();
    registry.Add<ModelFrameConfig>();
    registry.Add<ExitPointConfig>();
    registry.Add<GroundMoverConfig>();
    registry.Add<FallRateSettings>();
}

} // namespace Veltor::Common
