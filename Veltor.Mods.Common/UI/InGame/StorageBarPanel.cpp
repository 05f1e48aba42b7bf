/*
 * Connects a gauge bar to the local participant's account. The constructor finds the account once
 * and throws when a piece is missing; after that the bar pulls its mark, value and colour through
 * callbacks that read the account afresh, so a change needs no notice here. The callbacks keep a
 * bare pointer, so the account must outlive their use.
 */
#include "Veltor.Mods.Common/UI/InGame/StorageBarPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/UI/Displays/GaugeBarControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyStateColours.h"

#include <fmt/format.h>

namespace Veltor::Common {

StorageBarPanel::StorageBarPanel(WidgetNode& widget, SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr) throw NullReferenceError("The storage bar needs a local participant.");
    ResourceAccount* account = ResourceAccount::Of(local);
    if (account == nullptr)
        throw NullReferenceError(fmt::format("The storage bar's participant {} has no account.", local->ToString()));
    auto& bar = RequiredWidget<GaugeBarControl>(widget, BarId, "The storage bar");
    bar.MarkSource = [account] { return static_cast<float>(account->Capacity()); };
    bar.ValueSource = [account] { return static_cast<float>(account->Resources()); };
    // The bar hands over the mark first while the text takes the used amount first, so the two are
    // swapped here: mark 100 and value 40 become 40 used of 100.
    bar.TooltipFormatter = [](float mark, float value) { return TooltipText(value, mark); };
    bar.ColourSource = [account] { return FillColour(account->Resources(), account->Capacity()); };
}

ArgbColor StorageBarPanel::FillColour(int32_t stored, int32_t capacity) noexcept {
    if (stored == capacity) return SupplyStateColours::Critical;
    // Tested after the full case, which would pass this test too for a positive capacity. At
    // capacity 9 the limit is 7.2, so 7 is still normal and 8 is low; integer arithmetic would cut
    // the limit to 7.
    if (static_cast<double>(capacity) * 0.8 <= static_cast<double>(stored)) return SupplyStateColours::Low;
    return SupplyStateColours::Normal;
}

std::string StorageBarPanel::TooltipText(float used, float total) {
    return LocalizeText(TooltipKey, {"used", used, "total", total});
}

const TypeInfo& StorageBarPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StorageBarPanel>("StorageBarPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &StorageBarPanel::Create);
    return info;
}

} // namespace Veltor::Common
