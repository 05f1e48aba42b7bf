/*
 * Runs a simulated world: it builds entities, keeps them in a table ordered by ID, advances them
 * frame by frame and computes a hash of the state for synchronisation. Tick moves the entities
 * first, then the ticking components, then the effects, and last runs the queued frame-end tasks,
 * which is where destruction and other structural changes belong. Version counters on the entity
 * table and the effect list let a running walk notice a change. Input modes and the local random
 * generator stand outside the synchronised state, while commands, pausing and saving go out
 * through the command manager. A world may lack a map, a manager or a world entity, so many
 * methods test for these first.
 */
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/LocalRandomSeedSource.h"

#include "Veltor.Game/Session/SessionInfo.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/Components/CellBlocker.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Game/Simulation/LongStepTimer.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Simulation/WorldContent.h"
#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Veltor {

// Null when the world has no map, the map no rules, or the rules no tables.
const SoundSetTables* WorldSoundTables(const SimulationWorld& world) noexcept {
    const GridMap* map = world.Map();
    return map != nullptr && map->Rules() != nullptr ? map->Rules()->SoundTables() : nullptr;
}

// A world without a map: it has no descriptors, no world entity and no cell index. The shared
// generator starts from the fixed seed 0, the local one from the clock.
SimulationWorld::SimulationWorld(WorldKind kind)
    : kind_(kind), gameSettings_(&CurrentGameSettings()), sharedRandom_(std::make_unique<MtRandom>(0)),
      localRandom_(std::make_unique<MtRandom>(MillisecondClock::Steady())) {}

// The order matters: descriptors and both generators must exist before the world entity is
// created, and the world entity before its components can create the participants.
SimulationWorld::SimulationWorld(std::unique_ptr<GridMap> map, WorldCommandManager* commandManager, WorldKind kind)
    : map_(std::move(map)), kind_(kind), commandManager_(commandManager), gameSettings_(&CurrentGameSettings()) {
    if (map_ == nullptr) throw ArgumentNullError("map");
    descriptors_ = map_->Rules() == nullptr ? nullptr : map_->Rules()->EntityDescriptors();
    if (descriptors_ == nullptr) throw InvalidOperationError("The map's rules define no entity descriptors.");

    // The shared generator's last value enters the synchronisation hash, so its seed comes from
    // the session and not from the clock. Without a manager it is 0.
    int32_t seed = commandManager_ == nullptr ? 0 : commandManager_->SessionRandomSeed();
    sharedRandom_ = std::make_unique<MtRandom>(seed);
    if (const SessionInfo* session = commandManager_ == nullptr ? nullptr : commandManager_->Session())
        matchStart_ = MatchStartTime::Of(session->GlobalSettings);
    // A dynamic_cast of a null pointer gives null, so a missing manager and one that supplies no
    // local seed both end at the clock seed.
    const auto* seedSource = dynamic_cast<const LocalRandomSeedSource*>(commandManager_);
    std::optional<int32_t> localSeed = seedSource == nullptr ? std::nullopt : seedSource->LocalRandomSeed();
    localRandom_ =
        localSeed ? std::make_unique<MtRandom>(*localSeed) : std::make_unique<MtRandom>(MillisecondClock::Steady());

    // Worked out once from the descriptors, so that ContainsCellBlocker can answer at once on maps
    // whose rules have no blockers.
    for (const EntityDescriptor* d : descriptors_->Values())
        if (d->HasConfig<CellBlockerConfig>()) hasCellBlockers_ = true;

    DescriptorName worldName = kind_ == WorldKind::MapEditing ? DescriptorName::EditorWorld : DescriptorName::World;
    TypeIndexedSet noInits;
    // The cell index is a component of this entity, so cellIndex_ is still null while the entity
    // is being built and the index methods do nothing until the next line has run.
    worldEntity_ = CreateEntity(true, AsciiLowerCase(DescriptorNameText(worldName)), noInits);
    cellIndex_ = worldEntity_->GetOrDefault<CellIndexService>();
    // Kept as pointers for OnClientLeft, which then needs no lookup; they are valid as long as the
    // world entity keeps its components.
    for (ParticipantLeftListener& l : worldEntity_->All<ParticipantLeftListener>())
        participantLeftListeners_.push_back(&l);

    // The participants draw from a generator of their own, so that how many
    // values they take leaves the shared one alone.
    MtRandom participantRandom(seed);
    // The creators run before UseContent, so participants and their entities are made before the
    // object creator, input mode and speed of the content are set.
    for (ParticipantCreator& creator : worldEntity_->All<ParticipantCreator>())
        creator.CreateParticipants(*this, participantRandom);
    // Every participant of a map's world has its entity; creators that make
    // only the participants leave it to the world.
    for (ParticipantObject* p : participantList_)
        if (p->ParticipantEntity() == nullptr) p->BuildParticipantEntity();
    // A run without sound (a tool, a test) has no player.
    if (SoundPlayer* sound = SoundPlayer::Current()) sound->SetVolumeFactor(1.0f);
}

// The delegated constructor has finished when UseContent runs, so an exception from UseContent
// still runs the destructor and releases the entities made so far.
SimulationWorld::SimulationWorld(std::string_view mapId, WorldContent& content, WorldCommandManager* commandManager,
                                 WorldKind kind)
    : SimulationWorld(content.OpenMap(mapId), commandManager, kind) {
    UseContent(content, mapId);
}

SimulationWorld::SimulationWorld(std::unique_ptr<GridMap> map, WorldContent& content,
                                 WorldCommandManager* commandManager, WorldKind kind)
    : SimulationWorld(content.PrepareNewMap(std::move(map)), commandManager, kind) {
    // A map passed in directly has no ID to look it up by, so the match record falls back to an
    // empty one if the map carries no Uid.
    UseContent(content, {});
}

