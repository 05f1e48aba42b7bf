#pragma once

// The tooltip of a map preview's spawn marker: the occupant's name, faction
// flag and team line, or the free or disabled spawn text (or nothing, when
// the opener shows no free spawns). Before each draw of its host the
// tooltip re-reads the preview under the pointer and sizes itself to its
// texts, so moving from marker to marker needs no new tooltip.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TooltipHostControl;

class SpawnPointTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view FlagId = "FLAG";
    static constexpr std::string_view TeamLabelId = "TEAM";
    // Plain children whose heights are the tooltip's without and with the
    // team line.
    static constexpr std::string_view SingleLineId = "SINGLE_HEIGHT";
    static constexpr std::string_view TwoLinesId = "DUAL_HEIGHT";
    static constexpr std::string_view FlagCollection = "flags";
    static constexpr std::string_view TeamTextKey = "spawn-tooltip-team";
    static constexpr std::string_view TeamArgument = "team";
    static constexpr std::string_view DisabledSpawnKey = "spawn-tooltip-disabled";
    static constexpr std::string_view FreeSpawnKey = "spawn-tooltip-free";

    // The widget's lookup error for a missing label or height child, the
    // null-reference error for no preview, the font table's
    // KeyNotFoundError for a font it lacks.
    SpawnPointTooltipPanel(WidgetNode& widget, TooltipHostControl& host, std::weak_ptr<WidgetNode> preview,
                           bool showFreeSpawns);
    ~SpawnPointTooltipPanel() override;

    static std::unique_ptr<SpawnPointTooltipPanel> Create(WidgetNode& widget, TooltipHostControl& host,
                                                          const std::weak_ptr<WidgetNode>& preview,
                                                          const bool& showFreeSpawns);

    // What the host runs before each draw (also bound as its callback).
    void UpdateBeforeDraw();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
