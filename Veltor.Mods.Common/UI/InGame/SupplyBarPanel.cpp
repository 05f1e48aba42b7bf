/*
 * Connects a gauge bar to the local participant's supply balance, with the supply as the mark and
 * the demand as the value. The constructor looks the balance up once, and the callbacks then read
 * it through a bare pointer, so it must outlive their use. The tooltip goes through a cache that
 * remembers its last text, while mark, value and colour are read anew at each query.
 */
#include "Veltor.Mods.Common/UI/InGame/SupplyBarPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/UI/Displays/GaugeBarControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyStateColours.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace SupplyBarPanelDetail {

// The tooltip is made again only when the supply (none while unlimited) or
// the demand changes.
using TooltipCacheKey = std::pair<std::optional<int32_t>, int32_t>;

} // namespace SupplyBarPanelDetail

// The panel name goes into the message after "The", so it is passed without an article: "supply
// bar" gives "The supply bar needs a local participant." The supply label uses this lookup too.
SupplyBalanceComponent& SupplyBarPanel::LocalBalance(const SimulationWorld& world, std::string_view panel) {
    const ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr) throw NullReferenceError(fmt::format("The {} needs a local participant.", panel));
    SupplyBalanceComponent* balance = SupplyBalanceComponent::Of(local);
    if (balance == nullptr)
        throw NullReferenceError(
            fmt::format("The {}'s participant {} has no supply balance.", panel, local->ToString()));
    return *balance;
}

SupplyBarPanel::SupplyBarPanel(WidgetNode& widget, SimulationWorld& world) {
    using SupplyBarPanelDetail::TooltipCacheKey;
    SupplyBalanceComponent* balance = &LocalBalance(world, "supply bar");
    auto& bar = RequiredWidget<GaugeBarControl>(widget, BarId, "The supply bar");
    bar.MarkSource = [balance] { return balance->Unlimited() ? -1.0f : static_cast<float>(balance->Supply()); };
    bar.ValueSource = [balance] { return static_cast<float>(balance->Demand()); };
    // Held by a shared pointer so that the cache lives as long as the formatter that captures it,
    // and copies of the formatter share one remembered text.
    auto tooltip = std::make_shared<LastResultCache<TooltipCacheKey, std::string>>([](const TooltipCacheKey& key) {
        // The total is passed as text because it can be a number or a phrase: supply 100 gives
        // "100", an empty key half gives the unlimited text.
        const std::string total = key.first ? fmt::format("{}", *key.first) : LocalizeText(UnlimitedKey);
        return LocalizeText(TooltipKey, {"used", static_cast<float>(key.second), "total", total});
    });
    // The bar's own two numbers are ignored: the mark is -1 while unlimited, which must not reach
    // the text. The key is built from the balance's integers instead, such as supply 100 with
    // demand 40.
    bar.TooltipFormatter = [balance, tooltip](float, float) {
        const std::optional<int32_t> supply =
            balance->Unlimited() ? std::nullopt : std::optional<int32_t>(balance->Supply());
        return tooltip->Get(TooltipCacheKey(supply, balance->Demand()));
    };
    // Taken from the balance's state and not from the mark, so the -1 has no effect on the colour.
    bar.ColourSource = [balance] { return SupplyStateColours::Of(balance->State()); };
}

const TypeInfo& SupplyBarPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyBarPanel>("SupplyBarPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &SupplyBarPanel::Create);
    return info;
}

} // namespace Veltor::Common
