/*
 * Decides how strongly an effect takes part in a box's draw and plays the feedback once it is
 * drawn. PickupBox calls GetShare on each effect, which applies the common conditions before
 * asking the virtual ShareFor, and then Activate on the one picked. Sound and notices go out at
 * once, while the sprite waits for the end of the frame.
 */
#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <algorithm>

namespace Veltor::Common {

PickupEffect::PickupEffect(EntityInitContext& context, const PickupEffectConfig& config)
    : ConditionalComponent(&config), config_(&config), box_(&context.Entity()) {}

int32_t PickupEffect::GetShare(SimEntity& collector) {
    if (IsDisabled()) return 0;
    // The frame equal to EarliestFrame already counts: with 500, frame 499 gives 0 and frame 500
    // passes.
    if (box_->World().FrameNumber() < config_->EarliestFrame) return 0;
    const auto& excluded = config_->ExcludedTypes;
    if (std::find(excluded.begin(), excluded.end(), collector.DescriptorName()) != excluded.end()) return 0;
    // The registry sits on the owner's participant entity. If the owner, that entity or the
    // registry is missing, the requirement fails; an empty list asks for none of them.
    if (!config_->RequiredEntries.empty()) {
        const ParticipantObject* owner = collector.Owner();
        const SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
        const EntryRegistry* registry = own != nullptr ? own->GetOrDefault<EntryRegistry>() : nullptr;
        if (registry == nullptr || !registry->ForEachMatching(config_->RequiredEntries)) return 0;
    }
    return ShareFor(collector);
}

int32_t PickupEffect::ShareFor(SimEntity&) { return config_->DrawWeight; }

void PickupEffect::Activate(SimEntity& collector) {
    // Sound plays at the box, not at the collector. Collect has already called Destroy on the box
    // by now, so its position must stay readable.
    if (config_->Sound)
        if (SoundPlayer* player = SoundPlayer::Current())
            player->PlayAt(false, *config_->Sound, box_->CenterPosition());
    const ParticipantObject* owner = collector.Owner();
    SimEntity* worldEntity = collector.World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    // Notices need both an owner to address and the world entity's ParticipantNotices; without
    // either, the sprite below can still appear.
    if (owner != nullptr && notices != nullptr) {
        if (config_->Notification && !config_->Notification->empty())
            notices->PlayNotification(*owner, NotificationChannel, *config_->Notification, owner->FactionName());
        notices->ShowTextNotification(*owner, config_->Text.value_or(""));
    }
    if (config_->EffectImage.empty() || !config_->EffectSequence) return;
    // The strings are copied and the collector is held by a shared pointer, so the task doesn't
    // depend on this effect, whose box is being destroyed.
    collector.World().AddFrameEndTask([self = collector.shared_from_this(), image = config_->EffectImage,
                                       sequence = *config_->EffectSequence,
                                       palette = config_->EffectPalette](SimulationWorld& w) {
        const SimEntity* wEntity = w.WorldEntity();
        const ImpactSpriteSequences* sequences =
            wEntity != nullptr ? wEntity->GetOrDefault<ImpactSpriteSequences>() : nullptr;
        // The collector may have left the world since the task was queued, and the sprite is
        // attached to it.
        if (sequences == nullptr || w.Map() == nullptr || !self->InWorld()) return;
        w.AddEffect(
            PositionedSpriteEffect::OnEntity(self, w, sequences->Sequences(), image, sequence, palette, false, 0));
    });
}

const TypeInfo& PickupEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PickupEffect>("PickupEffect").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
