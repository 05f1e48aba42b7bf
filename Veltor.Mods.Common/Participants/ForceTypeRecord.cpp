/*
 * Gathers the display data of one entity type once, in the constructor, and builds its icon on
 * request. The constructor stops at the first thing that is absent (descriptor, producible, rules)
 * and leaves the remaining fields at their defaults. MakeIcon then works from the stored image and
 * sequence names.
 */
#include "Veltor.Mods.Common/Participants/ForceTypeRecord.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/KindImageSource.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include <optional>

namespace Veltor::Common {

ForceTypeRecord::ForceTypeRecord(const EntityDescriptor* descriptor, const ParticipantObject* owner,
                                 const ReadOnlyLookup* rules)
    : descriptor_(descriptor) {
    if (descriptor == nullptr) return;
    const std::string faction = owner == nullptr ? std::string() : owner->FactionName();
    const KindImageSource* body = descriptor->GetConfigOrDefault<KindImageSource>();
    // Without an image source the type's own name serves as the image. This is set before the
    // producible test, so a type that can't be produced still has an image name.
    iconImage_ = body != nullptr ? body->ImageFor(descriptor, faction) : descriptor->Name();
    producible_ = descriptor->GetConfigOrDefault<ProducibleConfig>();
    if (producible_ == nullptr) return;
    iconSequence_ = producible_->IconSequence;
    iconPalette_ = producible_->IconPalette;
    displayValue_ = producible_->DisplayValue;
    paletteOrder_ = producible_->PaletteOrder;
    if (rules == nullptr) return;
    // Starts empty so that the first matching queue sets the value whatever its order is. Matching
    // queues with orders 30, 10 and 20 give 10.
    std::optional<int32_t> lowest;
    for (const auto& [name, other] : *rules)
        for (const ProductionQueueConfig* queue : other->ConfigsOfType<ProductionQueueConfig>())
            if (producible_->QueueTypes.contains(queue->QueueKind) && (!lowest || queue->PaletteOrder < *lowest))
                lowest = queue->PaletteOrder;
    queueOrder_ = lowest.value_or(0);
}

std::unique_ptr<SpriteAnimation> ForceTypeRecord::MakeIcon(const SimulationWorld& world) const {
    // The sequences are tested before the map is dereferenced below.
    const SequenceCache* sequences = producible_ == nullptr ? nullptr : ShownSequences(world);
    if (sequences == nullptr) return nullptr;
    auto icon = std::make_unique<SpriteAnimation>(*world.Map(), *sequences, iconImage_);
    if (!icon->HasSequence(iconSequence_)) return nullptr;
    icon->PlayRepeating(iconSequence_);
    return icon;
}

} // namespace Veltor::Common
