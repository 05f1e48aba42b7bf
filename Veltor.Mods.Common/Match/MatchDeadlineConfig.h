#pragma once

// A time limit for the match, chosen in the lobby in minutes (0 for none).
// See MatchDeadline.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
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

class MatchDeadlineConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view OptionId = "timelimit";
    // Translation keys of the drop-down's labels ("minutes" is the count)
    // and of the expiry message.
    static constexpr std::string_view NoLimitKey = "options-time-limit-none";
    static constexpr std::string_view MinutesKey = "options-time-limit-minutes";
    static constexpr std::string_view ExpiredKey = "notification-time-limit-expired";
    static constexpr std::string_view NotificationChannel = "Speech";

    std::string OptionLabel = "Time Limit";
    std::string OptionDescription = "The match ends once the time runs out";
    std::vector<int32_t> AllowedMinutes = {0, 10, 20, 30, 40, 60, 90};
    // Minutes before the end at which the remaining time is announced, with
    // the notification played then (empty for none), in this order.
    OrderedMap<int32_t, std::string> WarningNotifications = DefaultWarnings();
    // {0} the minutes, {1} the plural suffix (empty for one minute).
    std::string WarningFormat = "{0} minute{1} remaining.";
    // The countdown label's widget id and its text ({0} the clock text);
    // no countdown unless both are set.
    std::string CountdownLabelId;
    std::string CountdownFormat;
    int32_t DefaultMinutes = 0;
    bool IsLocked = false;
    bool IsVisible = true;
    int32_t DisplayOrder = 0;
    bool SkipWarnings = false;
    bool SkipExpiryMessage = false;

    static OrderedMap<int32_t, std::string> DefaultWarnings();

    // One drop-down of AllowedMinutes (ArgumentError for a value listed
    // twice), DefaultMinutes its default.
    MatchOptionSequence LobbyOptions(const MapEntry& preview) const;
    // ContentError when AllowedMinutes lacks DefaultMinutes.
    void Validate() const;
    void RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) override { Validate(); }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