// Completes a world that already has its map and entities. Missing content, input mode or speeds
// throw, so a world built from content does not start half equipped.
void SimulationWorld::UseContent(WorldContent& content, std::string_view mapId) {
    if (content.Manifest() == nullptr || content.Creator() == nullptr)
        throw InvalidOperationError("The content has no manifest and object creator to make the input mode with.");
    creator_ = content.Creator();
    rulesDigest_ = content.RulesFilesDigest();
    matchRecord_->ContentId = content.Manifest()->Id();
    matchRecord_->ContentVersion = content.Manifest()->Metadata().Version();
    // The map's own Uid wins over the ID it was opened by.
    matchRecord_->MapId = map_->Uid.value_or(std::string(mapId));
    matchRecord_->MapName = map_->Title;
    UseDefaultInputMode(*content.Manifest(), *content.Creator());
    const SpeedSection* speeds = content.Manifest()->Get<SpeedSection>();
    if (speeds == nullptr) throw InvalidOperationError("The content manifest has no speed section.");
    UseSpeed(*speeds);
}

// The lobby's choice goes before the default of the content; without a manager the default
// applies. Both timesteps start equal, and EndGameAndStopReplay later changes the replay one
// alone.
void SimulationWorld::UseSpeed(const SpeedSection& speeds) {
    std::optional<std::string> chosen;
    if (commandManager_ != nullptr) chosen = commandManager_->LobbyOption(SpeedSection::SpeedOptionId);
    speed_ = speeds.Get(chosen.value_or(speeds.DefaultSpeed));
    replayTimestep_ = timestep_ = speed_.Timestep;
}

namespace {

// Input modes are stored as plain Objects, so this is where a wrong class is caught, with its name
// in the message.
WorldInputMode& RequireInputMode(Object& mode) {
    auto* cast = TypeCast<WorldInputMode>(&mode);
    if (cast == nullptr)
        throw InvalidCastError(fmt::format("The class '{}' is not an input mode.", mode.Type().Name()));
    return *cast;
}

// Back to the default mode when the current one lost its entity; nothing
// without a default mode.
void LeaveInputModeOfGoneEntity(SimulationWorld& world) {
    auto* mode = TypeCast<WorldInputMode>(world.InputMode());
    if (mode == nullptr || world.DefaultInputModeType() == nullptr || !mode->LostItsEntity()) return;
    // SetInputMode insists on being called inside an unsynced region, and Tick calls this from
    // outside one.
    UnsyncedRegion::Run(&world, [&world] { world.ResetInputMode(); });
}

} // namespace

void SimulationWorld::UseDefaultInputMode(const ContentManifest& manifest, const ObjectCreator& creator) {
    const std::optional<std::string>& name = manifest.DefaultInputMode();
    if (!name.has_value() || name->empty())
        throw InvalidOperationError("The content manifest names no default input mode.");
    const TypeInfo* type = creator.FindType(*name);
    if (type == nullptr)
        throw ContentError(fmt::format("The default input mode '{}' is not a class of the content.", *name));
    // The new mode is created and checked before anything is stored, so a failure leaves the
    // current mode and default type as they were. It is then put in place directly, with no
    // Deactivate on an earlier mode.
    std::unique_ptr<Object> mode = ObjectCreator::CreateDefault(*type);
    RequireInputMode(*mode);
    defaultInputModeType_ = type;
    inputMode_ = std::move(mode);
}

// Swaps the input mode. The old one is deactivated while it is still the current mode, and it may
// be the very caller of this method, which decides when it can be destroyed.
void SimulationWorld::SetInputMode(std::unique_ptr<Object> mode) {
    UnsyncedRegion::RequireInside("The input mode is changed only from outside the simulation step.");
    if (mode == nullptr) throw ArgumentNullError("mode");
    RequireInputMode(*mode);
    if (inputMode_ != nullptr) RequireInputMode(*inputMode_).Deactivate(*this);
    std::unique_ptr<Object> replaced = std::exchange(inputMode_, std::move(mode));
    // Under a hold the old mode may still be running its own Tick, so it is parked until the hold
    // ends. Without a hold it is destroyed on leaving this method.
    if (replaced != nullptr && inputModeHolds_ > 0) replacedInputModes_.push_back(std::move(replaced));
}

