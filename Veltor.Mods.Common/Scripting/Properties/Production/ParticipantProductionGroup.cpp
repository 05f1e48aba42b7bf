/*
 * Scripts order types for a participant here, and a batch ties those orders to one callback.
 * BuildTypes resolves the types to queue types, checks the queues, registers the batch under those
 * queue types and only then orders. The own entity's hooks announce products to State::Produced,
 * which finds the batch by queue type, counts the product in and, on the last one, clears the
 * entries and finishes the batch. State is held by both the group and the signal handler, so the
 * handler does not need the group itself.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/ParticipantProductionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ProducedBatch.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ScriptProduction.h"

namespace Veltor::Common {

// One batch, shared by the pending entries of its queue types.
struct ParticipantBatch {
    ParticipantBatch(ScriptContext& context, const ScriptValue& callback, int32_t count,
                     std::vector<std::string> queueTypes)
        : Batch(context, callback, count), QueueTypes(std::move(queueTypes)) {}
    // Its count is the number of orders, repeats included, while QueueTypes has one entry per
    // distinct type: ordering a, b, a awaits three products but lists two queue types.
    ProducedBatch Batch;
    // One per distinct type ordered, so a queue type may repeat.
    std::vector<std::string> QueueTypes;
};

namespace {

// The queue type of a produced entity, without raising: the announcement
// comes from a producer, and an entity of a type no queue builds (a spawn,
// a type of another rule set) is simply none of ours.
const std::string* QueueTypeOfProduced(const SimEntity& produced) {
    const ReadOnlyLookup* rules = produced.World().EntityDescriptors();
    const EntityDescriptor* descriptor = rules != nullptr ? rules->TryGetValue(produced.DescriptorName()) : nullptr;
    const ProducibleConfig* producible =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<ProducibleConfig>() : nullptr;
    if (producible == nullptr || producible->QueueTypes.empty()) return nullptr;
    // Taking the first queue type matches ScriptQueueTypeOf, so a product is looked up under the
    // same key its order was registered with.
    return &*producible->QueueTypes.begin();
}

} // namespace

// Shared with the signal handler, which may outlive the group.
struct ParticipantProductionGroup::State {
    ParticipantObject* Participant = nullptr;
    OrderedMap<std::string, ProductionQueue*> Queues;
    OrderedMap<std::string, std::shared_ptr<ParticipantBatch>> Pending;

    void Produced(SimEntity& producer, SimEntity& produced) {
        // Products are counted by owner and queue type, not by entity type, so another type of the
        // participant's that shares an awaited queue type counts too.
        if (producer.Owner() != Participant) return;
        const std::string* queueType = QueueTypeOfProduced(produced);
        if (queueType == nullptr) return;
        const std::shared_ptr<ParticipantBatch>* found = Pending.Find(*queueType);
        if (found == nullptr) return;
        // The copy keeps the batch alive: the removals below may drop the map's last references to
        // it, and found points into that map. A queue type listed twice is simply not found the
        // second time.
        std::shared_ptr<ParticipantBatch> batch = *found;
        if (!batch->Batch.Add(produced)) return;
        // Spent before the call: a failing callback leaves no queue type
        // blocked, and nothing calls it again.
        for (const std::string& type : batch->QueueTypes)
            if (const auto* entry = Pending.Find(type); entry != nullptr && *entry == batch) Pending.Remove(type);
        // With the entries gone, the function may itself call BuildTypes without being refused
        // because of this batch.
        batch->Batch.Finish();
    }
};

ParticipantProductionGroup::ParticipantProductionGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), state_(std::make_shared<State>()) {
    SimEntity* own = participant.ParticipantEntity();
    if (own == nullptr) throw NullReferenceError(participant.ToString() + " has no entity of its own.");
    // Both failures come before the handler is added, so a constructor that throws leaves no
    // subscription behind; the destructor would not run to remove it.
    ScriptEventHooks& hooks = ScriptHookGlobals::HooksOf(*own);
    state_->Participant = &participant;
    for (ProductionQueue& queue : own->All<ProductionQueue>())
        if (queue.Active()) state_->Queues.Set(queue.QueueConfig().QueueKind, &queue);
    own_ = own->weak_from_this();
    handler_ = hooks.AnyProducedSignal.Add(
        [state = state_](SimEntity& producer, SimEntity& produced) { state->Produced(producer, produced); });
}

ParticipantProductionGroup::~ParticipantProductionGroup() {
    // A world disposed before its participants has destroyed their entities,
    // and the hooks with them: nothing is left to leave.
    if (std::shared_ptr<SimEntity> own = own_.lock(); own != nullptr && !own->Destroyed())
        if (ScriptEventHooks* hooks = own->GetOrDefault<ScriptEventHooks>()) hooks->AnyProducedSignal.Remove(handler_);
}

std::unique_ptr<ParticipantProductionGroup> ParticipantProductionGroup::Make(ScriptContext& context,
                                                                             ParticipantObject& participant) {
    return std::make_unique<ParticipantProductionGroup>(context, participant);
}

const ProducibleConfig& ParticipantProductionGroup::BuildableSettingsOf(const std::string& type) const {
    return ScriptBuildableSettingsOf(Participant().World(), type);
}

bool ParticipantProductionGroup::IsPending(const std::string& queueType) const {
    return state_->Pending.Contains(queueType);
}

bool ParticipantProductionGroup::BuildTypes(const std::vector<std::string>& types, const ScriptValue& callback) {
    const SimulationWorld& world = Participant().World();
    // All types are resolved before any queue is checked, so an undefined type raises even when
    // another one's queue is busy, and nothing has been ordered yet.
    OrderedMap<std::string, std::string> queueTypeOf;
    for (const std::string& type : types)
        if (!queueTypeOf.Contains(type)) queueTypeOf.Add(type, ScriptQueueTypeOf(world, type));
    if (types.empty()) return false;
    std::vector<std::string> queueTypes;
    for (const auto& [type, queueType] : queueTypeOf) queueTypes.push_back(queueType);

    // Every queue is checked before the first order, which makes a refusal all or nothing.
    // Checking between orders could refuse the list a, a, since the first a may already sit in the
    // queue.
    for (const std::string& queueType : queueTypes) {
        ProductionQueue* const* queue = state_->Queues.Find(queueType);
        if (queue == nullptr || state_->Pending.Contains(queueType) || !(*queue)->QueuedItems().empty()) return false;
    }
    // Without a callback no batch is registered, so only the items in the queue hold back the next
    // call. The batch goes in ahead of the orders so that a product announced while they are
    // handled is counted.
    if (!callback.IsNil()) {
        auto batch =
            std::make_shared<ParticipantBatch>(Context(), callback, static_cast<int32_t>(types.size()), queueTypes);
        for (const std::string& queueType : queueTypes) state_->Pending.Set(queueType, batch);
    }
    for (const std::string& type : types) OrderOneAt(*state_->Queues.Get(queueTypeOf.Get(type)), type);
    return true;
}

bool ParticipantProductionGroup::IsBuilding(const std::string& type) const {
    const std::string& queueType = ScriptQueueTypeOf(Participant().World(), type);
    ProductionQueue* const* queue = state_->Queues.Find(queueType);
    // The answer is per queue type: it is true for a type nobody ordered when another type
    // occupies the same queue.
    if (queue == nullptr || state_->Pending.Contains(queueType)) return true;
    return !(*queue)->QueuedItems().empty();
}

const TypeInfo& ParticipantProductionGroup::StaticType() {
    using T = ParticipantProductionGroup;
    // Described once, on the first call. The callback has a default, so scripts may leave it out.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ParticipantProductionGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{
                "BuildTypes",
                "Builds one of each type on its queues and calls the function with the products; whether it ordered them."})
            .Marker(FieldDocumentationText{"IsBuilding", "Whether it is building the type."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ScriptEventHooksConfig>())
            .Method("BuildTypes", &T::BuildTypes, {Param("types"), Param("callback", ScriptValue())})
            .Method("IsBuilding", &T::IsBuilding, {Param("type")});
    return info;
}

} // namespace Veltor::Common
