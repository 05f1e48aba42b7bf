#pragma once

// The state of one match (or of the menu-background map, or of the map
// editor's view): the entity table with its ID counter, the component
// registry, the effect lists, the frame-end tasks and the participants. All
// of it runs on the game thread and takes no locks.
//
// One frame (Tick): on the first tick after a saved game has been caught up,
// the saved component data is handed back and the catch-up-end listeners
// told; then, unless paused (or the frozen menu background past its first
// frame), the frame counter rises, every entity ticks in ascending ID order,
// every ticking component ticks in registry order and every effect ticks in
// list order; then, paused or not, the frame-end tasks run until none is
// left.
//
// A world built for a map also builds its world entity (ID 0) from the
// rules' world descriptor, whose participant-creating components make the
// participants; every later entity takes the next ID in creation order, so
// IDs follow from the rules and the session alone.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/MatchStartTime.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityTable.h"
#include "Veltor.Game/Simulation/SpeedSection.h"
#include "Veltor.Game/Simulation/Sync/SyncHashPlan.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class EntityInitValues;
class GameSettings;
class GridMap;
class MarkedEntitySet;
class CellIndexService;
class ContentManifest;
class WorldContent;
class ObjectCreator;
class SpeedSection;
class CommandRecord;
class CommandValidator;
class ParticipantLeftListener;
class ParticipantObject;
class ReadOnlyLookup;
class SimEntity;
class TypeIndexedSet;
class VisibilityLayer;
class WorldCommandManager;
class WorldDrawView;
class EffectScreenIndex;
class WorldEffect;

class SimulationWorld {
public:
    using FrameEndTask = std::function<void(SimulationWorld&)>;

    // A world without a map, rules or session (tools and tests): entities
    // are built from given components, or from descriptors handed in with
    // UseEntityDescriptors; there is no world entity, and the shared
    // generator starts from seed 0.
    explicit SimulationWorld(WorldKind kind = WorldKind::Match);
    // A world of the map: the shared generator from the session seed, the
    // world entity from the rules' world descriptor ("editorworld" for a
    // map-editing world, "world" otherwise), then the participants made by
    // the world entity's ParticipantCreator components with a generator of
    // their own on the same seed. InvalidOperationError when the map's rules
    // define no entity descriptors; the command manager may be null (no
    // session: seed 0, nothing to catch up, commands refused) and must
    // otherwise outlive the world.
    SimulationWorld(std::unique_ptr<GridMap> map, WorldCommandManager* commandManager, WorldKind kind);
    // The world of a map of the content: the map opened and prepared by the
    // content, then as above, and the input mode that the content's manifest
    // names as its default (see UseDefaultInputMode), and the speed of its
    // speed section (see UseSpeed; InvalidOperationError when the manifest
    // has none). The content must outlive the world.
    SimulationWorld(std::string_view mapId, WorldContent& content, WorldCommandManager* commandManager, WorldKind kind);
    // The same for a map made in memory and never saved (the editor's new
    // map): the content prepares it as it prepares the maps it opens.
    SimulationWorld(std::unique_ptr<GridMap> map, WorldContent& content, WorldCommandManager* commandManager,
                    WorldKind kind);
    ~SimulationWorld();
    SimulationWorld(const SimulationWorld&) = delete;
    SimulationWorld& operator=(const SimulationWorld&) = delete;

    WorldKind Kind() const noexcept { return kind_; }
    ComponentRegistry& Components() noexcept { return components_; }
    // Null for a world without a map.
    GridMap* Map() const noexcept { return map_.get(); }
    // The record of this match for the replay's metadata: content and map
    // from the start, the players once the load completes, each player's
    // leave frame and the end frame as they happen.
    GameRecord& MatchRecord() noexcept { return *matchRecord_; }
    const GameRecord& MatchRecord() const noexcept { return *matchRecord_; }
    // The match record's text with the digest of the content's rules files:
    // what a recording of this world carries as its information.
    std::string RecordingInformation() const;
    WorldCommandManager* CommandManager() const noexcept { return commandManager_; }
    // The rule set's entity descriptors; null without a map (or when a test
    // gave none).
    const ReadOnlyLookup* EntityDescriptors() const noexcept { return descriptors_; }
    // Lets a world without a map build entities from descriptors; the table
    // must outlive the world.
    void UseEntityDescriptors(const ReadOnlyLookup* descriptors) noexcept { descriptors_ = descriptors; }
    // The object creator of the content the world was opened from (which
    // knows the content's classes); null for a world built from a map alone.
    const ObjectCreator* Creator() const noexcept { return creator_; }
    // The world's own entity (ID 0), null for a world without a map.
    SimEntity* WorldEntity() const noexcept { return worldEntity_.get(); }
    // Sets the world entity's owner as it stands, with no owner-change
    // notifications. InvalidOperationError for a world without a map.
    void SetWorldEntityOwner(ParticipantObject* participant);