// Holds may nest; only the last one to end destroys the parked modes.
SimulationWorld::InputModeHold::~InputModeHold() {
    if (--world_->inputModeHolds_ > 0) return;
    // Taken out first: a mode's destructor may replace the mode again.
    std::vector<std::unique_ptr<Object>> replaced = std::move(world_->replacedInputModes_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the local
    // one destroys the modes.
    world_->replacedInputModes_.clear();
}

// Makes a fresh object of the default type, so nothing an earlier default mode remembered carries
// over.
void SimulationWorld::ResetInputMode() {
    if (defaultInputModeType_ == nullptr) throw InvalidOperationError("The world has no default input mode.");
    SetInputMode(ObjectCreator::CreateDefault(*defaultInputModeType_));
}

void SimulationWorld::TickInputMode() {
    // Done before the mode is read, since it may replace the mode and leave a pointer read earlier
    // dangling.
    LeaveInputModeOfGoneEntity(*this);
    auto* mode = TypeCast<WorldInputMode>(inputMode_.get());
    if (mode == nullptr) return;
    // Lets the mode replace itself from its own Tick without being destroyed under the running
    // call.
    InputModeHold hold(*this);
    UnsyncedRegion::Run(this, [&] { mode->Tick(*this); });
}

// Entities go before the registry (see the member order); the rest in reverse
// declaration order as usual.
SimulationWorld::~SimulationWorld() {
    // Actions and components that hold their own entity would keep it (and
    // what it holds) alive past the world: those of the entities in the
    // world, and those of entities taken out of it that are still filed with
    // their components (a passenger in a hold, say). The count is read at
    // every step, since a released reference may take entries with it.
    // The holders are read from their container directly: an entity marked
    // destroyed while still filed refuses lookups, but its components may
    // hold entities all the same.
    const auto release = [this](SimEntity& entity) {
        for (EntityReferenceHolder& holder :
             components_.ContainerFor<EntityReferenceHolder>().ComponentsOf<EntityReferenceHolder>(entity.ID()))
            holder.ReleaseEntityReferences(entity);
        entity.ReleaseActions();
    };
    for (const auto& [id, entity] : entitiesById_)
        if (entity != nullptr) release(*entity);
    // An entity appears here once for each of its filed components, and those in the world were
    // already handled above, so releasing has to work when repeated on the same entity.
    for (const ComponentContainer* container : components_.Containers())
        for (std::size_t i = 0; i < container->Count(); ++i) release(container->EntityAt(i));
}

// The common end of both ways to create an entity: build fills in the components, Initialize
// announces them and may enter the world. If either throws, the entity is withdrawn and the
// exception passed on.
std::shared_ptr<SimEntity> SimulationWorld::FinishBuilding(const std::shared_ptr<SimEntity>& entity, bool addToWorld,
                                                           const std::function<void()>& build) {
    try {
        build();
        entity->Initialize(addToWorld);
    } catch (...) {
        // The ID stays used; what was filed goes, so that no half-built
        // entity ticks or enters the synchronisation hash.
        if (entity->InWorld()) {
            // Taken out of the table directly instead of through RemoveEntity, so that no removal
            // listener is called on a half-built entity.
            entitiesById_.Remove(entity->ID());
            ++entityTableVersion_;
            entity->SetInWorld(false);
        }
        components_.RemoveEntity(*entity);
        // Marks the entity for code that took a reference to it during building. It comes after
        // the registry removal, as in SimEntity::FinishDestroy.
        entity->SetDestroyed(true);
        throw;
    }
    return entity;
}

std::shared_ptr<SimEntity> SimulationWorld::CreateEntity(bool addToWorld, std::string descriptorName,
                                                         const TypeIndexedSet& initValues) {
    auto entity = std::make_shared<SimEntity>(*this, std::move(descriptorName), initValues, SimEntity::WorldKey());
    // Capturing by reference is enough, because FinishBuilding calls the function before it
    // returns.
    return FinishBuilding(entity, addToWorld, [&] { entity->BuildFromDescriptor(initValues); });
}

std::shared_ptr<SimEntity> SimulationWorld::CreateEntityFromReference(bool addToWorld,
                                                                      const EntityInitValues& reference) {
    return CreateEntity(addToWorld, reference.TypeName, reference.Values());
}

// Builds an entity from finished components instead of a descriptor. They are installed in the
// given order, and a null among them throws and undoes the whole entity.
std::shared_ptr<SimEntity> SimulationWorld::CreateEntity(bool addToWorld, std::string descriptorName,
                                                         std::vector<std::unique_ptr<Object>> components) {
    static const TypeIndexedSet noInits;
    auto entity = std::make_shared<SimEntity>(*this, std::move(descriptorName), noInits, SimEntity::WorldKey());
    return FinishBuilding(entity, addToWorld, [&] {
        for (std::unique_ptr<Object>& c : components) entity->InstallComponent(std::move(c));
    });
}

void SimulationWorld::AddEntity(SimEntity& entity) {
    entity.SetInWorld(true);
    // Tells TickEntities that positions in the table may have shifted.
    ++entityTableVersion_;
    if (!entitiesById_.Add(entity.ID(), entity.shared_from_this()))
        throw ArgumentError(fmt::format("An entity with the ID {} is already in the world.", entity.ID()), "entity");
    // Raised once the entity is in the table, so handlers can already find it by its ID.
    entityAdded_.Raise(entity);
    for (AddedToWorldListener& l : entity.All<AddedToWorldListener>()) l.AddedToWorld(entity);
}

void SimulationWorld::RemoveEntity(SimEntity& entity) {
    std::shared_ptr<SimEntity> keepAlive = entity.shared_from_this(); // the table may hold the last reference
    // TickEntities works with a plain pointer. If the entity being ticked leaves the world, this
    // reference keeps it alive until its tick has returned.
    if (&entity == tickingEntity_) tickingEntityKept_ = keepAlive;
    entity.SetInWorld(false);
    entitiesById_.Remove(entity.ID());
    ++entityTableVersion_;
    // The handlers still receive a live entity with its components, but it is out of the table and
    // its in-world flag is false.
    entityRemoved_.Raise(entity);
    for (RemovedFromWorldListener& l : entity.All<RemovedFromWorldListener>()) l.RemovedFromWorld(entity);
}

SimEntity* SimulationWorld::GetEntityById(uint32_t id) const { return entitiesById_.Find(id); }

MarkedEntitySet* SimulationWorld::MarkedEntities() const {
    // A destroyed entity refuses lookups, and during Dispose the world entity can be gone while
    // others still ask.
    if (worldEntity_ == nullptr || worldEntity_->Destroyed()) return nullptr;
    return worldEntity_->GetOrDefault<MarkedEntitySet>();
}

void SimulationWorld::AddToIndexes(SimEntity& entity, Object* source) {
    if (cellIndex_ == nullptr) return;
    cellIndex_->AddOccupant(entity, source);
    cellIndex_->AddBounds(entity, source);
}

// Ignores entities outside the world. The update event is raised even when there is no cell index.
void SimulationWorld::UpdateIndexes(SimEntity& entity, Object* source) {
    if (!entity.InWorld()) return;
    if (cellIndex_ != nullptr) cellIndex_->AddOccupant(entity, source);
    entityUpdated_.Raise(entity);
}

void SimulationWorld::RemoveFromIndexes(SimEntity& entity, Object* source) {
    if (cellIndex_ == nullptr) return;
    cellIndex_->RemoveOccupant(entity, source);
    cellIndex_->RemoveBounds(entity, source);
}

// Asks the index for a box around the circle, then drops what lies in the corners. With a radius
// of 1000 at equal height, an entity 600 and 800 away has a squared distance of 1000000 and stays,
// while one 800 and 800 away has 1280000 and goes.
std::vector<SimEntity*> SimulationWorld::FindEntitiesInCircle(Int3Position centre, int32_t radius) const {
    if (cellIndex_ == nullptr) return {};
    Int3Offset half(radius, radius, CircleQueryHalfHeight);
    std::vector<SimEntity*> found = cellIndex_->EntitiesInBox(centre - half, centre + half);
    // Widened before multiplying: a radius of 50000 squares to 2500000000, more than 32 bits can
    // hold with a sign.
    const int64_t limit = int64_t{radius} * radius;
    std::erase_if(found, [&](SimEntity* e) { return SquaredDistance(e->CenterPosition(), centre) > limit; });
    return found;
}

// The blockers are asked about the cell one by one, since standing in a cell does not by itself
// block it. The ignored entity's own blockers do not count.
bool SimulationWorld::ContainsCellBlocker(PackedCell cell, const SimEntity* ignored) const {
    if (!hasCellBlockers_ || cellIndex_ == nullptr) return false;
    for (SimEntity* e : cellIndex_->EntitiesAt(cell)) {
        if (e == ignored) continue;
        for (const CellBlocker& blocker : e->All<CellBlocker>())
            if (blocker.BlocksCell(*e, cell)) return true;
    }
    return false;
}

// The effect list owns the effect; the two side lists hold plain pointers into it, so an effect
// has to leave them together with the main list.
void SimulationWorld::AddEffect(std::unique_ptr<WorldEffect> effect) {
    if (effect == nullptr) throw ArgumentNullError("effect");
    WorldEffect* e = effect.get();
    effects_.push_back(std::move(effect));
    // Effects that are not spatially indexed are listed apart, so they can be reached without a
    // search by position.
    if (!IsOfType<SpatiallyIndexedEffect>(e)) unindexedEffects_.push_back(e);
    if (IsOfType<SyncedComponent>(e)) syncedEffects_.push_back(e);
    ++effectListVersion_;
}

namespace {

template <class List, class Element>
void EraseFirst(List& list, const Element* e) {
    // Taking the address of the dereferenced element lets the same comparison serve plain and
    // owning pointers. An element that is not found is no error, as an effect need not be in both
    // side lists.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return &*x == e; });
    if (it != list.end()) list.erase(it);
}

} // namespace

// Hands ownership back to the caller, or null for an effect the world does not hold. The effect
// stays alive while the side lists are searched for it.
std::unique_ptr<WorldEffect> SimulationWorld::RemoveEffect(const WorldEffect* effect) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [&](const auto& e) { return e.get() == effect; });
    if (it == effects_.end()) return nullptr;
    std::unique_ptr<WorldEffect> removed = std::move(*it);
    effects_.erase(it);
    EraseFirst(unindexedEffects_, effect);
    EraseFirst(syncedEffects_, effect);
    ++effectListVersion_;
    return removed;
}

