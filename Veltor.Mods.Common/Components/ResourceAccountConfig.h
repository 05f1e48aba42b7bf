#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/OrderedMap.h"

#include <array>
#include <cstdint>
#include <string>

namespace Veltor::Common {

// The money of one participant; a component of the participant's entity.
class ResourceAccountConfig : public ComponentConfig {
public:
    // The match setup's option that gives the starting cash.
    static constexpr std::string_view StartingCashOptionId = "startingcash";

    // What the match setup shows for that option.
    std::string StartingCashLabel = "Starting Cash";
    std::string StartingCashDescription = "The amount of cash each player starts with";
    std::array<int32_t, 4> StartingCashValues{2500, 5000, 10000, 20000};
    // Spoken and written notices when a purchase fails for lack of funds.
    std::string LowFundsNotification;
    std::string LowFundsTextNotification;
    // Further values of the option, by name.
    OrderedMap<std::string, std::string> StartingCashOptionData;
    // Starting cash when the match setup gives none (or none that parses).
    int32_t DefaultCash = 5000;
    // Whether the match setup shows the option.
    bool StartingCashVisible = true;
    // What one unit of each kind of resource is worth when delivered.
    OrderedMap<std::string, int32_t> ResourceValues;
    // Least time between two low-funds notices, in milliseconds.
    int32_t LowFundsNoticeInterval = 30000;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
