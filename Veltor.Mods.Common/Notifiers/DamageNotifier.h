#pragma once

// Tells the entity's owner when the entity takes damage, at most once per
// NoticeInterval by the local clock, with a highlight on the world. Healing
// (a negative amount), damage from the owner's own entities and damage of
// the filtered types give no notice. Local presentation only.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Notices/NoticeClock.h"
#include "Veltor.Mods.Common/Notifiers/DamageNotifierConfig.h"

namespace Veltor::Common {

class TimedHighlightList;

class DamageNotifier : public Object, public CreatedListener, public DamageListener {
public:
    explicit DamageNotifier(const DamageNotifierConfig& config) : config_(&config), clock_(config.NoticeInterval) {}

    const DamageNotifierConfig& Config() const noexcept { return *config_; }
    NoticeClock& Clock() noexcept { return clock_; }

    void Created(SimEntity& entity) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DamageNotifierConfig* config_;
    NoticeClock clock_;
    TimedHighlightList* highlights_ = nullptr;
};

} // namespace Veltor::Common