// Removes the matching effects in one pass. The partition is stable because the order of the
// remaining effects is the order in which they tick and enter the synchronisation hash.
void SimulationWorld::RemoveEffectsWhere(const std::function<bool(const WorldEffect&)>& predicate) {
    std::vector<std::unique_ptr<WorldEffect>> removed;
    auto keep = std::stable_partition(effects_.begin(), effects_.end(),
                                      [&](const std::unique_ptr<WorldEffect>& e) { return !predicate(*e); });
    // With no match the version stays as it is, so a call that removes nothing does not count as a
    // change of the list.
    if (keep == effects_.end()) return;
    // The removed effects are kept until the method ends, so the side lists are rid of their
    // pointers before the objects are destroyed.
    for (auto it = keep; it != effects_.end(); ++it) removed.push_back(std::move(*it));
    effects_.erase(keep, effects_.end());
    auto isRemoved = [&](WorldEffect* e) {
        return std::any_of(removed.begin(), removed.end(), [&](const auto& r) { return r.get() == e; });
    };
    std::erase_if(unindexedEffects_, isRemoved);
    std::erase_if(syncedEffects_, isRemoved);
    ++effectListVersion_;
}

// Tasks run in the order they were added, at the end of the current Tick, or in the same pass when
// added by another frame-end task.
void SimulationWorld::AddFrameEndTask(FrameEndTask task) {
    if (!task) throw ArgumentNullError("task");
    frameEndTasks_.push_back(std::move(task));
}

bool SimulationWorld::FrameAdvances() const noexcept {
    if (paused_) return false;
    // The frozen menu background shows its first frame only.
    return !(kind_ == WorldKind::MenuBackground && gameSettings_->FreezeMenuBackground && frameNumber_ != 0);
}

// One step of the world. Pausing stops the frame number, entities, components and effects, but not
// the frame-end tasks, so a destruction requested while paused is still carried out.
void SimulationWorld::Tick() {
    // True in the first tick after catching up has ended. Saved data is put back before sound
    // returns and the listeners run, so that they see the restored state.
    if (catchUpPending_ && !IsCatchingUp()) {
        RestoreSavedComponentData();
        if (SoundPlayer* sound = SoundPlayer::Current()) sound->SetAllSoundsDisabled(false);
        if (worldEntity_ != nullptr)
            for (CatchUpEndListener& l : worldEntity_->All<CatchUpEndListener>()) l.CatchUpEnded(*this);
        catchUpPending_ = false;
    }
    if (FrameAdvances()) {
        // Counted first, so what ticks below already sees the number of the new frame.
        frameNumber_ += 1;
        TickEntities();
        // Runs after the entities, so a ticking component sees where this frame's actions have
        // left them.
        components_.ForEachTimed<TickingComponent>([](SimEntity& e, TickingComponent& c) { c.Tick(e); },
                                                   "TickingComponent");
        TickEffects();
    }
    RunFrameEndTasks();
    // Entities are disposed in the tick: a mode acting for one leaves
    // before the interface draws or clicks through it again.
    LeaveInputModeOfGoneEntity(*this);
}