    // The world entity's marked-entity set, or null (no world entity, or
    // its rules keep none).
    MarkedEntitySet* MarkedEntities() const;
    // The synchronised generator (seeded from the session) and one for
    // anything that must not influence the simulation (seeded from the clock).
    MtRandom& SharedRandom() noexcept { return *sharedRandom_; }
    // When the host started the match, from the game set-up (the epoch
    // without one); what every peer's scripts read as the date.
    const MatchStartTime& MatchStart() const noexcept { return matchStart_; }
    void SetMatchStart(const MatchStartTime& start) noexcept { matchStart_ = start; }
    MtRandom& LocalRandom() noexcept { return *localRandom_; }
    // Restarts the clock-seeded generator from a fixed seed, so that tests
    // and tools get the same local draws on every run.
    void SeedLocalRandom(int32_t seed);

    // Entities ------------------------------------------------------------

    // Builds an entity of the named descriptor with its init values (one
    // component per configuration), initialises it and, when asked, adds it
    // to the world. The entity takes the next ID, also when building fails;
    // a failing build (no such descriptor, a failing factory, two creation
    // actions ...) takes the components made so far out of the registry
    // again before the error passes on, so nothing half-built ticks or is
    // hashed.
    std::shared_ptr<SimEntity> CreateEntity(bool addToWorld, std::string descriptorName,
                                            const TypeIndexedSet& initValues);
    std::shared_ptr<SimEntity> CreateEntityInWorld(std::string descriptorName, const TypeIndexedSet& initValues) {
        return CreateEntity(true, std::move(descriptorName), initValues);
    }
    // The entity a description names (its type name and inits).
    std::shared_ptr<SimEntity> CreateEntityFromReference(bool addToWorld, const EntityInitValues& reference);
    // Builds an entity from components that are already made, in their
    // order, without looking up a descriptor (tools and tests); otherwise as
    // above.
    std::shared_ptr<SimEntity> CreateEntity(bool addToWorld, std::string descriptorName,
                                            std::vector<std::unique_ptr<Object>> components = {});
    std::shared_ptr<SimEntity> CreateEntityInWorld(std::string descriptorName,
                                                   std::vector<std::unique_ptr<Object>> components = {}) {
        return CreateEntity(true, std::move(descriptorName), std::move(components));
    }
    // The next entity ID, then the counter rises by 1 (wrapping at 2^32).
    uint32_t NextEntityId() noexcept { return nextId_++; }

    // Marks the entity in the world and files it by ID (ArgumentError when
    // the ID is taken), then tells the EntityAdded handlers and the entity's
    // AddedToWorldListener components.
    void AddEntity(SimEntity& entity);
    // The reverse, with EntityRemoved and the RemovedFromWorldListener components.
    void RemoveEntity(SimEntity& entity);
    SimEntity* GetEntityById(uint32_t id) const;
    // The entities in the world, ascending ID.
    const EntityTable& EntitiesById() const noexcept { return entitiesById_; }

    Event<SimEntity&>& EntityAdded() noexcept { return entityAdded_; }
    Event<SimEntity&>& EntityRemoved() noexcept { return entityRemoved_; }
    // An entity in the world moved or changed shape (UpdateIndexes); the
    // presenter's entity index listens.
    Event<SimEntity&>& EntityUpdated() noexcept { return entityUpdated_; }

    // Indexes and queries ---------------------------------------------------

