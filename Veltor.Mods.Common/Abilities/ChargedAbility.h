#pragma once

// The runtime base of every charged ability (see ChargedAbilityConfig). The
// ability keeps no charge of its own: the owner's ChargeTimerManager groups
// it with the owner's other abilities of the same key into a ChargeTimer,
// which calls the hooks below. Derived abilities tell how they are aimed
// (Aiming) and override CarryOut, calling the base version where they want
// the shared parts.
//
// Notices are local only: they play sounds and show text and change
// nothing of the simulation.
//
// As a ChargeSource the ability reports its timer's charge: the whole ticks
// the timer has left out of the configured charge. An ability that feeds no
// timer (its owner has no charge timers, or none of its key yet) has all of
// its charge left.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Abilities/AimingStyle.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChargeSource.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class CommandRecord;
class CommandTarget;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ChargeTimer;
class ChargeTimerManager;
class TimedHighlight;

class ChargedAbility : public TwoConditionComponent, public ChargeSource {
public:
    ChargedAbility(SimEntity& entity, const ChargedAbilityConfig& config);

    SimEntity& Entity() const noexcept { return *entity_; }
    const ChargedAbilityConfig& Config() const noexcept { return *config_; }
    // The highlight the last carry-out added; null before any.
    const TimedHighlight* LastHighlight() const noexcept { return lastHighlight_.get(); }
    // The key of the ability's timer (see ChargeTimerManager::KeyOf), made
    // once: the entity's ID does not change.
    const std::string& TimerKey() const;
    // The timer of the ability's key among its owner's charge timers; null
    // without one.
    ChargeTimer* Timer() const;

    int32_t ChargeRemaining() const override;
    int32_t ChargeTotal() const override { return config_->ChargeTicks; }

    // The use notice to the local participant, allied with the owner or
    // not; nothing without a local participant or for one that only
    // watches. Derived abilities call it when their effect starts.
    virtual void AnnounceUse();
    // The shared part of carrying the ability out: a timed highlight at the
    // target when the configuration asks for one (and the target has a
    // centre), then every ChargedAbilityListener of the entity is told.
    virtual void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager);
    // How the local player aims the ability: at a cell, by default.
    virtual AimingStyle Aiming() const { return AimingStyle::Cell; }
    // The aim of an ability of its own aiming style: it makes its own input
    // mode the world's. Nothing for the others, whose modes the interface
    // opens. Only outside the synchronised simulation.
    virtual void BeginAiming(const std::string& commandName, ChargeTimerManager& manager);
    // Whether the ability takes the cell as the destination of what it
    // moves from the origin: by default a cell of the map that the owner
    // has explored.
    virtual bool AcceptsDestination(PackedCell origin, PackedCell cell) const;
    // The ready notice to the owner, then every ChargedAbilityListener of
    // the entity is told.
    virtual void OnReady(SimEntity& entity, const std::string& key);
    // The charge-start notice to the owner.
    virtual void OnChargeStarted(SimEntity& entity, const std::string& key);
    // A new timer of the key for the manager, made from this configuration.
    virtual std::unique_ptr<ChargeTimer> CreateTimer(const std::string& key, ChargeTimerManager& manager);

    // The cells the footprint marks with 'x', read row by row over a
    // rectangle of the given width and height centred on the cell (an even
    // size puts the extra column and row right and down), all on layer 0.
    // Nothing for a width or height of 0 or less; a text shorter than the
    // rectangle marks nothing past its end.
    static Generator<PackedCell> FootprintCells(PackedCell centre, std::string footprint, Int2Pair dimensions);

    // The centre of a command's target; none for a target of no valid kind
    // or an entity without a position (peers may aim at any entity).
    static std::optional<Int3Position> TargetCentre(const CommandTarget& target);

    // Plays the notice's sound (heard by the participant only when told to
    // address it, otherwise as a plain interface sound), its speech in the
    // participant's faction and shows its line to the participant.
    static void PlayNotice(SimulationWorld& world, const ParticipantObject& participant,
                           ChargedAbilityConfig::Notice notice, bool addressed);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The creation notice to the local participant when the entity is not
    // its own.
    void OnCreated(SimEntity& entity) override;

private:
    SimEntity* entity_;
    const ChargedAbilityConfig* config_;
    std::shared_ptr<TimedHighlight> lastHighlight_;
    mutable std::string timerKey_;
};

} // namespace Veltor::Common
