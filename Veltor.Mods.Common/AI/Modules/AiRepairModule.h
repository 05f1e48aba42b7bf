#pragma once

// The repairs of a computer participant, an AI module on the participant's
// own entity. It has no rhythm: when damage (by anyone but a neutral
// participant's entity) takes one of the participant's repairable entities
// from light damage or better into heavy damage, and no repair runs on it
// yet, it orders the participant's repair of that entity.

#include "Veltor.Mods.Common/AI/AiModuleComponent.h"

#include <string_view>

namespace Veltor::Common {

class AiRepairModuleConfig;

class AiRepairModule final : public AiModuleComponent {
public:
    // The participant's order to repair the target entity, given by the
    // participant's own entity.
    static constexpr std::string_view RepairCommand = "RepairBuilding";

    AiRepairModule(SimEntity& entity, const AiRepairModuleConfig& config);

    void BotAttached(BotController&) override {}
    void Tick(BotController&) override {}
    void OnAttacked(BotController& bot, SimEntity& victim, const DamageEvent& damage) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override { return 0; }
};

} // namespace Veltor::Common