    // The world entity's cell index, looked up once when the world was
    // built; null without one.
    CellIndexService* CellIndex() const noexcept { return cellIndex_; }
    // Files the entity in the cell index (occupied cells, then bounds).
    void AddToIndexes(SimEntity& entity, Object* source);
    // Only for an entity in the world: refreshes its occupied cells and
    // raises EntityUpdated.
    void UpdateIndexes(SimEntity& entity, Object* source);
    void RemoveFromIndexes(SimEntity& entity, Object* source);
    // Some descriptor of the rules holds a cell-blocker configuration.
    bool HasCellBlockers() const noexcept { return hasCellBlockers_; }
    // The entities of the cell index inside the box around the circle whose
    // centre lies within the radius (squared distances in 64 bits; the rim
    // counts). Empty without a cell index.
    std::vector<SimEntity*> FindEntitiesInCircle(Int3Position centre, int32_t radius) const;
    // The vertical half extent of the circle query's box.
    static constexpr int32_t CircleQueryHalfHeight = 1 << 16;
    // Whether a cell blocker of an entity at the cell (other than the
    // ignored one) blocks it; false at once when the rules hold no blockers.
    bool ContainsCellBlocker(PackedCell cell, const SimEntity* ignored) const;

    // Effects -------------------------------------------------------------

    // Appends to the effect list, to the unindexed effects unless it is a
    // SpatiallyIndexedEffect and to the synced effects when it is a
    // SyncedComponent.
    void AddEffect(std::unique_ptr<WorldEffect> effect);
    // Removes the effect from every list and hands it back (null when the
    // world does not hold it). Only the identity is read: the effect may be
    // gone already.
    [[nodiscard]] std::unique_ptr<WorldEffect> RemoveEffect(const WorldEffect* effect);
    // Removes and deletes every effect the predicate accepts.
    void RemoveEffectsWhere(const std::function<bool(const WorldEffect&)>& predicate);
    std::span<const std::unique_ptr<WorldEffect>> Effects() const noexcept { return effects_; }
    std::span<WorldEffect* const> UnindexedEffects() const noexcept { return unindexedEffects_; }
    std::span<WorldEffect* const> SyncedEffects() const noexcept { return syncedEffects_; }
    // The presenter's index of spatially indexed effects while one shows
    // the world; null otherwise.
    EffectScreenIndex* EffectIndex() const noexcept { return effectIndex_; }
    void SetEffectIndex(EffectScreenIndex* index) noexcept { effectIndex_ = index; }

    // Frame ---------------------------------------------------------------

    // Runs after the current tick (or in Dispose), after the tasks added
    // before it; tasks that tasks add run in the same pass.
    void AddFrameEndTask(FrameEndTask task);
    void Tick();
    // Once per rendered frame, from the presenter: every render-ticking
    // component in registry order, timed. (The presenter then brings its
    // entity index up to date.)
    void TickRender(WorldDrawView& view);

    // Once the world's content is loaded and shown: when a saved game is
    // still being caught up, marks it and tells the world entity's
    // CatchUpStartListener components; then the WorldLoadedListener
    // components of the world entity, then of each participant's entity in
    // participant order.
    // Tells the loaded listeners, then records the match's players and
    // start time and hands the record to a recording of the match.
    void LoadComplete();
    // Later, where the owner calls it: the WorldLoadedLateListener components
    // of the world entity, then of each participant's entity.
    void NotifyWorldLoaded();

    int32_t FrameNumber() const noexcept { return frameNumber_; }
    void SetFrameNumber(int32_t frame) noexcept { frameNumber_ = frame; }
    bool Paused() const noexcept { return paused_; }
    // Paused and PauseRequested both; the pause command's handler calls it.
    void SetPaused(bool paused) noexcept { paused_ = pauseRequested_ = paused; }
    bool PauseRequested() const noexcept { return pauseRequested_; }
    // Unless the game is over: issues the pause (or resume) command so that
    // the change reaches every participant with the next frame, and notes it.
    void RequestPause(bool paused);
    // Once: requests a pause, tells the world entity's GameOverListener
    // components and runs the game-over handlers.
    void EndGame();
    void EndGameAndStopReplay();
    // After the participant's outcome was set: tells the world entity's
    // ParticipantOutcomeListener components.
    void NotifyOutcome(ParticipantObject& participant);
    bool GameOver() const noexcept { return gameOver_; }
    Event<>& GameOverCallback() noexcept { return gameOverCallback_; }

    // The command manager's frame is at most its catch-up target.
    bool IsCatchingUp() const;
    // Network frame * 100 / catch-up target frame (int32, truncated);
    // DivideByZeroError for a target of 0, NullReferenceError without a
    // command manager.
    int32_t CatchUpPercent() const;
    bool IsReplay() const;
    bool CatchUpPending() const noexcept { return catchUpPending_; }
    // NullReferenceError for a world without a command manager.
    void IssueCommand(const CommandRecord& command);

