#pragma once

// Tells the entity's side when it is attacked, at most once per
// NoticeInterval by the local clock: the owner hears OwnNotification and
// reads OwnText, an allied local player AllyNotification and AllyText, and
// the world's highlight list points at the entity. Nothing for a spectator,
// for damage from the entity's own side or the world itself, nor for an
// ally's hit that does no damage. Local presentation only: none of it is
// synchronised.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Notices/NoticeClock.h"
#include "Veltor.Mods.Common/Notifiers/AttackNotifierConfig.h"

namespace Veltor::Common {

class TimedHighlightList;

class AttackNotifier : public Object, public CreatedListener, public DamageListener {
public:
    explicit AttackNotifier(const AttackNotifierConfig& config) : config_(&config), clock_(config.NoticeInterval) {}

    const AttackNotifierConfig& Config() const noexcept { return *config_; }
    NoticeClock& Clock() noexcept { return clock_; }
    TimedHighlightList* Highlights() const noexcept { return highlights_; }

    void Created(SimEntity& entity) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AttackNotifierConfig* config_;
    NoticeClock clock_;
    TimedHighlightList* highlights_ = nullptr;
};

} // namespace Veltor::Common
