#pragma once

// Draws the carried entities of listed cargo kinds on top of their carrier,
// at offsets in the carrier's body frame that turn with it.
//
//     CarriedEntityDisplay:
//         DisplayTypes: Infantry
//         LocalOffsets: -128,0,64, 0,0,64, 128,0,64

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Int3Offset.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class CarriedEntityDisplayConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::vector<Int3Offset> LocalOffsets{Int3Offset::Zero};
    // Cargo kinds (the passengers' CargoKind) that are shown.
    std::set<std::string> DisplayTypes;

    // ContentError naming the kind when LocalOffsets is empty: the offsets
    // are picked by index and in turn.
    void CheckOffsets(std::string_view ownerName) const;
    void RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) override { CheckOffsets(owner.Name); }
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
