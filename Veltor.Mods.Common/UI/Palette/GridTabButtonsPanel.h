#pragma once

// The group buttons of the production palette's tab strip: each button's
// key text names a queue group of the tabs control. Pressing the button of
// the current group steps to its next tab (the previous one with Shift);
// pressing another makes its group current from the strip's start. A
// button shows disabled while no queue of its group offers items, and
// blinks (highlight and image together) while one holds a finished item.
// Behind the grid's icons the panel keeps one background cell per icon.
//
// The tabs follow the world's entities that come and go; the subscriptions
// end when a new map starts (the screen is torn down then) or the panel is
// disposed. Only reads the world.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class IconGridControl;
class IconGridTabsControl;
class ListRowControl;

class GridTabButtonsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    // Inside the background container: the cell cloned behind each icon.
    static constexpr std::string_view CellTemplateId = "CELL_TEMPLATE";
    // Inside a group button: the picture whose image follows its state.
    static constexpr std::string_view ButtonImageId = "ICON";
    static constexpr std::string_view DisabledSuffix = "-disabled";
    static constexpr std::string_view AttentionSuffix = "-alert";

    // InvalidCastError unless the widget is an IconGridTabsControl; the
    // widget's lookup error for a missing button container, grid or cell
    // template; NullReferenceError naming a group button without key text.
    GridTabButtonsPanel(WidgetNode& widget, SimulationWorld& world);
    ~GridTabButtonsPanel() override;

    static std::unique_ptr<GridTabButtonsPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<GridTabButtonsPanel>(widget, world);
    }

    // Ends the world, map-start and grid subscriptions; a second call does
    // nothing.
    void Detach();
    // One cell per icon, row by row in the grid's columns and cell size.
    void LayoutBackgroundCells(int32_t count);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct ButtonRecord;

    void BindTabButton(ListRowControl* button);

    std::weak_ptr<WidgetNode> tabsNode_;
    IconGridTabsControl* tabs_;
    SimulationWorld* world_;
    std::vector<std::shared_ptr<ButtonRecord>> buttons_;
    std::weak_ptr<WidgetNode> cellContainer_;
    std::weak_ptr<WidgetNode> gridNode_;
    IconGridControl* grid_ = nullptr;
    // Held here: emptying the container would drop it otherwise.
    std::shared_ptr<WidgetNode> cellTemplate_;
    EventHandlerId addedHandler_{};
    EventHandlerId removedHandler_{};
    EventHandlerId detachHandler_{};
    EventHandlerId countHandler_{};
    bool attached_ = false;
};

} // namespace Veltor::Common