void SimulationWorld::RestoreSavedComponentData() {
    // Every SavedDataComponent took an index when the game was saved, so the
    // same walk finds the component of each index again.
    for (const auto& [index, data] : savedComponentData_) {
        uint32_t position = 0;
        bool restored = false;
        for (EntityComponentPair<SavedDataComponent> pair : components_.All<SavedDataComponent>()) {
            // The position also counts components that saved nothing, just as RequestSaveGame
            // counts them. Data of index 3 goes to the fourth component of the walk.
            if (position++ != index) continue;
            pair.Component->RestoreSavedData(*pair.Entity, data);
            restored = true;
            break;
        }
        if (!restored) break; // an index beyond the components ends the restore
    }
    // Emptied so that a later catch-up does not apply the same data twice.
    savedComponentData_.clear();
}

void SimulationWorld::NotifyWorldLoaded() {
    if (worldEntity_ != nullptr)
        for (WorldLoadedLateListener& l : worldEntity_->All<WorldLoadedLateListener>()) l.WorldLoadedLate(*this);
    for (ParticipantObject* p : participantList_)
        if (SimEntity* e = p->ParticipantEntity())
            for (WorldLoadedLateListener& l : e->All<WorldLoadedLateListener>()) l.WorldLoadedLate(*this);
}

// Called once the world is ready to run. Catch-up listeners are told before the general loaded
// listeners, the world entity before the participants' entities, and the match record is written
// last.
void SimulationWorld::LoadComplete() {
    if (IsCatchingUp()) {
        // Tick reads this flag to notice the end of catching up, undo the muting and restore the
        // saved data.
        catchUpPending_ = true;
        // The frames replayed to catch up stay silent.
        if (SoundPlayer* sound = SoundPlayer::Current()) sound->SetAllSoundsDisabled(true);
        if (worldEntity_ != nullptr)
            for (CatchUpStartListener& l : worldEntity_->All<CatchUpStartListener>()) l.CatchUpStarted(*this);
    }
    if (worldEntity_ != nullptr)
        for (WorldLoadedListener& l : worldEntity_->All<WorldLoadedListener>()) l.WorldLoaded(*this);
    for (ParticipantObject* p : participantList_)
        if (SimEntity* e = p->ParticipantEntity())
            for (WorldLoadedListener& l : e->All<WorldLoadedListener>()) l.WorldLoaded(*this);
    RecordMatchStart();
}

void SimulationWorld::RecordMatchStart() {
    const SessionInfo* session = commandManager_ != nullptr ? commandManager_->Session() : nullptr;
    // Without a session the record lists no players, but it still gets its start time.
    if (session != nullptr) {
        for (const ParticipantObject* p : participantList_) {
            GameRecordParticipant participant;
            participant.Identity = p;
            // The untranslated name: a bot's is translated where it is shown.
            participant.Name = p->DisplayName();
            participant.BotType = p->BotType();
            participant.FactionName = p->FactionName();
            participant.FactionId = p->FactionName();
            participant.DisplayFactionName = p->DisplayFactionName();
            participant.DisplayFactionId = p->DisplayFactionName();
            participant.ClientIndex = p->ClientIndex();
            participant.Team = p->Team();
            participant.SpawnPoint = p->SpawnPoint();
            participant.NonPlaying = p->IsNonPlaying();
            participant.Playable = p->Playable();
            matchRecord_->AddPlayer(&participant, session);
        }
        matchRecord_->SessionValues = session->IntegerSet;
    }
    // Cut down to whole seconds.
    matchRecord_->StartTime = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Handed over after the fields above are filled, since the text is produced from the record at
    // this moment.
    if (commandManager_ != nullptr) commandManager_->SetRecordingMetadata(RecordingInformation());
}

std::string SimulationWorld::RecordingInformation() const {
    return RulesDigest::AppendTo(matchRecord_->ToText(), rulesDigest_);
}

// The target frame itself still counts: with a target of 100, frame 100 is catching up and frame
// 101 is not.
bool SimulationWorld::IsCatchingUp() const {
    return commandManager_ != nullptr && commandManager_->NetworkFrame() <= commandManager_->CatchUpTargetFrame();
}

int32_t SimulationWorld::CatchUpPercent() const {
    if (commandManager_ == nullptr) throw NullReferenceError("The world has no command manager to catch up with.");
    // Multiplied before dividing, so that the integer division keeps the percentage: frame 50 of
    // 200 gives 5000 / 200 = 25.
    return Divide<int32_t>(commandManager_->NetworkFrame() * 100, commandManager_->CatchUpTargetFrame());
}

// Replaces the generator as a whole, so the sequence starts anew. The shared generator is
// untouched.
void SimulationWorld::SeedLocalRandom(int32_t seed) { localRandom_ = std::make_unique<MtRandom>(seed); }

bool SimulationWorld::IsReplay() const { return commandManager_ != nullptr && commandManager_->IsReplay(); }

// Commands have nowhere to go without a manager, so this throws instead of dropping them, and so
// do the pausing and saving methods that rely on it.
void SimulationWorld::IssueCommand(const CommandRecord& command) {
    if (commandManager_ == nullptr)
        throw NullReferenceError(fmt::format("The world has no command manager to issue '{}'.", command.Name()));
    commandManager_->IssueCommand(command);
}

namespace {

// A command of a name and a text, with no subject or target.
CommandRecord NamedCommand(std::string_view name, std::string text, bool immediate) {
    CommandRecord record(std::string(name), nullptr, CommandTarget(), std::move(text), false, nullptr, PackedCell::Zero,
                         0, nullptr);
    record.SetImmediate(immediate);
    record.SetForm(CommandRecord::ShortForm);
    return record;
}

} // namespace

// Pausing travels as a command. This method notes only the request; paused_, which stops the
// frames, is not changed here. Once the game is over, requests are ignored.
void SimulationWorld::RequestPause(bool paused) {
    if (gameOver_) return;
    IssueCommand(NamedCommand(PauseCommandName, std::string(paused ? PauseText : ResumeText), false));
    pauseRequested_ = paused;
}

