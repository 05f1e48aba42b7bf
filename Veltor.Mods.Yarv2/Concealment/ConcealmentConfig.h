#pragma once

// The rules of an entity that hides after a quiet while (see Concealment):
// InitialDelay ticks after it is made (or enabled) and RevealDelay ticks
// after the last event of RevealOn it is concealed, holds ConcealedFlag
// and shows another kind's look and the DisguiseOwner participant as its
// owner to the others. The bits of RevealOn:
//
//     1    it attacks
//     2    it enters another cell
//     8    a member joins it (a passenger, a garrison)
//     16   a member leaves it
//     32   it takes damage
//     64   another entity heals it
//     128  it heals itself
//
// 4 and 256 are kept for other reveal events and tested by nothing here.
//
//     Concealment:
//         DisguiseOwner: Neutral
//         ConcealedFlag: concealed
//         DisguiseTypes: truck, rifleman
//         RevealOn: 3

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ConcealmentConfig final : public Common::TwoConditionComponentConfig {
public:
    static constexpr std::string_view DefaultDisguiseOwner = "Neutral";

    enum RevealBits : int32_t {
        Attack = 1,
        Move = 2,
        MemberAdded = 8,
        MemberRemoved = 16,
        Damage = 32,
        HealedByOther = 64,
        SelfHeal = 128,
    };

    std::string DisguiseOwner{DefaultDisguiseOwner};
    // Empty for none.
    std::string ConcealedFlag;
    // The looks to borrow from when no entity in the world offers one.
    std::vector<std::string> DisguiseTypes;
    int32_t InitialDelay = 25;
    int32_t RevealDelay = 25;
    // Attacks, moves and the two member events (and the two kept bits): a
    // concealed unit that could drive about unseen would never be found.
    int32_t RevealOn = 287;

    bool RevealsOn(int32_t bit) const noexcept { return (RevealOn & bit) != 0; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
