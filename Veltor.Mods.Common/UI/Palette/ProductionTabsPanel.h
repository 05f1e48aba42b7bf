#pragma once

// The production palette of the match screen: one tab button per
// production category of the local participant (its key text names the
// queues' group, or their type when they have no group; the queues are the
// participant's own and those of its buildings in the world, looked up
// whenever a tab is asked), the grid showing
// the first enabled queue of the chosen tab, two scroll buttons, and the
// background rows behind the icons, which follow the number of icons. A
// tab whose queues hold a finished item blinks. Only reads the world: the
// grid issues the commands.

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
class ListRowControl;
class ProductionQueue;

class ProductionTabsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view GridId = "PRODUCTION_GRID";
    static constexpr std::string_view ColumnContainerId = "PALETTE_BACKGROUND";
    static constexpr std::string_view SideContainerId = "PALETTE_SIDE_BACKGROUND";
    static constexpr std::string_view RowTemplateId = "ROW_TEMPLATE";
    static constexpr std::string_view FooterId = "PALETTE_FOOTER";
    static constexpr std::string_view TabContainerId = "PRODUCTION_TABS";
    static constexpr std::string_view TabImageId = "ICON";
    static constexpr std::string_view ScrollDownId = "SCROLL_DOWN";
    static constexpr std::string_view ScrollUpId = "SCROLL_UP";
    // Under the user-interface root: the top of the palette's area.
    static constexpr std::string_view AnchorId = "PALETTE_ANCHOR";
    // Appended to a tab's image name in the on phase of its blink.
    static constexpr std::string_view AlertSuffix = "-alert";

    // The widget's lookup error for a missing grid, tab container or row
    // template; NullReferenceError naming a tab button without key text.
    ProductionTabsPanel(WidgetNode& widget, SimulationWorld& world);
    ~ProductionTabsPanel() override;

    static std::unique_ptr<ProductionTabsPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ProductionTabsPanel>(widget, world);
    }

    // Clicks the next tab in the direction (2 forwards, anything else
    // back) from the highlighted one that is enabled, without wrapping.
    bool CycleTab(int32_t direction);
    // The grid's visible rows fitted between the anchor and the screen's
    // bottom; nothing without an anchor.
    static void FitVisibleRows(IconGridControl& grid);
    // On while (milliseconds / 400) is even: 400 ms on, 400 ms off.
    static bool BlinkOn(int64_t milliseconds) noexcept { return (milliseconds / 400) % 2 == 0; }
    // The local participant's queues of the group (or type, for a queue
    // without a group): those of its own entity first, then those of its
    // entities in the world, in the world's component order.
    static std::vector<ProductionQueue*> LocalQueuesOfGroup(SimulationWorld& world, std::string_view group);
    // Selects the first enabled tab while the grid shows no queue.
    void Tick() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct TabRecord;
    struct Background;

    std::shared_ptr<TabRecord> SetupTab(ListRowControl& button);

    std::weak_ptr<WidgetNode> grid_;
    IconGridControl* gridControl_;
    SimulationWorld* world_;
    std::weak_ptr<WidgetNode> tabContainer_;
    std::vector<std::shared_ptr<TabRecord>> tabs_;
    std::shared_ptr<Background> background_;
    EventHandlerId countHandler_{};
    bool hasCountHandler_ = false;
};

} // namespace Veltor::Common
