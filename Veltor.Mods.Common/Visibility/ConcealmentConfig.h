#pragma once

// The rules of an entity that conceals itself after a quiet period: the
// sounds and effects of a change, the detection kinds that can still see
// it, the flag it holds while concealed, how it is drawn then, and the
// events that reveal it (RevealOn, a bit set):
//
//     1     it fires a shot                4     it delivers cargo
//     2     it stands in another cell      8     a passenger enters it
//     16    a passenger leaves it          32    another entity interacts with it
//     64    it takes damage               128    another entity heals it
//     256   it heals itself               512    a hold begins or ends
//     1024  it receives a delivery
//
//     Concealment:
//         InitialDelay: 10
//         RevealOn: 569
//         ConcealedFlag: concealed

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

namespace RevealEvents {
inline constexpr int32_t Attacking = 1;
inline constexpr int32_t Moved = 2;
inline constexpr int32_t DeliveryMade = 4;
inline constexpr int32_t PassengerEntered = 8;
inline constexpr int32_t PassengerExited = 16;
inline constexpr int32_t Interaction = 32;
inline constexpr int32_t Damaged = 64;
inline constexpr int32_t HealedByOther = 128;
inline constexpr int32_t HealedBySelf = 256;
inline constexpr int32_t Hold = 512;
inline constexpr int32_t DeliveryReceived = 1024;
} // namespace RevealEvents

class ConcealmentConfig : public TwoConditionComponentConfig {
public:
    std::string ConcealSound;
    std::string RevealSound;
    ModifierKindSet DetectorKinds{ModifierListComponentConfig::DefaultKind};
    std::string ConcealedFlag;
    std::string GroupName;
    std::string ConcealPalette;
    std::string EffectImage;
    std::string ConcealEffectSequence;
    std::string RevealEffectSequence;
    std::string EffectPalette = "effect";
    int32_t InitialDelay = 10;
    int32_t RevealDelay = 30;
    int32_t RevealOn = 569;
    int32_t RenderMode = 1;
    float ConcealedAlpha = 0.55f;
    ArgbColor TintColor{0x8C000000u};
    bool ConcealPaletteIsPlayerPalette = false;
    bool EffectPaletteIsPlayerPalette = false;
    Int3Offset EffectOffset;
    bool EffectFollowsEntity = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
