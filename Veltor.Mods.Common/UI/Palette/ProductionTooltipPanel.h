#pragma once

// The tooltip of a production palette icon: the type's name with its
// hotkey, the types it still requires (hidden requirements left out), its
// description, and beside them its cost, production time and supply use,
// each after its icon. The cost and the supply turn red when the
// participant cannot cover them, the time when short supply slows the
// queue down. The host's before-draw pass lays the tooltip out again only
// when the icon's type, its hotkey or the participant's supply state
// changed since the last one.
//
// A missing child is the widget's lookup error, a font the font table lacks
// its KeyNotFoundError. Only reads the world.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class ParticipantObject;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

struct IconGridIcon;
class TooltipHostControl;

class ProductionTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view HotkeyLabelId = "HOTKEY";
    static constexpr std::string_view RequiresLabelId = "REQUIRES";
    static constexpr std::string_view DescriptionLabelId = "DESC";
    static constexpr std::string_view CostLabelId = "COST";
    static constexpr std::string_view TimeLabelId = "TIME";
    static constexpr std::string_view SupplyLabelId = "SUPPLY";
    static constexpr std::string_view CostIconId = "COST_ICON";
    static constexpr std::string_view TimeIconId = "TIME_ICON";
    static constexpr std::string_view SupplyIconId = "SUPPLY_ICON";
    static constexpr std::string_view RequiresKey = "production-requires";
    static constexpr std::string_view RequiresArgument = "prerequisites";
    static constexpr std::string_view RequiresSeparator = ", ";
    static constexpr std::string_view HotkeyPrefix = "(";
    static constexpr std::string_view HotkeySuffix = ")";
    static constexpr uint32_t NormalColour = 0xFFFFFFFFu;
    static constexpr uint32_t ShortColour = 0xFFFF0000u;

    using IconSource = std::function<const IconGridIcon*()>;

    // ArgumentNullError without a participant or a provider.
    ProductionTooltipPanel(WidgetNode& widget, TooltipHostControl& host, ParticipantObject* participant,
                           IconSource provider);
    ~ProductionTooltipPanel() override;
    static std::unique_ptr<ProductionTooltipPanel> Create(WidgetNode& widget, TooltipHostControl& host,
                                                          ParticipantObject* const& participant,
                                                          const IconSource& provider);

    // An icon with a type is under the pointer.
    bool IsShown() const;
    // The rules' name of the type (looked up in lower case), localised
    // from its first shown name; a name the rules lack unchanged.
    std::string DisplayName(const std::string& typeName) const;
    // The pass the host runs before each draw.
    void Update();
    // Makes the next pass lay the tooltip out again whatever changed.
    void Invalidate();
    // How many passes laid the tooltip out.
    int32_t Rebuilds() const;

    ArgbColor CostColour() const;
    ArgbColor SupplyColour(int32_t sum) const;
    ArgbColor TimeColour() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