    // Asked in order before an ordinary command reaches its subject; the
    // first that refuses it drops the command.
    void AddCommandValidator(std::shared_ptr<CommandValidator> validator) {
        commandValidators_.push_back(std::move(validator));
    }
    const std::vector<std::shared_ptr<CommandValidator>>& CommandValidators() const noexcept {
        return commandValidators_;
    }

    // Saved games ------------------------------------------------------------

    // Issues one immediate command per SavedDataComponent with data to save
    // (its text: the entry "<index>: <SavedDataValue>" with the data as
    // children; every component takes an index, with data or without), then
    // the save command with the name.
    void RequestSaveGame(const std::string& saveName);
    // Keeps one component's saved data until the catch-up has ended.
    void StoreSavedComponentData(uint32_t index, TextNode data);
    const std::map<uint32_t, TextNode>& SavedComponentData() const noexcept { return savedComponentData_; }

    // The commands the world issues; the command handlers use the same names.
    static constexpr std::string_view PauseCommandName = "PauseGame";
    static constexpr std::string_view PauseText = "Pause";
    static constexpr std::string_view ResumeText = "Resume";
    static constexpr std::string_view SavedDataCommandName = "SavedComponentData";
    static constexpr std::string_view SavedDataValue = "Component";
    static constexpr std::string_view SaveCommandName = "SaveGame";

    // Speed -------------------------------------------------------------------

    // Takes the speed the session's lobby option names, or the section's
    // default without one (KeyNotFoundError for a name the section lacks);
    // both timesteps become its timestep.
    void UseSpeed(const SpeedSection& speeds);
    // The chosen speed; empty with timestep 0 until UseSpeed.
    const SpeedEntry& Speed() const noexcept { return speed_; }
    // Milliseconds per simulation frame, and per frame while replaying (0
    // once EndGameAndStopReplay stopped the replay).
    int32_t Timestep() const noexcept { return timestep_; }
    int32_t ReplayTimestep() const noexcept { return replayTimestep_; }

    // Input mode --------------------------------------------------------------

    // Takes the manifest's default input mode class (InvalidOperationError
    // when the manifest names none, ContentError naming a class the creator
    // does not know) and makes the current mode one of it (InvalidCastError
    // when it is no WorldInputMode), without deactivating anything.
    void UseDefaultInputMode(const ContentManifest& manifest, const ObjectCreator& creator);
    const TypeInfo* DefaultInputModeType() const noexcept { return defaultInputModeType_; }
    // The current mode, null before one is set.
    Object* InputMode() const noexcept { return inputMode_.get(); }
    // Only inside an unsynchronised region (InvalidOperationError otherwise):
    // deactivates the current mode, then takes the new one (InvalidCastError,
    // before anything changes, when it is no WorldInputMode). The replaced
    // mode is destroyed at once, unless an InputModeHold is alive.
    void SetInputMode(std::unique_ptr<Object> mode);
    // While one lives, modes that SetInputMode replaces are kept until the
    // last hold ends: input code holds one around its calls into the
    // current mode, so a mode that ends itself there is not destroyed
    // under its own running code.
    class InputModeHold {
    public:
        explicit InputModeHold(SimulationWorld& world) noexcept : world_(&world) { ++world.inputModeHolds_; }
        ~InputModeHold();
        InputModeHold(const InputModeHold&) = delete;
        InputModeHold& operator=(const InputModeHold&) = delete;

    private:
        SimulationWorld* world_;
    };
    // The replaced modes that holds keep alive.
    std::size_t HeldReplacedInputModes() const noexcept { return replacedInputModes_.size(); }
    // A new mode of the default class, set as above.
    void ResetInputMode();
    // Ticks the current mode once, outside the synchronised simulation and
    // under a hold, so that a mode that ends itself in its tick (its item
    // or producer gone, the game decided) is not destroyed under its own
    // running code. Nothing without a mode.
    void TickInputMode();
    // Back to the default when the mode is a T (false); otherwise a new T
    // (true).
    template <class T>
    bool ToggleInputMode() {
        if (IsOfType<T>(inputMode_.get())) {
            ResetInputMode();
            return false;
        }
        SetInputMode(std::make_unique<T>());
        return true;
    }

