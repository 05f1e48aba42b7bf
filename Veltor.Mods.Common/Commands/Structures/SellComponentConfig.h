#pragma once

// The settings of an entity its owner may sell:
//
//     SellComponent:
//         SaleSounds: cash-in
//         RefundPercent: 50
//         SaleNotification: StructureSold
//
// SaleSounds play to the owner when the sale starts. RefundPercent of the
// kind's value, scaled by the entity's hit points, goes back to the owner
// when the entity is sold; SaleNotification and SaleTextNotification are
// the notice the owner then hears and reads. DirectAction skips the
// build-up animation before the sale.

#include "Veltor.Mods.Common/Commands/Structures/SaleRules.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class SellComponentConfig final : public ConditionalComponentConfig, public SaleRules {
public:
    static constexpr std::string_view DefaultCursor = "sell";

    std::vector<std::string> SaleSounds;
    std::optional<std::string> SaleNotificationName;
    std::optional<std::string> SaleTextNotificationName;
    // The pointer the selling mode shows over the entity.
    std::string Cursor{DefaultCursor};
    int32_t RefundPercent = 50;
    // Handed to the sale: whether the refund is shown where the entity stood.
    bool ShowRefund = true;
    bool TooltipEnabled = true;
    bool DirectAction = false;

    int32_t SaleRefundPercent() const override { return RefundPercent; }
    const std::optional<std::string>& SaleNotification() const override { return SaleNotificationName; }
    const std::optional<std::string>& SaleTextNotification() const override { return SaleTextNotificationName; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
