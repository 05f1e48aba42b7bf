#pragma once

// See PaletteTabSyncConfig. On every change of the selection it takes the
// local participant's selected entities that are in the world: the first
// active queue among them (entity by entity, in component order) wins;
// otherwise the first active queue of the participant's own entity of a
// type that one of their enabled producers produces. A queue with nothing
// unlocked is not shown. The palette is reached through the tab control
// when the interface has one, else through the grid; each widget is looked
// up by its id once, on first use, and one that is missing, or of another
// kind, is never used (nor one the interface has dropped since).
//
// User-interface state only: nothing here changes the simulation.

#include "Veltor.Game/Support/Values/LazyValue.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteTabSyncConfig.h"
#include "Veltor.Mods.Common/World/SelectionChangedListener.h"

#include <memory>
#include <string>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
}

namespace Veltor::Common {

class IconGridControl;
class IconGridTabsControl;
class ProductionQueue;

// A widget the sync looked up: the control, and the node whose lifetime says
// whether it is still there. At namespace scope: nested in the class, with
// its default member initialiser, clang emits none of the member templates
// that take it, and the program does not link.
template <class T>
struct PaletteWidgetLink {
    std::weak_ptr<WidgetNode> Node;
    T* Control = nullptr;
};

class PaletteTabSync final : public Object, public SelectionChangedListener {
public:
    PaletteTabSync(SimulationWorld& world, const PaletteTabSyncConfig* config);

    SimulationWorld& World() const noexcept { return *world_; }
    // Null when there is none of that id and kind, or it is gone.
    IconGridTabsControl* Tabs() { return Live(tabs_.Value()); }
    IconGridControl* Grid() { return Live(grid_.Value()); }

    // The queue the selection calls for; null when none fits or it has
    // nothing unlocked.
    ProductionQueue* ChooseQueue() const;
    void SelectionChanged();
    void OnSelectionChanged() override { SelectionChanged(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    template <class T>
    using WidgetLink = PaletteWidgetLink<T>;
    template <class T>
    static WidgetLink<T> FindWidget(const std::string& id);
    template <class T>
    static T* Live(const WidgetLink<T>& link) {
        return link.Node.expired() ? nullptr : link.Control;
    }

    SimulationWorld* world_;
    const PaletteTabSyncConfig* config_;
    LazyValue<WidgetLink<IconGridTabsControl>> tabs_;
    LazyValue<WidgetLink<IconGridControl>> grid_;
};

} // namespace Veltor::Common
