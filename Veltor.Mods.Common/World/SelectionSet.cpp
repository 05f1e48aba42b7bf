/*
 * Keeps the selected entities in an ordered map from entity address to shared pointer, and reports
 * every change of it. A changing method edits the map, raises the change count and only then
 * notifies, so a listener that reads the count already sees the new value. Created stores the
 * world and the listeners the later notices use; Combine, and through it RestoreState, is handed
 * its world instead. The marked list stands apart from all this.
 */
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityVoice.h"
#include "Veltor.Mods.Common/World/EntitySelectedListener.h"
#include "Veltor.Mods.Common/World/SavedIdList.h"
#include "Veltor.Mods.Common/World/SelectionChangedListener.h"
#include "Veltor.Mods.Common/World/SelectionVoiceSource.h"

namespace Veltor::Common {

// A world without an entity and a world entity without this component end in the same error.
SelectionSet& SelectionSet::OfWorld(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    SelectionSet* selection = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<SelectionSet>();
    if (selection == nullptr) throw NullReferenceError("The world keeps no selection.");
    return *selection;
}

void SelectionSet::Created(SimEntity& worldEntity) {
    world_ = &worldEntity.World();
    // Cleared first, so a repeated call does not leave a listener in the list twice.
    listeners_.clear();
    for (SelectionChangedListener& listener : worldEntity.All<SelectionChangedListener>())
        listeners_.push_back(&listener);
}

// An entity already selected keeps its entry and its place. shared_from_this needs an entity that
// a shared pointer already owns.
void SelectionSet::Insert(SimEntity& entity) {
    if (!selected_.Contains(&entity)) selected_.Add(&entity, entity.shared_from_this());
}

// The result tells whether the entity was selected; Remove and the toggle in Combine depend on it.
bool SelectionSet::Erase(const SimEntity& entity) { return selected_.Remove(&entity); }

void SelectionSet::TellSelected(SimEntity& entity) {
    for (EntitySelectedListener& listener : entity.All<EntitySelectedListener>()) listener.OnSelected(entity);
}

// A null world skips only the input mode; the listeners are told either way.
void SelectionSet::NotifyChanged(SimulationWorld* world) {
    if (world != nullptr) {
        UnsyncedRegion::Run(world, [&] {
            // Only a mode that is a WorldInputMode is told. It gets a list built for this call,
            // not the map itself.
            if (auto* mode = TypeCast<WorldInputMode>(world->InputMode())) mode->SelectionChanged(*world, Selected());
        });
    }
    for (SelectionChangedListener* listener : listeners_) listener->OnSelectionChanged();
}

void SelectionSet::Add(SimEntity& entity) {
    Insert(entity);
    ++changeCount_;
    TellSelected(entity);
    NotifyChanged(world_);
}

void SelectionSet::Remove(SimEntity& entity) {
    if (!Erase(entity)) return;
    ++changeCount_;
    NotifyChanged(world_);
}

bool SelectionSet::Contains(const SimEntity& entity) const { return selected_.Contains(&entity); }

// Whether the entity is selected is decided now, not when the replacement arrives. An unselected
// one yields an empty function, which must be tested before it is called. The returned function
// holds this set by pointer, so it must not outlive it.
std::function<void(SimEntity&)> SelectionSet::KeepThroughReplacement(const SimEntity& entity) {
    if (!Contains(entity)) return {};
    return [this](SimEntity& replacement) { Add(replacement); };
}

// With A and B selected, a combining click on [B, C] takes B out and leaves A; C is not selected,
// yet both B and C hear OnSelected. A combining drag over [B, C] gives A, B, C instead.
void SelectionSet::Combine(SimulationWorld& world, const std::vector<SimEntity*>& entities, bool combine, bool click) {
    if (click) {
        SimEntity* first = entities.empty() ? nullptr : entities.front();
        if (combine) {
            // Erase doubles as the test: when it removed the entity the toggle is done, otherwise
            // the entity is inserted.
            if (first != nullptr && !Erase(*first)) Insert(*first);
        } else {
            selected_.Clear();
            // A plain click on nothing leaves the selection empty.
            if (first != nullptr) Insert(*first);
        }
    } else {
        if (!combine) selected_.Clear();
        for (SimEntity* entity : entities) Insert(*entity);
    }
    // Counted once per step, even when the same entities end up selected.
    ++changeCount_;
    // Everything under the pointer hears it, not only the one a click took.
    for (SimEntity* entity : entities) TellSelected(*entity);
    NotifyChanged(&world);
    if (world.GameOver()) return;
    PlaySelectionVoice(world);
}

void SelectionSet::PlaySelectionVoice(SimulationWorld& world) {
    for (const auto& [key, entity] : selected_) {
        // The null test matters: without it an entity with no owner would match a missing local
        // participant.
        if (world.LocalParticipant() == nullptr || entity->Owner() != world.LocalParticipant() || !entity->InWorld())
            continue;
        const EntityDescriptor* descriptor = entity->Descriptor();
        const SelectionVoiceSource* selectable =
            descriptor == nullptr ? nullptr : descriptor->GetConfigOrDefault<SelectionVoiceSource>();
        EntityVoice* voice = entity->GetOrDefault<EntityVoice>();
        // An entity that cannot answer is passed over, and the next one selected gets its turn.
        if (selectable == nullptr || voice == nullptr || !voice->HasVoice(selectable->SelectionVoice())) continue;
        voice->PlayVoice(*entity, selectable->SelectionVoice());
        return;
    }
}

void SelectionSet::Clear() {
    selected_.Clear();
    ++changeCount_;
    NotifyChanged(world_);
}

void SelectionSet::OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject*) {
    // Entities outside the selection neither count nor notify.
    if (!Contains(entity)) return;
    // Remove raises the count itself, so both branches raise it exactly once; only this one
    // notifies.
    if (world_ != nullptr && oldOwner != nullptr && oldOwner == world_->LocalParticipant())
        Remove(entity);
    else
        ++changeCount_;
}