void SimulationWorld::EndGame() {
    if (gameOver_) return;
    // Has to come before gameOver_ is set, because RequestPause does nothing after that.
    RequestPause(true);
    // Set before the listeners run, so a listener that ends the game again returns at once.
    gameOver_ = true;
    if (worldEntity_ != nullptr)
        for (GameOverListener& l : worldEntity_->All<GameOverListener>()) l.GameOver(*this);
    matchRecord_->EndFrame = frameNumber_;
    gameOverCallback_.Raise();
}

void SimulationWorld::NotifyOutcome(ParticipantObject& participant) {
    if (worldEntity_ != nullptr)
        for (ParticipantOutcomeListener& l : worldEntity_->All<ParticipantOutcomeListener>())
            l.OutcomeChanged(*this, participant);
    RecordOutcomes();
}

// Builds one code for each recorded player, in the record's order. Players without a participant
// keep 0: with three players of whom the first and third have outcomes 1 and 2, the codes are 1,
// 0, 2.
void SimulationWorld::RecordOutcomes() {
    if (commandManager_ == nullptr) return;
    const std::vector<std::shared_ptr<PlayerRecord>>& players = matchRecord_->Players();
    if (players.empty()) return;
    std::vector<int32_t> codes(players.size(), 0);
    for (const ParticipantObject* p : participantList_) {
        const PlayerRecord* record = matchRecord_->PlayerFor(p);
        if (record == nullptr) continue;
        // The record is found by identity, as its position in the list is what the code has to
        // match.
        for (std::size_t i = 0; i < players.size(); ++i)
            if (players[i].get() == record) codes[i] = p->Outcome();
    }
    commandManager_->SetRecordingOutcomes(codes);
}

void SimulationWorld::EndGameAndStopReplay() {
    EndGame();
    replayTimestep_ = 0; // the frame loop paces the stopped replay at its default step
}

// Sends the state to save as commands: one for each component that has data, then the save command
// itself with the name. The data goes first, so it has been issued by the time the save command
// follows.
void SimulationWorld::RequestSaveGame(const std::string& saveName) {
    uint32_t index = 0;
    // The data is gathered first: issuing may run handlers that touch the
    // registry while it is walked.
    std::vector<std::string> texts;
    for (EntityComponentPair<SavedDataComponent> pair : components_.All<SavedDataComponent>()) {
        std::optional<std::vector<TextEntry>> data = pair.Component->SavedData(*pair.Entity);
        if (data.has_value()) {
            TextEntry entry(SharedText(std::to_string(index)), SharedText(std::string(SavedDataValue)),
                            std::move(*data));
            texts.push_back(WriteTextNodesToString(std::span<const TextEntry>(&entry, 1)));
        }
        // Counts components without data too, since loading finds them again by position. If the
        // second of three has none, the indexes sent are 0 and 2.
        ++index;
    }
    for (std::string& text : texts) IssueCommand(NamedCommand(SavedDataCommandName, std::move(text), true));
    IssueCommand(NamedCommand(SaveCommandName, saveName, true));
}

// A second text for the same index replaces the first. The data waits here until Tick sees the end
// of catching up.
void SimulationWorld::StoreSavedComponentData(uint32_t index, TextNode data) {
    savedComponentData_.insert_or_assign(index, std::move(data));
}

// Adds up the state in a fixed order: entity IDs, synced components, synced effects, the shared
// generator and the participants. The callback supplies the component part, so both public
// variants share the rest and must agree on the result.
template <class SyncedComponentTerms>
int32_t SimulationWorld::ComputeSyncHash(SyncedComponentTerms&& syncedComponents) const {
    int32_t r = 0, n = 0;
    for (const auto& [id, entity] : entitiesById_) {
        auto i = static_cast<int32_t>(id);
        // The running count n makes the position matter as well as the ID. IDs 5 and 7 give 0 for
        // the first and 1 * 7 * 8 = 56, shifted to 3670016, for the second.
        r += (n * i * (i + 1)) << 16;
        n += 1;
    }
    // Both values go in by reference: the callback must advance n by one for each component, or
    // the effects after it get other factors.
    syncedComponents(r, n);
    for (const WorldEffect* effect : syncedEffects_) {
        r += n * SyncHashOf(*effect);
        n += 1;
    }
    // Reveals a differing number of random draws even when the entities still look alike.
    r += sharedRandom_->Last();
    for (const ParticipantObject* p : participantList_)
        if (p->AnyComponentFlagged()) r += p->Hash();
    return r;
}

int32_t SimulationWorld::SyncHash() const {
    return ComputeSyncHash([this](int32_t& r, int32_t& n) {
        // Brings the stored plan in line with the container before using it. The const_cast is
        // needed because the method is const and the container is reached through a non-const
        // registry.
        syncPlan_.Refresh(const_cast<ComponentRegistry&>(components_).ContainerFor<SyncedComponent>());
        syncPlan_.Accumulate(r, n);
    });
}

int32_t SimulationWorld::SyncHashByLookup() const {
    return ComputeSyncHash([this](int32_t& r, int32_t& n) {
        // Every entity with synced components, in registry order, and each
        // of them in the order they were added: exactly the container's
        // entries.
        ComponentContainer& synced = const_cast<ComponentRegistry&>(components_).ContainerFor<SyncedComponent>();
        for (std::size_t i = 0; i < synced.Count(); ++i) {
            auto id = static_cast<int32_t>(synced.IdAt(i));
            // Position, owner ID and content all count: for n = 3, ID 4 and a component hash of 10
            // the term is 3 * 5 * 10 = 150.
            r += n * (id + 1) * SyncHashOf(synced.ObjectAt(i));
            n += 1;
        }
    });
}

