#pragma once

// The tooltip of a control that stands for a session client: one line
// naming the client, localised again at every draw, and the tooltip as wide
// as the line is when it is made. A client that has left the session
// leaves the label's text as the layout has it.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class WidgetNode;
class WorldCommandManager;
} // namespace Veltor

namespace Veltor::Common {

class ClientTooltipRegionControl;

class ParticipantTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view LabelId = "LABEL";
    // Its one argument is the client's name.
    static constexpr std::string_view MessageKey = "participant-tooltip";
    static constexpr std::string_view NameArgument = "name";

    // The owner's client index; none finds no client.
    ParticipantTooltipPanel(const WorldCommandManager* manager, WidgetNode& tooltip,
                            std::optional<int32_t> clientIndex);
    static std::unique_ptr<ParticipantTooltipPanel> Create(FrameCommandManager* const& manager, WidgetNode& tooltip,
                                                           ClientTooltipRegionControl* const& owner);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
