/*
 * Feeds a label and a picture from one supply balance, found through the same lookup as the supply
 * bar. Text, text colour and image each work out supply less demand when asked, so the three agree
 * as long as the balance stays put between the queries. The picture's hint is cached by supply and
 * demand. The callbacks hold a bare pointer to the balance, which must outlive their use.
 */
#include "Veltor.Mods.Common/UI/InGame/SupplyLabelPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyBarPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyStateColours.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace SupplyLabelPanelDetail {

// The supply (none while unlimited) and the demand.
using TooltipCacheKey = std::pair<std::optional<int32_t>, int32_t>;

// Positive means supply to spare, negative a shortage: supply 100 against demand 140 gives -40.
// The colour and the image turn on the sign alone.
int32_t SupplyLabelBalance(const SupplyBalanceComponent& balance) {
    return balance.Supply() - balance.Demand(); // wraps as the totals do
}

} // namespace SupplyLabelPanelDetail

SupplyLabelPanel::SupplyLabelPanel(WidgetNode& widget, SimulationWorld& world) {
    using SupplyLabelPanelDetail::SupplyLabelBalance;
    using SupplyLabelPanelDetail::TooltipCacheKey;
    SupplyBalanceComponent* balance = &SupplyBarPanel::LocalBalance(world, "supply label");
    auto& label = RequiredWidget<TextLabelControl>(widget, LabelId, "The supply label");
    auto& picture = RequiredWidget<PictureControl>(widget, PictureId, "The supply label");

    // The unlimited text is looked up once, when the callback is made, and then only copied.
    label.TextSource = [balance, unlimited = LocalizeText(UnlimitedKey)]() -> std::optional<std::string> {
        if (balance->Unlimited()) return unlimited;
        return fmt::format("{}", SupplyLabelBalance(*balance));
    };
    // The label's colour is captured before the callback can replace it, so the label has a colour
    // to return to once the shortage ends. A shortage of any size shows Critical; there is no Low
    // step here.
    label.TextColourSource = [balance, own = label.TextColour] {
        return SupplyLabelBalance(*balance) < 0 ? SupplyStateColours::Critical : own;
    };
    // The same strict test as for the colour, so a balance of exactly 0 counts as covered.
    picture.ImageNameSource = [balance]() -> std::optional<std::string> {
        return std::string(SupplyLabelBalance(*balance) < 0 ? ShortImage : CoveredImage);
    };
    // Shared ownership keeps the cache alive for as long as the hint callback that captures it.
    auto tooltip = std::make_shared<LastResultCache<TooltipCacheKey, std::string>>([](const TooltipCacheKey& key) {
        const std::string supply = fmt::format("{}", key.first.value_or(0));
        const std::string demand = key.first ? fmt::format("{}", key.second) : LocalizeText(UnlimitedKey);
        return LocalizeText(TooltipKey, {"supply", supply, "demand", demand});
    });
    // An absent supply in the key stands for unlimited, which keeps that case apart from a real
    // supply of 0. While neither half of the key changes, the remembered text is returned.
    picture.HintTextSource = [balance, tooltip]() -> std::optional<std::string> {
        const std::optional<int32_t> supply =
            balance->Unlimited() ? std::nullopt : std::optional<int32_t>(balance->Supply());
        return tooltip->Get(TooltipCacheKey(supply, balance->Demand()));
    };
}

const TypeInfo& SupplyLabelPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyLabelPanel>("SupplyLabelPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &SupplyLabelPanel::Create);
    return info;
}

} // namespace Veltor::Common