void SimulationWorld::TickEntities() {
    // Ascending ID. Entities created during the walk (they have higher IDs)
    // tick in this frame. When a tick changed the table (an immediate owner
    // change takes an entity out and back in), the walk finds its place again
    // by ID; otherwise it steps on.
    const bool tracing = TraceEventRing::Enabled(); // decided once for the process
    // Entities and their actions are scattered: ask for them early, in
    // stages, so that each stage reads a pointer an earlier one fetched (the
    // entity, then its action chain's head, then that action's child and the
    // entity's position component).
    constexpr std::size_t Ahead = 4;
    // The size is read again in each round, as a tick may add or remove entities.
    for (std::size_t i = 0; i < entitiesById_.size();) {
        const std::size_t count = entitiesById_.size();
        // With a distance of 4, the walk at index 0 asks for entity 12, the action head of entity
        // 8, and the child action and position of entity 4. Near the end of the table the stages
        // drop out one after another.
        if (i + 3 * Ahead < count) {
            // The fields a tick reads span the entity's first two lines.
            const auto* bytes = reinterpret_cast<const char*>(entitiesById_[i + 3 * Ahead].second.get());
            __builtin_prefetch(bytes);
            __builtin_prefetch(bytes + 64);
        }
        if (i + 2 * Ahead < count) {
            const auto* head = reinterpret_cast<const char*>(entitiesById_[i + 2 * Ahead].second->ActionHead().get());
            if (head != nullptr) {
                __builtin_prefetch(head);
                __builtin_prefetch(head + 64);
            }
        }
        if (i + Ahead < count) {
            const SimEntity& later = *entitiesById_[i + Ahead].second;
            // A moving unit's tick reads the few lines of its position
            // component that follow the position interface, and most of its
            // running step.
            if (const auto* position = reinterpret_cast<const char*>(later.Position()))
                for (int32_t line = 0; line < 5; ++line) __builtin_prefetch(position + 64 * line);
            // Both the head and its child may be null for an idle entity or an action without
            // children.
            if (const EntityAction* head = later.ActionHead().get())
                if (const auto* child = reinterpret_cast<const char*>(head->ChildHead().get()))
                    for (int32_t line = 0; line < 4; ++line) __builtin_prefetch(child + 64 * line);
        }
        // ID and version are copied before the tick, because the table entry may have moved or
        // gone afterwards.
        uint32_t id = entitiesById_[i].first;
        uint64_t version = entityTableVersion_;
        // The table may let go of the entity while it ticks: RemoveEntity
        // then keeps it until the tick is over (a reference taken for every
        // entity would cost two atomic operations each).
        SimEntity* entity = entitiesById_[i].second.get();
        // Clears the marker and releases the kept reference at the end of the round, even when the
        // tick throws. That is after the last use of the entity.
        struct TickingScope {
            SimulationWorld& world;
            ~TickingScope() {
                world.tickingEntity_ = nullptr;
                world.tickingEntityKept_.reset();
            }
        } ticking{*this};
        tickingEntity_ = entity;
        // The scope's text is formatted only when tracing is on, sparing a string for each entity
        // otherwise.
        if (tracing) {
            TraceScopeHandle scope =
                TraceEventRing::BeginScope(TraceCategory::ComponentCalls,
                                           fmt::format("Entity tick: {}#{}", entity->DescriptorNameForMessages(), id));
            entity->Tick();
        } else {
            entity->Tick();
        }
        // With IDs 3, 5 and 8, if 5 leaves the table during its tick, index 1 already holds 8.
        // Stepping on would skip it, whereas looking up the place after 5 finds it.
        if (entityTableVersion_ == version)
            ++i;
        else
            i = entitiesById_.IndexAfter(id);
    }
}

// Driven by drawing and not by Tick, so it does not test whether the frame advances.
void SimulationWorld::TickRender(WorldDrawView& view) {
    components_.ForEachTimed<RenderTickingComponent>(
        [&view](SimEntity& e, RenderTickingComponent& c) { c.RenderTick(view, e); }, "RenderTickingComponent");
}

void SimulationWorld::TickEffects() {
    static constexpr std::string_view EffectName = "WorldEffect";
    // Taken once for the whole walk: an effect that changes the list, even by adding and removing
    // equally many, is reported by name.
    uint64_t version = effectListVersion_;
    int64_t start = LongStepTimer::Start();
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        WorldEffect& effect = *effects_[i];
        {
            // The inner block closes the statistics and trace scopes before the step is timed, so
            // that reporting is not counted as part of the effect.
            PerfStatsScope stats = PerfStats::Shared().Begin(EffectName, &effect.Type());
            TraceScopeHandle trace;
            if (TraceEventRing::Enabled())
                trace = TraceEventRing::BeginScope(TraceCategory::ComponentCalls,
                                                   fmt::format("Effect tick: {}", effect.Type().Name()));
            effect.Tick(*this);
        }
        if (effectListVersion_ != version)
            throw InvalidOperationError(fmt::format(
                "The effect list changed while the effect '{}' ticked; effects are added and removed through "
                "frame-end tasks.",
                effect.Type().Name()));
        // Returns the starting time for the next effect, so that each one is measured by itself.
        start = LongStepTimer::ReportIfLong(start, EffectName, effect);
    }
}

void SimulationWorld::RunFrameEndTasks() {
    if (frameEndTasks_.empty()) return;
    TraceScopeHandle trace;
    if (TraceEventRing::Enabled()) trace = TraceEventRing::BeginScope(TraceCategory::ComponentCalls, "Frame-end tasks");
    // Runs until the queue is empty, so a task added by a task still belongs to this frame. A task
    // that queues itself again without end would keep the loop from finishing.
    while (!frameEndTasks_.empty()) {
        // Moved out and removed before the call, since the task may append to the queue, and one
        // that throws is not left in it to run again.
        FrameEndTask task = std::move(frameEndTasks_.front());
        frameEndTasks_.pop_front();
        task(*this);
    }
}

