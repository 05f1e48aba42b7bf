/*
 * Builds the world's music component from loaded settings and describes those settings to the type
 * system by name. Create hands the new MusicPlaylist the world and this config, so the component
 * takes its tracks and flags from here.
 */
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"

namespace Veltor::Common {

std::unique_ptr<Object> MusicPlaylistConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MusicPlaylist>(context.World(), *this);
}

// The description is built on the first call and kept in a static, so later calls return the same
// object. A field missing from this chain isn't described under any name.
const TypeInfo& MusicPlaylistConfig::StaticType() {
    using C = MusicPlaylistConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MusicPlaylistConfig")
                                      .Base<ComponentConfig>()
                                      .Field("OpeningTrack", &C::OpeningTrack)
                                      .Field("WinTrack", &C::WinTrack)
                                      .Field("LossTrack", &C::LossTrack)
                                      .Field("FallbackTrack", &C::FallbackTrack)
                                      .Field("FallbackMutable", &C::FallbackMutable)
                                      .Field("SilenceWorldSounds", &C::SilenceWorldSounds)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
