#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

// The money of one participant; a component of the participant's entity.
class ResourceAccountConfig : public ComponentConfig {
public:
    // The match setup's option that gives the starting cash.
    static constexpr std::string_view StartingCashOptionId = "startingcash";
    // Shown before each amount of the option's drop-down.
    static constexpr std::string_view StartingCashPrefix = "$";

    // What the match setup shows for that option; no amounts, no option.
    std::string StartingCashLabel = "Starting Cash";
    std::string StartingCashDescription = "The amount of cash each player starts with";
    std::vector<int32_t> StartingCashValues{2500, 5000, 10000, 20000};
    // Spoken and written notices when a purchase fails for lack of funds.
    std::string LowFundsNotification;
    std::string LowFundsTextNotification;
    // Played by the cash display while it counts up toward the balance,
    // and while it counts down.
    std::string CashTickUpNotification = "CashTickUp";
    std::string CashTickDownNotification = "CashTickDown";
    // Further values of the option, by name.
    OrderedMap<std::string, std::string> StartingCashOptionData;
    // Starting cash when the match setup gives none (or none that parses).
    int32_t DefaultCash = 5000;
    // Whether the match setup shows the option, and whether it is fixed.
    bool StartingCashVisible = true;
    // What one unit of each kind of resource is worth when delivered.
    OrderedMap<std::string, int32_t> ResourceValues;
    bool StartingCashLocked = false;
    int32_t StartingCashDisplayOrder = 0;
    // Least time between two low-funds notices, in milliseconds.
    int32_t LowFundsNoticeInterval = 30000;

    // The drop-down of the starting cash: the amounts in order (keyed by
    // their decimal text, shown after the prefix), DefaultCash as the
    // default also when it is not among them. Nothing without amounts. Each
    // enumeration builds its own option.
    MatchOptionSequence StartingCashOptions(const MapEntry& preview) const;
    // The cash a lobby value gives: the whole text as a decimal int32 (no
    // spaces, sign only '-'), else DefaultCash. The text comes from the
    // host, so anything else falls back.
    int32_t StartingCashFrom(std::string_view lobbyText) const noexcept;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
