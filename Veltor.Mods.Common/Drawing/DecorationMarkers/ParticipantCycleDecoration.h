#pragma once

// Plays Sequence once per turn and then moves on to the next participant of
// the entity's participant list (the first component that is a
// ParticipantRoster), drawing in that participant's player palette. Turn
// only grows: it returns to 0 when a step makes it equal to the list's
// count, and the palette takes it modulo the count, so a list that shrinks
// still cycles. While the list is empty (or the entity has none) the
// decoration is hidden; the animation stands still then, and while the list
// is inactive or switched off, or the decoration is not shown.

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecoration.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ParticipantCycleDecorationConfig.h"

#include <cstdint>

namespace Veltor::Common {

class ParticipantRoster;

class ParticipantCycleDecoration final : public AnimatedDecoration {
public:
    ParticipantCycleDecoration(const SimEntity& entity, const ParticipantCycleDecorationConfig& config);

    const ParticipantCycleDecorationConfig& TypedConfig() const noexcept { return *typedConfig_; }
    // Null while the entity has no participant list.
    const ParticipantRoster* Roster() const noexcept { return roster_; }
    int32_t Turn() const noexcept { return turn_; }

    // Starts the next run of Sequence and advances Turn.
    void NextTurn();

    bool IsShown(const SimEntity& entity) const override;
    std::string PaletteNameFor(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Finds the list and starts the first turn: the turn has advanced once
    // before any run has played.
    void OnCreated(SimEntity& entity) override;

private:
    bool Paused() const;

    const ParticipantCycleDecorationConfig* typedConfig_;
    const ParticipantRoster* roster_ = nullptr;
    int32_t turn_ = 0;
};

} // namespace Veltor::Common
