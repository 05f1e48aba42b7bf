/*
 * Orders a list of types on one idle queue of a producing entity and reports the products to a
 * script function. Construction gathers the entity's hooks and active queues. BuildTypes checks
 * every type, picks a queue, subscribes a batch to the produced signal if there is a callback, and
 * only then places the orders. IsBuilding consults the same hooks and queues.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/BatchProductionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"
#include "Veltor.Mods.Common/Scripting/Hooks/TriggerKind.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ProducedBatch.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ScriptProduction.h"

#include <algorithm>

namespace Veltor::Common {
namespace {

// The hooks take the trigger kind as a plain integer, so the enum is converted once here.
constexpr int32_t ProducedKind = static_cast<int32_t>(TriggerKind::Produced);

// One batch waiting on the producer's signal; it unsubscribes itself.
struct EntityBatch {
    EntityBatch(ScriptContext& context, const ScriptValue& callback, int32_t count, ParticipantObject* owner,
                ScriptEventHooks& hooks)
        : Batch(context, callback, count), Owner(owner), Hooks(&hooks) {}
    ProducedBatch Batch;
    ParticipantObject* Owner;
    ScriptEventHooks* Hooks;
    // Filled in only after the subscription is made, since the signal gives out the id on adding
    // the handler that already holds this batch.
    EventHandlerId Handler = 0;
};

} // namespace

// Queues are filtered once: one that becomes active later is not picked up by this group, and one
// that stops being active stays in the list. Their order here decides which idle queue is
// preferred.
BatchProductionGroup::BatchProductionGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), hooks_(&ScriptHookGlobals::HooksOf(self)) {
    for (ProductionQueue& queue : self.All<ProductionQueue>())
        if (queue.Active()) queues_.push_back(&queue);
}

std::unique_ptr<BatchProductionGroup> BatchProductionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<BatchProductionGroup>(context, self);
}

const ProducibleConfig& BatchProductionGroup::BuildableSettingsOf(const std::string& type) const {
    return ScriptBuildableSettingsOf(Self().World(), type);
}

bool BatchProductionGroup::BuildTypes(const std::vector<std::string>& types, const ScriptValue& callback) {
    if (hooks_->HasCallbacks(ProducedKind)) return false;
    std::vector<const ProducibleConfig*> settings;
    settings.reserve(types.size());
    // Resolving every type up front means a bad name anywhere in the list throws before anything
    // is subscribed or ordered.
    for (const std::string& type : types) settings.push_back(&BuildableSettingsOf(type));
    // Without this, the all_of test below would hold for an empty list and any idle queue would be
    // chosen.
    if (types.empty()) return false;

    ProductionQueue* chosen = nullptr;
    for (ProductionQueue* queue : queues_) {
        const std::string& kind = queue->QueueConfig().QueueKind;
        // One queue must build the whole list. If one type is built only by queues of kind A and
        // another only by kind B, no queue qualifies and the result is false, even with both idle.
        const bool buildsAll = std::all_of(settings.begin(), settings.end(),
                                           [&](const ProducibleConfig* s) { return s->QueueTypes.contains(kind); });
        if (buildsAll && queue->QueuedItems().empty()) {
            chosen = queue;
            break;
        }
    }
    if (chosen == nullptr) return false;

    SimEntity& self = Self();
    if (!callback.IsNil()) {
        // The count is the length of the list, repeats included: x, x, y waits for three products.
        // The owner is recorded now so that a later change can be noticed.
        auto batch = std::make_shared<EntityBatch>(Context(), callback, static_cast<int32_t>(types.size()),
                                                   self.Owner(), *hooks_);
        // The handler holds the batch until it unsubscribes (or the hooks
        // go with their entity).
        batch->Handler = hooks_->ProducedSignal.Add([batch](SimEntity& producer, SimEntity& produced) {
            if (producer.Owner() != batch->Owner) {
                batch->Hooks->ProducedSignal.Remove(batch->Handler);
                return;
            }
            // Add answers false while products are still due: with three ordered, the first two
            // return here and the third goes on.
            if (!batch->Batch.Add(produced)) return;
            batch->Hooks->ProducedSignal.Remove(batch->Handler);
            batch->Batch.Finish();
        });
    }
    for (const std::string& type : types) OrderOneAt(*chosen, type);
    return true;
}

// The type is checked first, so an unknown one throws even while the entity is busy. Production
// callbacks make the answer true for any valid type. Otherwise a matching queue counts whatever it
// holds: with x queued, asking about y gives true if that queue's kind also builds y.
bool BatchProductionGroup::IsBuilding(const std::string& type) const {
    const ProducibleConfig& settings = BuildableSettingsOf(type);
    if (hooks_->HasCallbacks(ProducedKind)) return true;
    return std::any_of(queues_.begin(), queues_.end(), [&](const ProductionQueue* queue) {
        return settings.QueueTypes.contains(queue->QueueConfig().QueueKind) && !queue->QueuedItems().empty();
    });
}

const TypeInfo& BatchProductionGroup::StaticType() {
    using T = BatchProductionGroup;
    // The callback defaults to an empty script value, so a script may order a batch without being
    // told when it is done.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("BatchProductionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{
                "BuildTypes",
                "Builds one of each type on one of its free queues and calls the function with the products; whether it ordered them."})
            .Marker(FieldDocumentationText{"IsBuilding", "Whether it is building the type."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ProductionQueueConfig>())
            .Marker(RequiresComponent<ScriptEventHooksConfig>())
            .Method("BuildTypes", &T::BuildTypes, {Param("types"), Param("callback", ScriptValue())})
            .Method("IsBuilding", &T::IsBuilding, {Param("type")});
    return info;
}

} // namespace Veltor::Common