    // Synchronisation hash ----------------------------------------------------

    // The 32-bit value every participant computes for the frame: entity IDs,
    // synced components, synced effects, the shared generator's last value
    // and the flagged participants, with position weights. The synced
    // components are read through the world's resolved plan of them.
    int32_t SyncHash() const;
    // The same value, walking the registry's synced components and looking
    // up each one's hash function as it goes: the plain form that checks
    // the plan.
    int32_t SyncHashByLookup() const;

    // Participants ----------------------------------------------------------

    // Every participant of the match in index order (empty until set).
    const std::vector<ParticipantObject*>& Participants() const noexcept { return participantList_; }
    // Once: takes the participants and sets the local one
    // (InvalidOperationError when participants are already set).
    void SetParticipants(std::vector<std::unique_ptr<ParticipantObject>> participants, ParticipantObject* local);
    // Null does nothing; a participant of another world is an ArgumentError;
    // in a replay nothing changes.
    void SetLocalParticipant(ParticipantObject* participant);
    ParticipantObject* LocalParticipant() const noexcept { return localParticipant_; }
    // The union of the own masks of every participant but the observers,
    // gathered while the participants' relations are set up.
    uint64_t AllParticipantsMask() const noexcept { return allParticipantsMask_; }
    void IncludeInAllParticipantsMask(uint64_t mask) noexcept { allParticipantsMask_ |= mask; }
    // The participant whose view is shown; null shows everything.
    ParticipantObject* ViewingParticipant() const noexcept { return viewingParticipant_; }
    // Shows the participant's view (null: everything) and raises
    // ViewingParticipantChanged; nothing while the local participant still
    // plays unflagged (AnyComponentFlagged false), so a player cannot look
    // through another's eyes.
    void SetViewingParticipant(ParticipantObject* participant);
    Event<ParticipantObject*>& ViewingParticipantChanged() noexcept { return viewingParticipantChanged_; }
    // Whose view the screen follows: a participant, the participant that
    // stands for all of them, or null for none. Local view state of this
    // machine (the view selector writes it); nothing of the match reads or
    // hashes it.
    ParticipantObject* FocusTarget() const noexcept { return focusTarget_; }
    void SetFocusTarget(ParticipantObject* target) noexcept { focusTarget_ = target; }
    // The client of that index has left: for each playable participant it
    // played, in participant order, the world entity's
    // ParticipantLeftListener components are told, then every participant's.
    void OnClientLeft(int32_t clientIndex);
    // False without a viewing participant; else whether the entity is not
    // visible to it.
    bool HiddenFromViewer(const SimEntity& entity) const;
    // False without a viewing participant; else whether the viewer's
    // visibility layer does not see (or has not explored) the place.
    // NullReferenceError for a viewer whose entity has no visibility layer.
    bool NotVisibleAtCell(PackedCell cell) const;
    bool NotVisibleAtPosition(Int3Position position) const;
    bool NotExploredAtCell(PackedCell cell) const;
    bool NotExploredAtMapCoord(MapCoord mc) const;
    bool NotExploredAtPosition(Int3Position position) const;
    bool NotExploredAtProjected(ProjectedMapCoord pc) const;

    // The game section of the user settings, read when the world was made;
    // a test or tool may hand in another that outlives the world.
    const GameSettings& GameSettingsSection() const noexcept { return *gameSettings_; }
    void UseGameSettings(const GameSettings& settings) noexcept { gameSettings_ = &settings; }

    // Lockstep ------------------------------------------------------------------

    // Sets the timesteps directly, for worlds without a speed section.
    void SetTimestep(int32_t milliseconds) noexcept { timestep_ = milliseconds; }
    void SetReplayTimestep(int32_t milliseconds) noexcept { replayTimestep_ = milliseconds; }
    // The frame data of that client has ended: raises ClientDropped.
    void OnClientDropped(int32_t client) { clientDropped_.Raise(client); }
    Event<int32_t>& ClientDropped() noexcept { return clientDropped_; }

    // Disposal --------------------------------------------------------------

