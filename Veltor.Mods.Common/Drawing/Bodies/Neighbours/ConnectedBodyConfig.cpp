/*
 * Creates the live body and works out the same side mask for previews, where neighbours are known
 * only as kind names listed by cell. PreviewMask looks up each name among the map's entity
 * descriptors and sets a side's bit when a kind there has the same connection type. The preview
 * then fetches the frame of that mask, held within the sequence's length just as the live body
 * does it.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBodyConfig.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NeighbourTypesInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

#include <algorithm>
#include <array>

namespace Veltor::Common {

namespace {

// The kind name is lower-cased for the lookup, but the connection type is compared as written:
// \"Wall\" does not match \"wall\". An unknown kind connects to nothing, and one matching source
// among several is enough.
bool ConnectsAs(const ReadOnlyLookup& descriptors, const std::string& name, const std::string& type) {
    const EntityDescriptor* descriptor = descriptors.TryGetValue(AsciiLowerCase(name));
    if (descriptor == nullptr) return false;
    for (const ConnectionTypeSource* source : descriptor->ConfigsOfType<ConnectionTypeSource>())
        if (source->ConnectionTypeOf() == type) return true;
    return false;
}

} // namespace

std::unique_ptr<Object> ConnectedBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ConnectedBody>(context, *this);
}

int32_t ConnectedBodyConfig::PreviewMask(const EntityPreviewValues& context) const {
    const LocationInit* location = context.GetOrDefault<LocationInit>();
    const NeighbourTypesInit* neighbours = context.GetOrDefault<NeighbourTypesInit>();
    // Without its own cell or a list of neighbours the piece is previewed as standing alone.
    if (location == nullptr || neighbours == nullptr) return 0;
    const GridMap* map = context.World().Map();
    const ReadOnlyLookup* descriptors =
        map != nullptr && map->Rules() != nullptr ? map->Rules()->EntityDescriptors() : nullptr;
    // The descriptors are reached through the map and its rules, and any of the three may be null.
    if (descriptors == nullptr) return 0;

    const PackedCell cell = location->Value();
    // These steps lead from this cell to the neighbour, the reverse of the offsets the live body
    // gets from its neighbours, so the signs are opposite for the same bit. With the cell at (5,
    // 5), connecting kinds at (5, 4) and (6, 5) give 1 | 2 = 3.
    const std::array<std::pair<CellOffset, int32_t>, 4> sides{{{CellOffset(0, -1), ConnectedBody::Above},
                                                               {CellOffset(1, 0), ConnectedBody::Right},
                                                               {CellOffset(0, 1), ConnectedBody::Below},
                                                               {CellOffset(-1, 0), ConnectedBody::Left}}};
    int32_t mask = 0;
    for (const auto& [at, names] : neighbours->Value()) {
        auto connecting = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
            return ConnectsAs(*descriptors, name, ConnectionType);
        });
        // One connecting kind on a cell is enough; further names there could only set the same
        // bit.
        if (connecting == names.end()) continue;
        // A listed cell that is diagonal or further away matches no step and leaves the mask
        // alone.
        for (const auto& [step, bit] : sides)
            if (at == cell + step) {
                mask |= bit;
                break;
            }
    }
    return mask;
}

Generator<PreviewSprite> ConnectedBodyConfig::EnumeratePreviewSprites(const EntityPreviewValues& context,
                                                                      std::string image,
                                                                      std::shared_ptr<const FacingFunction>,
                                                                      std::shared_ptr<PaletteReference> palette) const {
    if (!EnabledWithNoFlags()) co_return;
    // Taken once and copied into the fetch function, so the yielded sprite keeps this mask.
    const int32_t mask = PreviewMask(context);
    std::shared_ptr<SpriteAnimation> animation = MakePreviewAnimation(context, image, nullptr);
    // A plain pointer, since a shared one inside the animation's own fetch function would make the
    // animation keep itself alive.
    SpriteAnimation* shown = animation.get();
    animation->PlayFetchIndex(PickDamageStateVariant(*animation, context.DamageStateFromHealth(), Sequence),
                              [shown, mask] {
                                  const int32_t length = shown->SequenceLength();
                                  return length < 1 ? 0 : std::clamp(mask, 0, length - 1);
                              });
    co_yield PreviewSpriteAtBody(std::move(animation), std::move(palette));
}

const TypeInfo& ConnectedBodyConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConnectedBodyConfig>("ConnectedBodyConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Interface<ConnectionTypeSource>()
                                      .Field("ConnectionType", &ConnectedBodyConfig::ConnectionType)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
