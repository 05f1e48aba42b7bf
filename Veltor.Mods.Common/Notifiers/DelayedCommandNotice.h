#pragma once

// Speaks a notification to the entity's owner Delay ticks after one of its
// commands: the command arms the notice at the end of its frame (a new
// arming starts the count again), and the notice comes on the tick after
// the count reached Delay.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Notifiers/DelayedCommandNoticeConfig.h"

#include <cstdint>

namespace Veltor::Common {

class DelayedCommandNotice : public Object, public CommandReceiver, public TickingComponent {
public:
    explicit DelayedCommandNotice(const DelayedCommandNoticeConfig& config) : config_(&config) {}

    const DelayedCommandNoticeConfig& Config() const noexcept { return *config_; }
    bool Armed() const noexcept { return armed_; }
    int32_t Counter() const noexcept { return counter_; }

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DelayedCommandNoticeConfig* config_;
    bool armed_ = false;
    int32_t counter_ = 0;
};

} // namespace Veltor::Common