    // Destroys every entity and runs their removals before it returns.
    void Dispose();
    bool Disposing() const noexcept { return disposing_; }

private:
    // What a world of a content's map takes from the content.
    void UseContent(WorldContent& content, std::string_view mapId);
    void TickEntities();
    void TickEffects();
    void RunFrameEndTasks();
    void RestoreSavedComponentData();
    bool FrameAdvances() const noexcept;
    // The viewing participant's visibility layer; null without a viewer.
    const VisibilityLayer* ViewerLayer() const;

    // The world hash around its synced-component terms, which
    // syncedComponents(r, n) adds.
    template <class SyncedComponentTerms>
    int32_t ComputeSyncHash(SyncedComponentTerms&& syncedComponents) const;

    std::shared_ptr<SimEntity> FinishBuilding(const std::shared_ptr<SimEntity>& entity, bool addToWorld,
                                              const std::function<void()>& build);
    void RecordMatchStart();
    // Hands the participants' outcomes to the recording, in the match
    // record's player order.
    void RecordOutcomes();

    // Declared first so that it goes last: the world entity's components
    // (which the registry may hold last) may still detach from the map's
    // layers while they are released.
    std::unique_ptr<GridMap> map_;
    // Declared before the registry, the entities and the participants (all of
    // which keep entities alive) so that they go after them: components that
    // follow the world unsubscribe as they are released.
    Event<SimEntity&> entityAdded_;
    Event<SimEntity&> entityRemoved_;
    Event<SimEntity&> entityUpdated_;
    // Declared early so that it goes late: entities and effects may still
    // refer to their registry entries while they are released.
    ComponentRegistry components_;
    WorldKind kind_;
    const ObjectCreator* creator_ = nullptr;
    std::unique_ptr<GameRecord> matchRecord_ = GameRecord::Create(true);
    // Empty for a world built from a map alone.
    std::string rulesDigest_;
    MatchStartTime matchStart_;
    WorldCommandManager* commandManager_ = nullptr;
    const ReadOnlyLookup* descriptors_ = nullptr;
    const GameSettings* gameSettings_;
    std::unique_ptr<MtRandom> sharedRandom_;
    std::unique_ptr<MtRandom> localRandom_;
    std::shared_ptr<SimEntity> worldEntity_;
    CellIndexService* cellIndex_ = nullptr;
    std::vector<ParticipantLeftListener*> participantLeftListeners_;
    SpeedEntry speed_;
    int32_t timestep_ = 0;
    int32_t replayTimestep_ = 0;
    const TypeInfo* defaultInputModeType_ = nullptr;
    std::unique_ptr<Object> inputMode_;
    std::vector<std::unique_ptr<Object>> replacedInputModes_;
    int32_t inputModeHolds_ = 0;
    bool hasCellBlockers_ = false;
    std::map<uint32_t, TextNode> savedComponentData_;
    std::vector<std::shared_ptr<CommandValidator>> commandValidators_;
    Event<> gameOverCallback_;
    EntityTable entitiesById_;
    // Before the effects: an indexed effect leaves the index as it goes.
    EffectScreenIndex* effectIndex_ = nullptr;
    std::vector<std::unique_ptr<WorldEffect>> effects_;
    std::vector<WorldEffect*> unindexedEffects_;
    std::vector<WorldEffect*> syncedEffects_;
    uint64_t effectListVersion_ = 0;
    uint64_t entityTableVersion_ = 0; // rises with every change of entitiesById_
    // The entity the walk of TickEntities is ticking, and the reference that
    // keeps it alive when the table lets go of it during its own tick.
    SimEntity* tickingEntity_ = nullptr;
    std::shared_ptr<SimEntity> tickingEntityKept_;
    mutable SyncHashPlan syncPlan_; // brought up to date by SyncHash
    std::deque<FrameEndTask> frameEndTasks_;
    std::vector<std::unique_ptr<ParticipantObject>> participants_;
    std::vector<ParticipantObject*> participantList_;
    ParticipantObject* localParticipant_ = nullptr;
    uint64_t allParticipantsMask_ = 0;
    ParticipantObject* viewingParticipant_ = nullptr;
    Event<ParticipantObject*> viewingParticipantChanged_;
    ParticipantObject* focusTarget_ = nullptr;
    int32_t frameNumber_ = 0;
    uint32_t nextId_ = 0;
    bool paused_ = false;
    bool pauseRequested_ = false;
    bool gameOver_ = false;
    bool catchUpPending_ = false;
    bool disposing_ = false;
    Event<int32_t> clientDropped_;
};

} // namespace Veltor
