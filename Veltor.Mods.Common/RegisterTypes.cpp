#include "Veltor.Mods.Common/RegisterTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Combat/ProjectileBlockerConfig.h"
#include "Veltor.Mods.Common/Components/ExitPointConfig.h"
#include "Veltor.Mods.Common/Data/SectionedRecord.h"
#include "Veltor.Mods.Common/Data/SmallHolders.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/Data/ValueHolders.h"
#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"
#include "Veltor.Mods.Common/Migration/InstallArchiveLoader.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Movement/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Rendering/ColourShiftConfig.h"
#include "Veltor.Mods.Common/Rendering/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"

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
    registry.Add<InstallArchiveLoader>();
    registry.Add<ProjectileBlockerConfig>();
    registry.Add<ModelFrameConfig>();
    registry.Add<ExitPointConfig>();
    registry.Add<GroundMoverConfig>();
    registry.Add<FallRateSettings>();
    registry.Add<ColourShiftConfig>();
    registry.Add<IntValueHolderA>();
    registry.Add<IntValueHolderB>();
    registry.Add<ByteValueHolder>();
    registry.Add<SpanValueHolder>();
    registry.Add<PairValueHolder>();
    registry.Add<ReferenceValueHolder>();
    registry.Add<ReferenceValueHolderB>();
    registry.Add<ReferenceValueHolderC>();
    registry.Add<FlagListHolder>();
    registry.Add<ReferenceHolder>();
    registry.Add<FlagHolder>();
    registry.Add<FourListHolder>();
    registry.Add<TwoTextDefaults>();
    registry.Add<SixTextDefaults>();
    registry.Add<SectionedRecord>();
    registry.Add<RichPresenceService>();
}

} // namespace Veltor::Common