void SelectionSet::SetMarkedEntities(const std::vector<SimEntity*>& entities) {
    marked_.clear();
    for (SimEntity* entity : entities) marked_.push_back(entity->shared_from_this());
}

bool SelectionSet::IsMarked(const SimEntity& entity) const {
    for (const auto& marked : marked_)
        if (marked.get() == &entity) return true;
    return false;
}

// The order decides: an entity out of the world is stale whoever owns it, and an allied owner
// settles the matter before visibility is asked. An entity without an owner is judged by
// visibility alone.
bool SelectionSet::IsStale(const SimEntity& entity) const {
    if (!entity.InWorld()) return true;
    const SimulationWorld& world = entity.World();
    const ParticipantObject* owner = entity.Owner();
    if (owner != nullptr && owner->IsAlliedWith(world.ViewingParticipant())) return false;
    return world.HiddenFromViewer(entity);
}

void SelectionSet::Tick(SimEntity&) {
    // Collected first and removed afterwards, so the map is not changed while it is being walked.
    std::vector<const SimEntity*> stale;
    for (const auto& [key, entity] : selected_)
        if (IsStale(*entity)) stale.push_back(key);
    if (stale.empty()) return;
    // Removed from the map directly rather than through Remove, so three stale entities make one
    // change and one notice, not three.
    for (const SimEntity* entity : stale) selected_.Remove(entity);
    ++changeCount_;
    NotifyChanged(world_);
}

std::vector<TextEntry> SelectionSet::SaveState() const {
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(SaveKey), SharedText(SavedIdList::Format(Selected())), SharedText());
    return entries;
}

void SelectionSet::RestoreState(SimEntity& worldEntity, const TextNode& node) {
    const TextEntry* entry = SavedIdList::FindEntry(node, SaveKey);
    // Without the entry the present selection stays as it is, uncounted.
    if (entry == nullptr) return;
    const std::vector<uint32_t> ids = SavedIdList::Parse(SaveKey, entry->Node().Value().View());
    SimulationWorld& world = worldEntity.World();
    // Goes through the ordinary step, so restored entities hear OnSelected and one of them may
    // speak.
    Combine(world, SavedIdList::Resolve(world, ids), false, false);
}

// The pointers do not own; they hold only while the selection or another owner keeps the entities
// alive.
std::vector<SimEntity*> SelectionSet::Selected() const {
    std::vector<SimEntity*> entities;
    entities.reserve(selected_.Count());
    for (const auto& [key, entity] : selected_) entities.push_back(entity.get());
    return entities;
}

// Names the same six interfaces as the class's base list, so the two have to change together.
const TypeInfo& SelectionSet::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SelectionSet>("SelectionSet")
                                      .Interface<MarkedEntitySet>()
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<SavedDataComponent>()
                                      .Interface<ReplacementKeeper>();
    return info;
}

} // namespace Veltor::Common
