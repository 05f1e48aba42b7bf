#pragma once

// Announces the entity each time it enters the world (see
// AppearanceNotifierConfig). The viewer is the local participant, else the
// one the screen shows. The first event counts for OnlyOnce even when it
// announced nothing; the flag only gates a notice and is not world state.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Notifiers/AppearanceNotifierConfig.h"

namespace Veltor::Common {

class AppearanceNotifier final : public ConditionalComponentOf<AppearanceNotifierConfig>, public AddedToWorldListener {
public:
    // The configuration must outlive the component.
    explicit AppearanceNotifier(const AppearanceNotifierConfig* config) : ConditionalComponentOf(config) {}

    bool Notified() const noexcept { return notified_; }

    void OnEvent(SimEntity& entity);
    void AddedToWorld(SimEntity& entity) override { OnEvent(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool notified_ = false;
};

} // namespace Veltor::Common
