/*
 * Connects the palette to the local participant's timer manager once, at construction; from then
 * on the palette's own ticks keep the icons current.
 */
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPalettePanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"

namespace Veltor::Common {

ChargeTimerPalettePanel::ChargeTimerPalettePanel(WidgetNode& widget, SimulationWorld& world) {
    // Looked up first: without the palette this throws and nothing else is done.
    auto& palette = RequiredWidget<ChargeTimerPaletteControl>(widget, PaletteId, "The charge timer panel");
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    // A missing participant, entity or manager all end in null, which the palette takes as having
    // no timers.
    palette.Manager = own != nullptr ? own->GetOrDefault<ChargeTimerManager>() : nullptr;
    // Fills the icons at once, so they and their count are there before the first tick.
    palette.Rebuild();
}

const TypeInfo& ChargeTimerPalettePanel::StaticType() {
    // The registered name ends in Logic, unlike the class; lookups by name need that form.
    static const TypeInfo& info =
        TypeInfo::Describe<ChargeTimerPalettePanel>("ChargeTimerPalettePanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ChargeTimerPalettePanel::Create);
    return info;
}

} // namespace Veltor::Common