// Takes ownership of the participants and keeps a list of plain pointers in the same order. All
// are checked before any is stored, so a rejected list leaves the world without participants.
void SimulationWorld::SetParticipants(std::vector<std::unique_ptr<ParticipantObject>> participants,
                                      ParticipantObject* local) {
    if (!participants_.empty()) throw InvalidOperationError("The participants of a world are set only once.");
    std::vector<ParticipantObject*> list;
    for (const auto& p : participants) {
        if (p == nullptr) throw ArgumentNullError("participants");
        if (&p->World() != this) throw ArgumentError("A participant of another world was given.", "participants");
        list.push_back(p.get());
    }
    participants_ = std::move(participants);
    participantList_ = std::move(list);
    // Has to follow the assignments above, because the local participant is looked for in the
    // stored list.
    SetLocalParticipant(local);
}

// Null is ignored, leaving the present choice. In a replay the participant is still checked, but
// no one becomes local.
void SimulationWorld::SetLocalParticipant(ParticipantObject* participant) {
    if (participant == nullptr) return;
    if (std::find(participantList_.begin(), participantList_.end(), participant) == participantList_.end())
        throw ArgumentError("The local participant must be one of the world's participants.", "participant");
    if (IsReplay()) return;
    localParticipant_ = viewingParticipant_ = participant;
}

void SimulationWorld::SetViewingParticipant(ParticipantObject* participant) {
    // A local participant with no flagged component fixes the view; without a local participant
    // the view may change freely, also to null.
    if (localParticipant_ != nullptr && !localParticipant_->AnyComponentFlagged()) return;
    viewingParticipant_ = participant;
    viewingParticipantChanged_.Raise(participant);
}

// One client may stand behind several participants, so the loop goes on after a match. Those that
// are not playable are passed over.
void SimulationWorld::OnClientLeft(int32_t clientIndex) {
    // The participants are set once, so nothing told here changes the list.
    for (ParticipantObject* leaving : participantList_) {
        if (leaving->ClientIndex() != clientIndex || !leaving->Playable()) continue;
        for (ParticipantLeftListener* l : participantLeftListeners_) l->ParticipantLeft(*worldEntity_, *leaving);
        // The leaving participant is among those told.
        for (ParticipantObject* p : participantList_) p->NotifyComponents(*leaving);
        if (PlayerRecord* player = matchRecord_->PlayerFor(leaving); player != nullptr && commandManager_ != nullptr)
            player->LeaveFrame = commandManager_->NetworkFrame();
    }
}

// Without a viewing participant nothing is hidden.
bool SimulationWorld::HiddenFromViewer(const SimEntity& entity) const {
    return viewingParticipant_ != nullptr && !entity.IsVisibleTo(viewingParticipant_);
}

// Null means one thing only, that nobody is viewing. A viewing participant whose entity or layer
// is missing throws, so the gap cannot pass for a full view.
const VisibilityLayer* SimulationWorld::ViewerLayer() const {
    if (viewingParticipant_ == nullptr) return nullptr;
    SimEntity* entity = viewingParticipant_->ParticipantEntity();
    const VisibilityLayer* layer = entity == nullptr ? nullptr : entity->GetOrDefault<VisibilityLayer>();
    if (layer == nullptr)
        throw NullReferenceError(
            fmt::format("The viewing participant '{}' has no visibility layer.", viewingParticipant_->InternalName()));
    return layer;
}

// Like the four queries below, this answers false without a viewer, so a world seen by nobody in
// particular appears fully visible and explored.
bool SimulationWorld::NotVisibleAtCell(PackedCell cell) const {
    const VisibilityLayer* layer = ViewerLayer();
    return layer != nullptr && !layer->IsVisible(cell);
}

bool SimulationWorld::NotVisibleAtPosition(Int3Position position) const {
    const VisibilityLayer* layer = ViewerLayer();
    return layer != nullptr && !layer->IsVisible(position);
}

bool SimulationWorld::NotExploredAtCell(PackedCell cell) const {
    const VisibilityLayer* layer = ViewerLayer();
    return layer != nullptr && !layer->IsExplored(cell);
}

bool SimulationWorld::NotExploredAtMapCoord(MapCoord mc) const {
    const VisibilityLayer* layer = ViewerLayer();
    return layer != nullptr && !layer->IsExplored(mc);
}

bool SimulationWorld::NotExploredAtPosition(Int3Position position) const {
    const VisibilityLayer* layer = ViewerLayer();
    return layer != nullptr && !layer->IsExplored(position);
}

bool SimulationWorld::NotExploredAtProjected(ProjectedMapCoord pc) const {
    const VisibilityLayer* layer = ViewerLayer();
    return layer != nullptr && !layer->IsExplored(pc);
}

void SimulationWorld::SetWorldEntityOwner(ParticipantObject* participant) {
    if (worldEntity_ == nullptr) throw InvalidOperationError("A world without a map has no world entity to own.");
    worldEntity_->SetOwner(participant);
}

// Winds the world down in order: the input mode leaves while the entities still exist, waiting
// tasks are dropped, sound stops, and then the entities are destroyed through the usual path.
void SimulationWorld::Dispose() {
    disposing_ = true;
    if (inputMode_ != nullptr) RequireInputMode(*inputMode_).Deactivate(*this);
    // Waiting tasks are discarded unrun. A destruction lost here is requested again below if the
    // entity is still in the world.
    frameEndTasks_.clear();
    if (SoundPlayer* sound = SoundPlayer::Current()) {
        sound->StopAllSounds();
        sound->StopVideoSound();
        sound->StopMusic();
        // LoadComplete muted the sounds and Tick will not get to undo it, so the player would stay
        // silent after this world.
        if (IsCatchingUp()) sound->SetAllSoundsDisabled(false);
    }
    // Destroy calls into actions that may change the table, so the walk goes over a copy, whose
    // references also keep the entities alive.
    std::vector<std::shared_ptr<SimEntity>> snapshot;
    snapshot.reserve(entitiesById_.size());
    for (const auto& [id, entity] : entitiesById_) snapshot.push_back(entity);
    for (const auto& entity : snapshot) entity->Destroy();
    // Destroy has only queued the final step; running the tasks here carries it out, since no
    // further Tick is to be relied on.
    RunFrameEndTasks();
}

} // namespace Veltor
