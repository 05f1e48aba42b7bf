#pragma once

// The rules of an overlay of the entity's image that a finished production
// shows at its exit cell (a door left open) and that stays while some
// other entity stands on that cell. It loops Sequence at Offset in the
// entity's own frame; the first condition enables it, the second freezes
// it.//
//     CellOverlay:
//         Sequence: door-open
//         Offset: 0, 256, 0

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"

#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

class CellOverlayConfig final : public Common::SequenceOverlayConfig {
public:
    static constexpr std::string_view DefaultSequence = "active";

    CellOverlayConfig() : SequenceOverlayConfig(DefaultSequence) {}

    // Draws with the owner's player palette of Palette; once the rules are
    // loaded it stands for the overlays' own switch.
    bool IsPlayerPalette = false;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
