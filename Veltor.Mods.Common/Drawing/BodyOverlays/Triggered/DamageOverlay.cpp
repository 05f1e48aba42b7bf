/*
 * Plays a chain of three sequences over the sprite body in answer to damage. The constructor finds
 * the body and makes the animation, and Created then adds the placed animation to the body.
 * playing_ is shared by the damage handler, which uses it to refuse a second run, and by the
 * hidden test, which draws the overlay only while it is set.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

constexpr std::string_view DamageOverlayWhat = "damage overlay";

} // namespace

DamageOverlay::DamageOverlay(EntityInitContext& init, const DamageOverlayConfig& config)
    : config_(&config), body_(&RequireSpriteBody(init.Entity(), DamageOverlayWhat)),
      animation_(MakeEntityAnimation(init.Entity(), DamageOverlayWhat, config.Image)) {}

// The sprite body's entry dies with the entity, as this component does.
DamageOverlay::~DamageOverlay() = default;

void DamageOverlay::Created(SimEntity& entity) {
    OffsetAnimation::OffsetSource offset;
    const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>();
    // With a zero offset or no model frame the offset source stays empty, and no offset is
    // applied.
    if (frame != nullptr && config_->Offset != Int3Offset::Zero)
        offset = MakeLocalOffsetSource(entity, *frame, config_->Offset);
    placed_ = std::make_unique<OffsetAnimation>(*animation_, std::move(offset), [this] { return !playing_; });
    std::optional<std::string> palette;
    if (!config_->Palette.empty()) palette = config_->Palette;
    body_->AddAnimation(*placed_, std::move(palette), config_->IsPlayerPalette);
}

// Filters by kind first, then by a run in progress or healing, then by state. Damage of amount 0
// still counts, as only negative amounts are turned away.
void DamageOverlay::OnDamaged(SimEntity&, const DamageEvent& event) {
    const DamageKindSet kinds = event.Damage.Kinds();
    if (!config_->DamageTypes.IsEmpty() && !kinds.Overlaps(config_->DamageTypes)) return;
    if (playing_ || event.Damage.Amount() < 0) return;
    const int32_t state = static_cast<int32_t>(event.NewState);
    // Both ends are included: with the defaults 8 and 32, a state of 8, 16 or 32 starts the run,
    // while 4 or 64 does not.
    if (state < config_->MinDamageState || state > config_->MaxDamageState) return;
    playing_ = true;
    // Each sequence starts the next from its end callback, and only the last one clears playing_.
    // Damage therefore cannot restart the chain between two sequences.
    animation_->PlayThen(config_->Sequence, [this] {
        animation_->PlayThen(config_->FollowSequence,
                             [this] { animation_->PlayThen(config_->EndSequence, [this] { playing_ = false; }); });
    });
}

const TypeInfo& DamageOverlay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DamageOverlay>("DamageOverlay").Interface<CreatedListener>().Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
