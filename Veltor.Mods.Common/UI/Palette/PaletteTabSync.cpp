/*
 * Points the production palette at the queue that suits what the local participant has selected. A
 * selection change runs SelectionChanged, which asks ChooseQueue for a queue and hands it to the
 * tab control or, without one, to the icon grid. When ChooseQueue returns null the palette keeps
 * the source it already had. Both controls are found through FindWidget on first use, so they need
 * not exist when the component is created.
 */
#include "Veltor.Mods.Common/UI/Palette/PaletteTabSync.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {

// The component keeps the pointer to this configuration, so the configuration must outlive it.
std::unique_ptr<Object> PaletteTabSyncConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PaletteTabSync>(context.World(), this);
}

const TypeInfo& PaletteTabSyncConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PaletteTabSyncConfig>("PaletteTabSyncConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TabsWidgetId", &PaletteTabSyncConfig::TabsWidgetId)
                                      .Field("GridWidgetId", &PaletteTabSyncConfig::GridWidgetId)
                                      .Creatable();
    return info;
}

// Both lookups capture this and read config_ when they first run, so the object has to stay at its
// address.
PaletteTabSync::PaletteTabSync(SimulationWorld& world, const PaletteTabSyncConfig* config)
    : world_(&world), config_(config), tabs_([this] { return FindWidget<IconGridTabsControl>(config_->TabsWidgetId); }),
      grid_([this] { return FindWidget<IconGridControl>(config_->GridWidgetId); }) {}

template <class T>
PaletteTabSync::WidgetLink<T> PaletteTabSync::FindWidget(const std::string& id) {
    WidgetNode* node = id.empty() ? nullptr : WidgetRoot::Instance().Root().GetById(id);
    T* control = TypeCast<T>(node);
    // Leaving here on a null control means node is dereferenced below only after a successful
    // cast.
    if (control == nullptr) return {};
    // The raw control pointer cannot tell when its widget is gone; the weak reference beside it
    // lets Live answer null then.
    return {node->weak_from_this(), control};
}

ProductionQueue* PaletteTabSync::ChooseQueue() const {
    ParticipantObject* local = world_->LocalParticipant();
    if (local == nullptr) return nullptr;
    const MarkedEntitySet* selection = world_->MarkedEntities();
    std::vector<SimEntity*> mine;
    if (selection != nullptr)
        for (SimEntity* e : selection->Members())
            if (e->InWorld() && !e->Destroyed() && e->Owner() == local) mine.push_back(e);

    ProductionQueue* chosen = nullptr;
    for (SimEntity* e : mine) {
        for (ProductionQueue& queue : e->All<ProductionQueue>())
            if (queue.Active()) {
                chosen = &queue;
                break;
            }
        // The inner break leaves just the queue loop; this one stops a later entity from replacing
        // the choice.
        if (chosen != nullptr) break;
    }
    // Duplicates in types do no harm, as the list is only searched. With producers listing A, B
    // and B, the participant's first active queue of kind A or B wins, so the order of its queues
    // decides, not the order of the selection.
    if (chosen == nullptr) {
        std::vector<std::string> types;
        for (SimEntity* e : mine)
            for (const ProductionExitSpawner& producer : e->All<ProductionExitSpawner>())
                if (!producer.IsDisabled())
                    for (const std::string& type : producer.SpawnerConfig().ProducedTypes) types.push_back(type);
        SimEntity* own = local->ParticipantEntity();
        if (own != nullptr && !own->Destroyed())
            for (ProductionQueue& queue : own->All<ProductionQueue>())
                if (queue.Active() &&
                    std::find(types.begin(), types.end(), queue.QueueConfig().QueueKind) != types.end()) {
                    chosen = &queue;
                    break;
                }
    }
    // Tested on the final choice alone: a chosen queue with nothing unlocked gives null, and no
    // other queue is tried.
    if (chosen == nullptr || !chosen->HasUnlockedTypes()) return nullptr;
    return chosen;
}

void PaletteTabSync::SelectionChanged() {
    ProductionQueue* queue = ChooseQueue();
    if (queue == nullptr) return;
    if (IconGridTabsControl* tabs = Tabs()) {
        tabs->SetSource(queue);
        // The grid is left alone when there are tabs, so one call sets one source.
        return;
    }
    // Setting the source selects its entry and rebuilds the icons.
    if (IconGridControl* grid = Grid()) grid->SetSource(queue);
}

const TypeInfo& PaletteTabSync::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PaletteTabSync>("PaletteTabSync").Interface<SelectionChangedListener>();
    return info;
}

} // namespace Veltor::Common
