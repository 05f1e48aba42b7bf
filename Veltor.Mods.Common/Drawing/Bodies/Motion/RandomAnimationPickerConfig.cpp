/*
 * Validates the idle delays when the rules load, creates the picker for each entity, and offers
 * previews one fixed standing sprite. The preview needs no picker: it builds its own animation
 * from the image and the first standing sequence.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPickerConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPicker.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Helpers/DelayRange.h"

namespace Veltor::Common {

// The picker passes both bounds straight to the random source, in OnCreated and again in TickIdle,
// without testing them there. This is the place where a bad pair is caught.
void RandomAnimationPickerConfig::CheckIdleDelays() const {
    CheckDelayRange("IdleDelayMin", IdleDelayMin, "IdleDelayMax", IdleDelayMax);
}

void RandomAnimationPickerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckIdleDelays();
}

std::unique_ptr<Object> RandomAnimationPickerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RandomAnimationPicker>(context, *this);
}

Generator<PreviewSprite>
RandomAnimationPickerConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const {
    // The empty test also guards the front() call below, which is undefined on an empty list.
    if (!EnabledWithNoFlags() || StandSequences.empty()) co_return;
    std::shared_ptr<SpriteAnimation> animation = MakePreviewAnimation(context, image, std::move(facing));
    // Takes the first standing sequence rather than a random one, so the choice is the same for
    // each preview. It has to start before the yield, which moves the animation pointer away.
    PlayPreviewVariant(*animation, context, StandSequences.front());
    co_yield PreviewSpriteAtBody(
        std::move(animation), ConfiguredPreviewPalette(context, Palette, PaletteIsPlayerPalette, std::move(palette)));
}

// Only the sprite body is a dependency; the mover and the prefix source are optional and looked up
// by the component itself. The compiler checks the member pointers but not the quoted names, so
// renaming a member means changing its string by hand.
const TypeInfo& RandomAnimationPickerConfig::StaticType() {
    using C = RandomAnimationPickerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("RandomAnimationPickerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("MoveSequence", &C::MoveSequence)
                                      .Field("DefaultAttackSequence", &C::DefaultAttackSequence)
                                      .Field("AttackSequencesByWeapon", &C::AttackSequencesByWeapon)
                                      .Field("IdleSequences", &C::IdleSequences)
                                      .Field("StandSequences", &C::StandSequences)
                                      .Field("Palette", &C::Palette)
                                      .Field("IdleDelayMin", &C::IdleDelayMin)
                                      .Field("IdleDelayMax", &C::IdleDelayMax)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
