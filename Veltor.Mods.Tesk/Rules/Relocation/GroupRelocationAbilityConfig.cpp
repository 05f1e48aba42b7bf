/*
 * Creates the group relocation ability for an entity and describes the settings it reads.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbilityConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"

namespace Veltor::Tesk {

// The ability keeps a pointer to this object and reads the footprint size and sound through it
// when a command is carried out, so the configuration has to outlive each ability made from it.
std::unique_ptr<Object> GroupRelocationAbilityConfig::Create(EntityInitContext& context) const {
    return std::make_unique<GroupRelocationAbility>(context.Entity(), *this);
}

const TypeInfo& GroupRelocationAbilityConfig::StaticType() {
    using C = GroupRelocationAbilityConfig;
    // Described once, on the first call. Settings inherited from ChargedAbilityConfig come in
    // through Base and are not listed again; TileSetSeparator has no entry because it is a
    // constant, not a setting.
    static const TypeInfo& info = TypeInfo::Describe<C>("GroupRelocationAbilityConfig")
                                      .Base<Common::ChargedAbilityConfig>()
                                      .Field("Footprint", &C::Footprint)
                                      .Field("FootprintSize", &C::FootprintSize)
                                      .Field("OverlayImage", &C::OverlayImage)
                                      .Field("ValidTileSequence", &C::ValidTileSequence)
                                      .Field("BlockedTileSequence", &C::BlockedTileSequence)
                                      .Field("SourceTileSequence", &C::SourceTileSequence)
                                      .Field("OverlayPalette", &C::OverlayPalette)
                                      .Field("TilePalette", &C::TilePalette)
                                      .Field("SourceCursor", &C::SourceCursor)
                                      .Field("BlockedCursor", &C::BlockedCursor)
                                      .Field("Sound", &C::Sound)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
