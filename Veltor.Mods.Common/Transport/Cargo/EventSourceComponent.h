#pragma once

// Drops a carrier's passengers near a target cell that other code sets
// (map scripts, delivery helpers): while the carrier is within DropRange of
// the target it puts the next passenger out at its own cell and height
// every DropInterval + 1 ticks, and plays DropSound there. It raises
// EnteredRange and LeftRange as the carrier comes and goes (before any drop
// of that tick) and Notified when the entity is told so.
//
// With SkipWhenCellFull a full cell drops nothing and is tried again next
// tick; without it the passenger is put into any place of the cell.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class CargoHold;

class EventSourceComponent final : public Object, public TickingComponent {
public:
    // NullReferenceError when the entity has no cargo hold.
    EventSourceComponent(const EventSourceComponentConfig* config, SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const EventSourceComponentConfig& Config() const noexcept { return *config_; }
    CargoHold& Hold() const noexcept { return *hold_; }
    const CommandTarget& Target() const noexcept { return target_; }
    bool InRange() const noexcept { return inRange_; }
    int32_t Countdown() const noexcept { return countdown_; }
    bool SkipWhenCellFull() const noexcept { return skipWhenCellFull_; }

    // The handlers may be added and removed from any thread.
    Event<SimEntity&>& Notified() noexcept { return notified_; }
    Event<SimEntity&>& EnteredRange() noexcept { return enteredRange_; }
    Event<SimEntity&>& LeftRange() noexcept { return leftRange_; }

    // The cell of the carrier's map, sub-cell 0.
    void SetTargetCell(PackedCell cell, bool skipWhenFull);
    void Tick(SimEntity& entity) override;
    void OnNotified(SimEntity& entity) { notified_.Raise(entity); }

private:
    const EventSourceComponentConfig* config_;
    SimEntity* entity_;
    CargoHold* hold_;
    Event<SimEntity&> notified_;
    Event<SimEntity&> enteredRange_;
    Event<SimEntity&> leftRange_;
    CommandTarget target_;
    bool inRange_ = false;
    int32_t countdown_ = 0;
    bool skipWhenCellFull_ = false;
};

} // namespace Veltor::Common
