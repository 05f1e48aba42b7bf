#pragma once

// The settings of a complete animated body for small units without a body
// animation: a standing sequence picked at random whenever the unit comes
// to rest, a moving loop, an attack sequence per weapon (and barrel) played
// once, and idle sequences played once after a random number of idle ticks
// (IdleDelayMin inclusive to IdleDelayMax exclusive). Every name goes
// through the unit's active sequence prefix (a posture) where the image has
// the prefixed sequence.
//
//     RandomAnimationPicker:
//         StandSequences: stand1, stand2
//         IdleSequences: yawn
//         DefaultAttackSequence: shoot
//         AttackSequencesByWeapon:
//             rifle: shoot-left, shoot-right
//
// An IdleDelayMax below IdleDelayMin stops the rules with a ContentError.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class RandomAnimationPickerConfig : public ConditionalComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultMoveSequence = "move";
    static constexpr std::string_view DefaultStandSequence = "stand";

    std::string MoveSequence{DefaultMoveSequence};
    // Empty: no attack sequence unless the weapon has its own.
    std::string DefaultAttackSequence;
    // Per weapon name; with several entries, entry i goes with barrel i.
    OrderedMap<std::string, std::vector<std::string>> AttackSequencesByWeapon;
    // Empty: no idle sequences.
    std::vector<std::string> IdleSequences;
    std::vector<std::string> StandSequences{std::string(DefaultStandSequence)};
    // Empty: the sprite body chooses.
    std::string Palette;
    int32_t IdleDelayMin = 30;
    int32_t IdleDelayMax = 110;
    bool PaletteIsPlayerPalette = false;

    // ContentError for an idle delay range whose maximum is below its minimum.
    void CheckIdleDelays() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set or without standing sequences;
    // else the first standing sequence's variant for the preview's health,
    // looping in the preview's facing, in the configured palette (followed
    // by the owner's name for a player palette) or else the preview's.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
