#pragma once

// The unloading of a computer participant, an AI module on the
// participant's own entity. The shared rules' squads take a carrier along
// like any armed unit but never empty it; this module does: a carrier of
// CarrierTypes that holds passengers and can unload where it stands stops
// and sets them all down when it is hit, or when an enemy comes within
// EnemyRadius cells of it (checked every CheckInterval ticks). The
// passengers then fight as the squads send them.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class AiUnloadModuleConfig;

class AiUnloadModule final : public Common::AiModuleComponent, public EntityDisposingListener {
public:
    AiUnloadModule(SimEntity& entity, const AiUnloadModuleConfig& config);

    // Whether the carrier should unload now: one of CarrierTypes, alive, in
    // the world, carrying, able to unload and not unloading already.
    bool ShouldUnload(const SimEntity& carrier) const;
    bool EnemyNear(const SimEntity& carrier) const;

    void BotAttached(Common::BotController&) override {}
    void Tick(Common::BotController& bot) override;
    void OnAttacked(Common::BotController& bot, SimEntity& victim, const Common::DamageEvent& damage) override;
    // The index leaves the world's notices while the world is still there.
    void Disposing(SimEntity&) override { carriers_.Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override;

private:
    void Unload(Common::BotController& bot, SimEntity& carrier);

    const AiUnloadModuleConfig* config_;
    Common::OwnedEntityIndex carriers_;
};

} // namespace Veltor::Yarv2
