#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"

namespace Veltor::Common {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<TerrainTileSetLoader>();
    registry.Add<WavSoundLoader>();
}

} // namespace Veltor::Common
