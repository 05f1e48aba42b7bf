#pragma once

// The rules of an entity whose owner hears a notification a fixed number of
// ticks after the entity receives one of its commands: by default the
// three commands below, or the CommandNames the rules give instead.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class DelayedCommandNoticeConfig : public ComponentConfig {
public:
    static constexpr std::string_view NoticeCommandA = "Deploy";
    static constexpr std::string_view NoticeCommandB = "ReturnToBase";
    static constexpr std::string_view NoticeCommandC = "Repair";

    std::string Notification;
    std::string Text;
    std::vector<std::string> CommandNames;
    int32_t Delay = 10;

    // Whether the command arms the notice.
    bool Arms(std::string_view command) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
