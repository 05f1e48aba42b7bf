#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"

#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"

#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/ConnectionState.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Sync/DesyncReport.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Network/Sync/SyncReport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/MatchStartTime.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/FactionInfo.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/RecordingEchoConnection.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Veltor::Common {

namespace {

constexpr std::string_view MatchRunnerLogChannel = "debug";
constexpr std::string_view ObserverName = "Observer";
constexpr std::string_view ReplayBaseName = "match";
// Steps in a row in which the frame gate lets no tick through before a
// local run counts as stuck (a local echo never waits that long).
constexpr int32_t MaxStalledSteps = 1000;
// The first client index of the bots, after the host (0) and the local
// echo's observer (1).
constexpr int32_t FirstBotIndex = 2;
constexpr std::string_view LoopbackHostName = "Headless match";
// How long a loopback client may wait for the host before the run fails.
constexpr int32_t LoopbackWaitMs = 30000;

uint64_t Fnv1a(uint64_t hash, std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001B3ull;
    }
    return hash;
}
constexpr uint64_t FnvOffset = 0xCBF29CE484222325ull;

// The map, and each bot's slot, faction and bot type, checked against the
// map's players and the rules.
// Without presets in the content: a red and a blue.
constexpr std::array<ArgbColor, 2> FallbackBotColours{ArgbColor(0xFFC83232u), ArgbColor(0xFF3264C8u)};

struct MatchPlan {
    std::string MapUid;
    // The map as the plan opened it, its rules built: a local match's world
    // is made of it rather than of the map opened and its rules built again.
    std::unique_ptr<GridMap> Map;
    std::vector<std::string> PlayableSlots;
    std::vector<HeadlessBotSlot> Bots;
    // The colour of each bot, in order: the content's preset colours.
    std::vector<ArgbColor> Colours;
};

std::string ListOrNone(const std::vector<std::string>& names) {
    return names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "));
}

MatchPlan PlanMatch(ContentContext& content, const HeadlessMatchSettings& settings) {
    MatchPlan plan;
    plan.MapUid = HeadlessMatchContent::FindMapIn(content, settings.Map);
    plan.Map = content.OpenMap(plan.MapUid);
    const GridMap* map = plan.Map.get();
    const std::shared_ptr<const MapRules>& rules = map->Rules();
    const ReadOnlyLookup* descriptors = rules == nullptr ? nullptr : rules->EntityDescriptors();
    if (descriptors == nullptr)
        throw ContentError(fmt::format("The rules of map {} define no entity descriptors.", plan.MapUid));

    MapEntry preview(*map, nullptr, nullptr);
    if (std::shared_ptr<const MapPlayerSet> players = preview.Players())
        for (const auto& [name, reference] : players->Players())
            if (reference.Playable) plan.PlayableSlots.push_back(name);

    std::vector<FactionInfo> factions;
    std::vector<std::string> factionNames;
    if (const EntityDescriptor* world = descriptors->TryGetValue("world"))
        for (const FactionSource* source : world->ConfigsOfType<FactionSource>()) {
            factions.push_back(source->Faction());
            factionNames.push_back(source->Faction().InternalName);
        }
    // Each side is drawn in its participant's colour: the bots take the
    // colour picker's presets in seat order, as distinct as a lobby's.
    std::vector<ArgbColor> presets;
    if (const EntityDescriptor* world = descriptors->TryGetValue("world"))
        for (const ColourPickerConfig* picker : world->ConfigsOfType<ColourPickerConfig>())
            if (presets.empty()) presets = picker->Presets();
    std::vector<std::string> botTypes;
    if (const EntityDescriptor* player = descriptors->TryGetValue(std::string(ParticipantObject::EntityDescriptorName)))
        for (const BotControllerConfig* controller : player->ConfigsOfType<BotControllerConfig>())
            if (std::find(botTypes.begin(), botTypes.end(), controller->BotType) == botTypes.end())
                botTypes.push_back(controller->BotType);

    std::vector<HeadlessBotSlot> wanted = settings.Bots;
    wanted.resize(static_cast<std::size_t>(HeadlessMatchSettings::BotCount));
    std::vector<std::string> taken;
    for (const HeadlessBotSlot& given : wanted)
        if (!given.Slot.empty()) taken.push_back(given.Slot);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        HeadlessBotSlot bot = wanted[i];
        const std::string label = fmt::format("Bot{}", i + 1);
        if (bot.Slot.empty()) {
            auto free = std::find_if(plan.PlayableSlots.begin(), plan.PlayableSlots.end(), [&](const std::string& s) {
                return std::find(taken.begin(), taken.end(), s) == taken.end();
            });
            if (free == plan.PlayableSlots.end()) {
                // The map a match would rather have had may have failed to
                // load: that is the cause, and the map that is left (often
                // the shell map) only its consequence.
                const std::string title = map->Title.empty() ? plan.MapUid : map->Title;
                if (const std::optional<std::string> problem = HeadlessMatchContent::FirstProblem(content))
                    throw ContentError(fmt::format("{} (the map left to play, {}, has {} playable players; a bot "
                                                   "match needs {})",
                                                   *problem, title, plan.PlayableSlots.size(),
                                                   HeadlessMatchSettings::BotCount));
                throw ArgumentError(fmt::format("The map {} has {} playable players; a bot match needs {}.", title,
                                                plan.PlayableSlots.size(), HeadlessMatchSettings::BotCount),
                                    "Map");
            }
            bot.Slot = *free;
            taken.push_back(*free);
        } else if (std::find(plan.PlayableSlots.begin(), plan.PlayableSlots.end(), bot.Slot) ==
                   plan.PlayableSlots.end()) {
            throw ArgumentError(fmt::format("The map {} has no playable player '{}' (its playable players: {}).",
                                            plan.MapUid, bot.Slot, ListOrNone(plan.PlayableSlots)),
                                label);
        }
        for (std::size_t j = 0; j < i; ++j)
            if (plan.Bots[j].Slot == bot.Slot)
                throw ArgumentError(fmt::format("Both bots take the player '{}'.", bot.Slot), label);

        if (bot.Faction.empty()) {
            auto random = std::find_if(factions.begin(), factions.end(), [](const FactionInfo& f) {
                return f.InternalName == MapPlayerSet::PlayableFaction;
            });
            auto selectable =
                std::find_if(factions.begin(), factions.end(), [](const FactionInfo& f) { return f.Selectable; });
            if (random != factions.end())
                bot.Faction = random->InternalName;
            else if (selectable != factions.end())
                bot.Faction = selectable->InternalName;
            else
                throw ArgumentError(fmt::format("The rules of map {} offer no faction.", plan.MapUid), label);
        } else if (std::find(factionNames.begin(), factionNames.end(), bot.Faction) == factionNames.end()) {
            throw ArgumentError(fmt::format("The rules have no faction '{}' (their factions: {}).", bot.Faction,
                                            ListOrNone(factionNames)),
                                label);
        }

        if (bot.BotType.empty()) {
            if (botTypes.empty())
                throw ArgumentError(
                    fmt::format("The rules of map {} give the participants no bot controller, so no bot can play.",
                                plan.MapUid),
                    label);
            bot.BotType = botTypes.front();
        } else if (std::find(botTypes.begin(), botTypes.end(), bot.BotType) == botTypes.end()) {
            throw ArgumentError(fmt::format("The rules have no bot type '{}' (their bot types: {}).", bot.BotType,
                                            ListOrNone(botTypes)),
                                label);
        }
        plan.Bots.push_back(std::move(bot));
        plan.Colours.push_back(i < presets.size() ? presets[i] : FallbackBotColours[i % FallbackBotColours.size()]);
    }
    return plan;
}

SessionInfo BuildSession(const MatchPlan& plan, const HeadlessMatchSettings& settings, int32_t localIndex) {
    SessionInfo session;
    for (const std::string& key : plan.PlayableSlots) {
        SessionSlot slot;
        slot.Key = key;
        slot.AllowsBots = true;
        session.Slots.Add(key, slot);
    }
    SessionClient observer = SessionClient::ForLocalPlayer(localIndex, std::string(ObserverName), 0);
    observer.SlotValueB = 0;
    observer.SlotValueC = 0;
    session.Clients.push_back(observer);
    for (std::size_t i = 0; i < plan.Bots.size(); ++i) {
        const HeadlessBotSlot& bot = plan.Bots[i];
        SessionClient client;
        client.Index = FirstBotIndex + static_cast<int32_t>(i);
        client.Name = fmt::format("Bot {}", i + 1);
        client.Slot = bot.Slot;
        client.ChoiceText = bot.Faction;
        client.Bot = bot.BotType;
        client.BotControllerIndex = localIndex;
        client.AssignedValue = client.PreferredValue = static_cast<int32_t>(plan.Colours[i].ToArgb());
        client.State = ClientState::Ready;
        // Spawn point and team left to the set-up: a random spawn, no team.
        client.SlotValueA = 0;
        client.SlotValueB = 0;
        session.Clients.push_back(std::move(client));
    }
    session.GlobalSettings.MapId = plan.MapUid;
    session.GlobalSettings.RandomSeed = settings.GameSeed;
    // This process is the match's host.
    MatchStartTime::Stamp(session.GlobalSettings);
    return session;
}

// Counts what the bots do, from outside the simulation: it only reads the
// world, after each tick and as entities come and go, and hears the match
// activity the rules note.
class BotTally final : public MatchActivityListener {
public:
    BotTally(SimulationWorld& world, std::vector<BotMatchCounters>& counters) : world_(world), counters_(counters) {
        for (const auto& [id, entity] : world_.EntitiesById()) {
            startingIds_.push_back(id);
            Observe(*entity);
        }
        added_ = world_.EntityAdded().Add([this](SimEntity& entity) { Added(entity); });
        removed_ = world_.EntityRemoved().Add([this](SimEntity& entity) { Removed(entity); });
        MatchActivity::Listen(world_, this);
    }
    ~BotTally() override {
        MatchActivity::Listen(world_, nullptr);
        world_.EntityAdded().Remove(added_);
        world_.EntityRemoved().Remove(removed_);
    }
    BotTally(const BotTally&) = delete;
    BotTally& operator=(const BotTally&) = delete;

    BotMatchCounters* CountersOf(const ParticipantObject* owner) {
        if (owner == nullptr) return nullptr;
        for (BotMatchCounters& c : counters_)
            if (c.ClientIndex == owner->ClientIndex()) return &c;
        return nullptr;
    }

    void AfterTick() {
        for (const auto& [id, entity] : world_.EntitiesById()) Observe(*entity);
        for (BotMatchCounters& c : counters_) {
            for (ParticipantObject* p : world_.Participants()) {
                if (p->ClientIndex() != c.ClientIndex || p->ParticipantEntity() == nullptr) continue;
                if (const auto* account = p->ParticipantEntity()->GetOrDefault<ResourceAccount>())
                    c.ResourcesDelivered = account->Earned();
                c.Outcome = p->Outcome();
            }
        }
    }

    void OnActivity(const SimEntity& actor, std::string_view kind) override {
        if (BotMatchCounters* own = CountersOf(actor.Owner())) {
            auto at = own->Activity.find(kind);
            if (at == own->Activity.end()) at = own->Activity.emplace(std::string(kind), 0).first;
            ++at->second;
        }
    }

private:
    struct Seen {
        const ParticipantObject* Owner;
        int32_t HitPoints;
    };

    // The other bot: with two bots, whatever one loses the other dealt.
    BotMatchCounters* OpponentOf(const ParticipantObject* owner) {
        BotMatchCounters* own = CountersOf(owner);
        if (own == nullptr) return nullptr;
        for (BotMatchCounters& c : counters_)
            if (&c != own) return &c;
        return nullptr;
    }

    void Observe(SimEntity& entity) {
        const Health* health = entity.GetOrDefault<Health>();
        if (health == nullptr) return;
        auto [at, fresh] = seen_.try_emplace(entity.ID(), Seen{entity.Owner(), health->HitPoints()});
        if (fresh) return;
        if (health->HitPoints() < at->second.HitPoints && at->second.Owner == entity.Owner())
            if (BotMatchCounters* opponent = OpponentOf(entity.Owner()))
                opponent->DamageDealt += at->second.HitPoints - health->HitPoints();
        at->second = Seen{entity.Owner(), health->HitPoints()};
    }

    void Added(SimEntity& entity) {
        if (std::binary_search(startingIds_.begin(), startingIds_.end(), entity.ID())) return;
        BotMatchCounters* own = CountersOf(entity.Owner());
        if (own != nullptr) {
            const EntityDescriptor* descriptor = entity.Descriptor();
            if (descriptor != nullptr && descriptor->HasConfig<StructureConfig>())
                ++own->StructuresPlaced;
            else if (entity.GetOrDefault<Health>() != nullptr)
                ++own->UnitsMade;
        }
        Observe(entity);
    }

    void Removed(SimEntity& entity) {
        auto at = seen_.find(entity.ID());
        if (at == seen_.end()) return;
        const Health* health = entity.GetOrDefault<Health>();
        if (health != nullptr && health->IsDead() && at->second.HitPoints > 0)
            if (BotMatchCounters* opponent = OpponentOf(at->second.Owner))
                opponent->DamageDealt += at->second.HitPoints;
        seen_.erase(at);
    }

    SimulationWorld& world_;
    std::vector<BotMatchCounters>& counters_;
    std::vector<uint32_t> startingIds_;
    std::map<uint32_t, Seen> seen_;
    EventHandlerId added_{};
    EventHandlerId removed_{};
};

// A folder of its own for the recorder, removed with this object; the
// finished replay is moved to its place from there.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int32_t> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                fmt::format("veltor-match-{}-{}", static_cast<long>(::getpid()), counter.fetch_add(1));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

// The new replay file taken before the match starts, so that of two runs
// racing for one file the second hears at once that it exists: the file is
// created empty here (unless it may be replaced), filled when the match
// ends, and removed again when the match fails before that.
class ReplayClaim {
public:
    explicit ReplayClaim(const HeadlessMatchSettings& settings) {
        if (settings.ReplayFile.empty() || settings.OverwriteReplay) return;
        const std::filesystem::path& file = settings.ReplayFile;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                throw ArgumentError(fmt::format("The replay file {} exists already; it is kept (Overwrite=on "
                                                "replaces it).",
                                                file.string()),
                                    "Replay");
            throw IoError(fmt::format("The replay file {} cannot be created: {}.", file.string(),
                                      std::generic_category().message(errno)));
        }
        ::close(fd);
        claimed_ = file;
    }
    ~ReplayClaim() {
        std::error_code ignored;
        if (claimed_ && !kept_) std::filesystem::remove(*claimed_, ignored);
    }
    ReplayClaim(const ReplayClaim&) = delete;
    ReplayClaim& operator=(const ReplayClaim&) = delete;
    // The replay was written in its place.
    void Keep() noexcept { kept_ = true; }

private:
    std::optional<std::filesystem::path> claimed_;
    bool kept_ = false;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(fmt::format("The recording {} cannot be read.", path.string()));
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path ReportFolderOf(const HeadlessMatchSettings& settings) {
    if (!settings.ReportFolder.empty()) return settings.ReportFolder;
    if (!settings.ReplayFile.empty() && settings.ReplayFile.has_parent_path()) return settings.ReplayFile.parent_path();
    return std::filesystem::current_path();
}

// InvalidDataError when the replay was recorded on rules other than the
// content's (see RulesDigest).
void CheckRecordedRules(const ReplayConnection& replay, const HeadlessMatchContent& content,
                        const std::filesystem::path& file) {
    if (!replay.Info()) return;
    RulesDigest::CheckRecorded(replay.Info()->Info(), content.Context().RulesFilesDigest(), file.string(),
                               content.Folder().string());
}

// One client's manager and world, stepped by the caller.
class SteppedClient {
public:
    // Handles a command before the engine's dispatch does; true: handled.
    using Intercept = std::function<bool(SteppedClient& client, int32_t sender, const CommandRecord& record)>;

    // With a session the world is built at once (of the session's map as
    // already opened, when given); without one it waits for BuildWorld (a
    // networked client learns its setup from the host).
    SteppedClient(HeadlessMatchContent& content, const HeadlessMatchSettings& settings,
                  std::unique_ptr<FrameConnection> connection, const std::optional<SessionInfo>& session,
                  std::optional<int32_t> localSeed, HeadlessMatchResult& result, Intercept intercept = {},
                  HeadlessMatchRunner::Presentation presentation = {}, std::unique_ptr<GridMap> openedMap = nullptr)
        : content_(content), settings_(settings), result_(result), intercept_(std::move(intercept)),
          presentation_(std::move(presentation)) {
        manager_ = std::make_unique<FrameCommandManager>(
            std::move(connection), [this] { return clock_; },
            [](const std::string&) {
                return std::optional<FrameCommandManager::MapLocalState>(FrameCommandManager::MapLocalState{});
            });
        if (session) manager_->SetGameSetup(std::make_unique<SessionInfo>(*session));
        manager_->SetLocalRandomSeed(localSeed);
        manager_->SetCommandDispatcher(
            [this](FrameCommandManager& manager, SimulationWorld* world, int32_t client, const CommandRecord& record) {
                Dispatch(manager, world, client, record);
            });
        manager_->SetDesyncReportHook([this](const SyncReport& history, int32_t frame) { Desynced(history, frame); });
        if (session) BuildWorld(std::move(openedMap));
    }

    // The world of the manager's setup, with the counters of its bots. The
    // setup's map is opened here unless it is given opened.
    void BuildWorld(std::unique_ptr<GridMap> openedMap = nullptr) {
        const SessionInfo& session = manager_->GameSetup();
        const std::string mapId = session.GlobalSettings.MapId.value_or(std::string());
        auto world = openedMap != nullptr ? std::make_unique<SimulationWorld>(std::move(openedMap), content_.Context(),
                                                                              manager_.get(), WorldKind::Match)
                                          : std::make_unique<SimulationWorld>(mapId, content_.Context(), manager_.get(),
                                                                              WorldKind::Match);
        world_ = world.get();
        if (presentation_) {
            presenter_ = presentation_(std::move(world));
            if (presenter_ == nullptr || &presenter_->World() != world_)
                throw InvalidOperationError("The headless match's presentation made no presenter of its world.");
        } else {
            ownedWorld_ = std::move(world);
        }
        manager_->SetWorld(world_);
        for (const SessionClient& client : session.Clients) {
            if (!client.IsBot()) continue;
            BotMatchCounters counters;
            counters.Name = client.Name.value_or(std::string());
            counters.Slot = client.Slot.value_or(std::string());
            counters.Faction = client.ChoiceText.value_or(std::string());
            counters.BotType = client.Bot.value_or(std::string());
            counters.ClientIndex = client.Index;
            result_.Bots.push_back(std::move(counters));
        }
    }

    ~SteppedClient() {
        tally_.reset();
        if (manager_ && !manager_->Disposed()) {
            try {
                manager_->Dispose();
            } catch (const std::exception& error) {
                WriteLogLine(MatchRunnerLogChannel, fmt::format("Closing the headless match failed: {}", error.what()));
            }
        }
        // The world holds its manager: the world goes first.
        if (manager_) manager_->SetWorld(nullptr);
        if (presenter_) {
            try {
                presenter_->Dispose();
            } catch (const std::exception& error) {
                WriteLogLine(MatchRunnerLogChannel,
                             fmt::format("Closing the headless match's presenter failed: {}", error.what()));
            }
        }
        presenter_.reset();
        // Disposed first, as a presenter disposes its world: the manager's
        // recent frames hold the orders' subjects (a participant's own entity
        // too), which would otherwise outlive the world and leave its events
        // only then.
        if (ownedWorld_) {
            try {
                ownedWorld_->Dispose();
            } catch (const std::exception& error) {
                WriteLogLine(MatchRunnerLogChannel,
                             fmt::format("Closing the headless match's world failed: {}", error.what()));
            }
        }
        ownedWorld_.reset();
        world_ = nullptr;
        manager_.reset();
    }
    SteppedClient(const SteppedClient&) = delete;
    SteppedClient& operator=(const SteppedClient&) = delete;

    // Every bot must be played by a controller of its type: a bot type the
    // rules lack only gets a log line in play, which would leave a match
    // without an opponent here.
    void CheckBotsActive() const {
        for (ParticipantObject* p : world_->Participants()) {
            if (!p->IsBot() || p->ParticipantEntity() == nullptr) continue;
            bool active = false;
            for (BotController& c : p->ParticipantEntity()->All<BotController>()) active = active || c.IsActive();
            if (!active)
                throw ArgumentError(fmt::format("No bot controller of the rules plays the bot type '{}' of {}.",
                                                p->BotType().value_or(""), p->InternalName()),
                                    "BotType");
        }
    }

    void Start() {
        // A presenter tells the world and what shows it.
        if (presenter_)
            presenter_->LoadComplete();
        else
            world_->LoadComplete();
        manager_->StartGame();
        tally_ = std::make_unique<BotTally>(*world_, result_.Bots);
        NoteWhatIsPlayed();
    }

    // One logic step: the clock moves on by a timestep, the manager takes
    // what arrived, and the frame gate may let one world tick through.
    // Takes what arrived, without letting the world tick.
    void Pump() {
        clock_ += manager_->TimestepMs();
        manager_->Tick();
    }

    bool Step() {
        clock_ += manager_->TimestepMs();
        manager_->Tick();
        if (world_ == nullptr || manager_->Disposed() || !manager_->IsGameRunning() || !manager_->TryTick())
            return false;
        world_->Tick();
        tally_->AfterTick();
        return true;
    }

    // Whether the match is over for the runner: the world ended the game,
    // or every bot has an outcome.
    bool Ended() const {
        if (world_->GameOver()) return true;
        bool any = false;
        for (ParticipantObject* p : world_->Participants()) {
            if (!p->IsBot()) continue;
            any = true;
            if (p->Outcome() == 0) return false;
        }
        return any;
    }
    // Someone not a bot had a seat in the match.
    bool AnyPersonPlayed() const {
        for (ParticipantObject* p : world_->Participants())
            if (p->Playable() && !p->IsBot()) return true;
        return false;
    }

    bool AnyBotDecided() const {
        for (ParticipantObject* p : world_->Participants())
            if (p->IsBot() && p->Outcome() != 0) return true;
        return false;
    }

    // Shows the world as the bot of this number (in participant order)
    // sees it; InvalidOperationError when the world will not change its
    // viewer, so a match meant to differ in viewers cannot pass unseen.
    void ViewAsBot(std::size_t number) {
        std::size_t seen = 0;
        for (ParticipantObject* p : world_->Participants()) {
            if (!p->IsBot() || seen++ != number) continue;
            world_->SetViewingParticipant(p);
            if (world_->ViewingParticipant() != p)
                throw InvalidOperationError(
                    fmt::format("The loopback client cannot view the match as {}.", p->InternalName()));
            return;
        }
    }

    SimulationWorld& World() const noexcept { return *world_; }
    bool HasWorld() const noexcept { return world_ != nullptr; }
    HeadlessMatchResult& Result() const noexcept { return result_; }
    FrameCommandManager& Manager() const noexcept { return *manager_; }
    // The run as the local side's commands and hashes should record it.
    void SetRecordsCommands(bool value) noexcept { recordsCommands_ = value; }

private:
    // The map and the factions the world resolved (a random choice becomes
    // a faction only here), for the result.
    void NoteWhatIsPlayed() {
        result_.MapUid = manager_->GameSetup().GlobalSettings.MapId.value_or(std::string());
        result_.TickMs = world_->Timestep();
        result_.MapTitle =
            world_->Map() != nullptr && !world_->Map()->Title.empty() ? world_->Map()->Title : result_.MapUid;
        for (BotMatchCounters& c : result_.Bots)
            for (ParticipantObject* p : world_->Participants())
                if (p->ClientIndex() == c.ClientIndex) c.FactionPlayed = p->FactionName();
    }

    void Dispatch(FrameCommandManager& manager, SimulationWorld* world, int32_t client, const CommandRecord& record) {
        // The runner set the match up itself: the recorded handshake, setup
        // and start are what a host sent, and are not run again.
        if (intercept_ && intercept_(*this, client, record)) return;
        if (!intercept_ &&
            (record.Name() == EngineCommandNames::GameSetup || record.Name() == EngineCommandNames::StartGame ||
             record.Name() == EngineCommandNames::HandshakeRequest))
            return;
        // The stream is the bots' orders: a networked client's own answer to
        // the host's handshake comes back to it as well, and is no order; nor
        // is the lobby's text (a map status report sent while the host
        // started the game comes back in frame 0 or not, as timing has it).
        if (recordsCommands_ && !CommandNameDispatcher::IsEngineCommand(record.Name()) &&
            record.Name() != EngineCommandNames::HandshakeResponse &&
            record.Name() != CommandRecord::LobbyCommandName) {
            result_.CommandLog.push_back(fmt::format("{} {} {}", manager.NetworkFrame(), client, record.Name()));
            FramePacketPtr bytes = FramePacket::Write(std::span<const CommandRecord>(&record, 1));
            result_.CommandStreamHash = Fnv1a(result_.CommandStreamHash, bytes->Bytes());
            if (record.Subject() != nullptr && tally_ != nullptr)
                if (BotMatchCounters* counters = tally_->CountersOf(record.Subject()->Owner())) ++counters->Commands;
        }
        CommandNameDispatcher::Dispatch(manager, world, client, record);
    }

    void Desynced(const SyncReport& history, int32_t frame) {
        if (!result_.DesyncFrame) result_.DesyncFrame = frame;
        WriteLogLine(MatchRunnerLogChannel,
                     fmt::format("The headless match lost its synchronisation in frame {}.", frame));
        try {
            std::string title;
            std::string version;
            if (const ContentManifest* manifest = content_.Context().Manifest()) {
                title = manifest->Metadata().PrimaryText();
                version = manifest->Metadata().Version();
            }
            DesyncReportEnvironment environment =
                DesyncReport::EnvironmentOf(*manager_, std::string(ObserverName), title, version);
            std::vector<std::string> lines = DesyncReport::Lines(history.Frames(), frame, environment);
            std::string text = fmt::format("{}\n", fmt::join(lines, "\n"));
            std::optional<int32_t> local = manager_->LocalClientIndex();
            std::filesystem::path folder = ReportFolderOf(settings_);
            std::filesystem::create_directories(folder);
            std::filesystem::path path =
                folder /
                fmt::format("frame{}-{}", frame, DesyncReport::FileName(std::chrono::system_clock::now(), local));
            WriteFileAtomically(path, text);
            if (!result_.DesyncReport) result_.DesyncReport = path;
        } catch (const std::exception& error) {
            WriteLogLine(MatchRunnerLogChannel,
                         fmt::format("The desync report could not be written: {}", error.what()));
        }
    }

    HeadlessMatchContent& content_;
    const HeadlessMatchSettings& settings_;
    HeadlessMatchResult& result_;
    int64_t clock_ = 0;
    std::unique_ptr<FrameCommandManager> manager_;
    // Owned here, or by its presenter when it is shown.
    SimulationWorld* world_ = nullptr;
    std::unique_ptr<SimulationWorld> ownedWorld_;
    std::unique_ptr<WorldRenderer> presenter_;
    std::unique_ptr<BotTally> tally_;
    Intercept intercept_;
    HeadlessMatchRunner::Presentation presentation_;
    bool recordsCommands_ = true;
};

// Steps the client until the match ends, the tick limit or the data runs
// out (a replay); notes the hashes and the outcome tick. The replay of a
// match a person played goes on to the end of its recording, as the person
// saw it: they may have played on after the bots were decided, and their
// world ran on after the game ended until its pause order came round. A
// replay of bots alone ends where their match did.
void DriveMatch(SteppedClient& client, const HeadlessMatchSettings& settings, HeadlessMatchResult& result,
                const HeadlessMatchRunner::TickObserver& observer, const std::function<bool()>& exhausted,
                const HeadlessMatchRunner::StopCheck& stop) {
    const bool toTheRecordingsEnd = exhausted && client.AnyPersonPlayed();
    result.FinalHash = client.World().SyncHash();
    int32_t stalled = 0;
    while (result.Ticks < settings.TickLimit) {
        if (stop && stop()) {
            result.Stopped = true;
            break;
        }
        if (!client.Step()) {
            if (client.Manager().Disposed() || client.Manager().IsOutOfSync()) break;
            if (exhausted && exhausted()) break;
            if (++stalled > MaxStalledSteps)
                throw InvalidOperationError(
                    fmt::format("The headless match stopped at tick {}: the frame gate let no tick through in {} steps "
                                "(waiting for client {}).",
                                result.Ticks, MaxStalledSteps, client.Manager().WaitingForClient()));
            continue;
        }
        stalled = 0;
        ++result.Ticks;
        const int32_t hash = client.World().SyncHash();
        result.TickHashes.push_back(hash);
        result.FinalHash = hash;
        if (!result.OutcomeTick && client.AnyBotDecided()) result.OutcomeTick = result.Ticks;
        if (observer) observer(client.World(), result.Ticks);
        if (client.Manager().IsOutOfSync() || (!toTheRecordingsEnd && client.Ended())) break;
    }
    result.GameOver = client.World().GameOver();
    result.LimitReached = !result.Stopped && result.Ticks >= settings.TickLimit && !client.Ended();
}

} // namespace

HeadlessMatchRunner::HeadlessMatchRunner(HeadlessMatchSettings settings, std::shared_ptr<HeadlessMatchContent> content)
    : settings_(std::move(settings)), content_(std::move(content)) {}

HeadlessMatchRunner::~HeadlessMatchRunner() = default;

HeadlessMatchContent& HeadlessMatchRunner::Content() {
    if (!content_) content_ = std::make_shared<HeadlessMatchContent>(settings_.ContentFolder);
    return *content_;
}

HeadlessMatchResult HeadlessMatchRunner::Run() {
    settings_.Validate();
    switch (settings_.Mode) {
    case HeadlessMatchMode::Replay: return RunReplay();
    case HeadlessMatchMode::Loopback: return RunLoopback();
    case HeadlessMatchMode::Local: break;
    }
    return RunLocal();
}

SessionInfo HeadlessMatchRunner::PlanLocalSession(ContentContext& content, const HeadlessMatchSettings& settings,
                                                  int32_t localIndex) {
    return BuildSession(PlanMatch(content, settings), settings, localIndex);
}

SessionInfo HeadlessMatchRunner::ReadSetup(ContentContext& content, const std::filesystem::path& file,
                                           int32_t& localIndex) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArgumentError(fmt::format("There is no game set-up file {}.", file.string()), "Setup");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SessionInfo session = SessionInfo::Deserialize(text, file.string());
    if (!session.GlobalSettings.MapId)
        throw InvalidDataError(fmt::format("The game set-up {} names no map.", file.string()));
    (void)HeadlessMatchContent::FindMapIn(content, *session.GlobalSettings.MapId);
    // The bots' controller is the local client; without bots, the first
    // seated human.
    std::optional<int32_t> local;
    for (const SessionClient& client : session.Clients)
        if (client.IsBot()) {
            local = client.BotControllerIndex;
            break;
        }
    if (!local)
        for (const SessionClient& client : session.Clients)
            if (!client.IsBot() && client.Slot) {
                local = client.Index;
                break;
            }
    if (!local) throw InvalidDataError(fmt::format("The game set-up {} seats nobody.", file.string()));
    localIndex = *local;
    return session;
}

HeadlessMatchResult HeadlessMatchRunner::RunLocal() {
    HeadlessMatchContent& content = Content();
    int32_t localIndex = LocalEchoConnection::LocalClient;
    // The map the plan opened is the world's: opening it again would only
    // build its rules a second time.
    std::unique_ptr<GridMap> plannedMap;
    const SessionInfo session = [&] {
        if (!settings_.SetupFile.empty()) return ReadSetup(content.Context(), settings_.SetupFile, localIndex);
        MatchPlan plan = PlanMatch(content.Context(), settings_);
        plannedMap = std::move(plan.Map);
        return BuildSession(plan, settings_, localIndex);
    }();

    ReplayClaim claim(settings_);
    HeadlessMatchResult result;
    result.CommandStreamHash = FnvOffset;
    std::optional<ScratchFolder> scratch;
    std::unique_ptr<ReplayRecorder> recorder;
    if (!settings_.ReplayFile.empty()) {
        scratch.emplace();
        recorder = std::make_unique<ReplayRecorder>([] { return std::string(ReplayBaseName); }, scratch->Path());
    }
    ReplayRecorder* recording = recorder.get();
    auto connection =
        std::make_unique<RecordingEchoConnection>(std::move(recorder), session.Serialize(), nullptr, localIndex);
    {
        SteppedClient client(content, settings_, std::move(connection), session, settings_.EffectiveAiSeed(), result,
                             {}, presentation_, std::move(plannedMap));
        client.CheckBotsActive();
        client.Start();
        DriveMatch(client, settings_, result, observer_, {}, stop_);
        // The match record as it ended (players, end frame), which tells a
        // replay browser what the file holds.
        if (recording != nullptr) recording->SetMetadata(ReplayInfoBlock(client.World().RecordingInformation()));
        client.Manager().Dispose();
        if (recording != nullptr && recording->FilePath()) {
            if (settings_.ReplayFile.has_parent_path())
                std::filesystem::create_directories(settings_.ReplayFile.parent_path());
            WriteFileAtomically(settings_.ReplayFile, ReadBytes(*recording->FilePath()));
            claim.Keep();
            result.ReplayFile = settings_.ReplayFile;
        }
    }
    return result;
}

HeadlessMatchResult HeadlessMatchRunner::RunReplay() {
    HeadlessMatchContent& content = Content();
    if (!std::filesystem::is_regular_file(settings_.ReplayFile))
        throw ArgumentError(fmt::format("There is no replay file {}.", settings_.ReplayFile.string()), "Replay");
    auto connection = std::make_unique<ReplayConnection>(settings_.ReplayFile, [](const SessionInfo*) { return 1; });
    if (!connection->RecordedSetup())
        throw InvalidDataError(fmt::format("The replay {} holds no game setup.", settings_.ReplayFile.string()));
    const SessionInfo session = *connection->RecordedSetup();
    if (!session.GlobalSettings.MapId)
        throw InvalidDataError(fmt::format("The replay {} names no map.", settings_.ReplayFile.string()));
    // The recorded map must be one of this content's, and its rules the same.
    (void)content.FindMap(*session.GlobalSettings.MapId);
    CheckRecordedRules(*connection, content, settings_.ReplayFile);
    const ReplayConnection* replay = connection.get();

    HeadlessMatchResult result;
    result.CommandStreamHash = FnvOffset;
    result.ReplayFile = settings_.ReplayFile;
    // No local seed: nothing in the replayed world may depend on it.
    SteppedClient client(content, settings_, std::move(connection), session, std::nullopt, result, {}, presentation_);
    client.Start();
    DriveMatch(
        client, settings_, result, observer_, [replay] { return replay->Chunks().empty(); }, stop_);
    return result;
}

HeadlessMatchResult HeadlessMatchRunner::RunLoopback() {
    if (presentation_) throw InvalidOperationError("A loopback match is not shown.");
    HeadlessMatchContent& content = Content();
    MatchPlan plan = PlanMatch(content.Context(), settings_);
    // Each client opens the map for its world when the host starts the game.
    plan.Map.reset();
    ReplayClaim claim(settings_);
    const ContentManifest* manifest = content.Context().Manifest();
    if (manifest == nullptr) throw InvalidOperationError("The match content has no manifest.");

    // The host: loopback only, a port the system chooses, this content's map.
    ScratchFolder hostFolder;
    HostContent hostContent;
    hostContent.ContentId = manifest->Id();
    hostContent.ContentVersion = manifest->Metadata().Version();
    hostContent.SupportDirectory = hostFolder.Path();
    hostContent.SpeedInterval = SessionGlobalSettings().NetworkFrameInterval;
    hostContent.MapStatusOf = [uid = plan.MapUid](std::string_view id) -> std::optional<int32_t> {
        if (id == uid) return 0;
        return std::nullopt;
    };
    ServerSettingsSection serverSettings;
    serverSettings.Name = std::string(LoopbackHostName);
    serverSettings.Map = plan.MapUid;
    serverSettings.Port = 0;
    Server::Options options;
    options.EventWaitMs = 2;
    options.AcceptWaitMs = 2;
    options.ReplayDirectory = hostFolder.Path();
    const std::optional<IpEndPoint> loopback = IpEndPoint::TryParse("127.0.0.1:0");
    const IpEndPoint endPoints[] = {*loopback};
    auto host =
        std::make_unique<Server>(endPoints, serverSettings, hostContent, Server::NetworkType, std::move(options));
    if (host->ListenEndPoints().empty()) throw IoError("The loopback game host listens nowhere.");
    const int32_t port = host->ListenEndPoints().front().Port();

    std::optional<ScratchFolder> scratch;
    if (!settings_.ReplayFile.empty()) scratch.emplace();
    HeadlessMatchResult results[2];
    std::unique_ptr<SteppedClient> clients[2];
    const std::string contentId = hostContent.ContentId.value_or(std::string());
    const std::string contentVersion = hostContent.ContentVersion.value_or(std::string());
    // What the application core does for a client: answer the host's
    // handshake, and build and start the world when the host starts the game.
    auto intercept = [&](SteppedClient& client, int32_t, const CommandRecord& record) -> bool {
        if (record.Name() == EngineCommandNames::HandshakeRequest) {
            const int32_t number = &client == clients[0].get() ? 0 : 1;
            HandshakeResponse response = HandshakeResponse::ForJoin(
                contentId, contentVersion, StorageKey::Default(), std::nullopt, std::nullopt, std::nullopt,
                SessionClient::ForJoiningPlayer(fmt::format("{} {}", ObserverName, number), 0));
            CommandRecord answer =
                CommandRecord::CreateBasic(std::string(EngineCommandNames::HandshakeResponse), nullptr, false);
            answer.SetImmediate(true);
            answer.SetForm(CommandRecord::ShortForm);
            answer.SetTargetText(response.Serialize());
            client.Manager().IssueCommand(answer);
            return true;
        }
        if (record.Name() == EngineCommandNames::StartGame) {
            if (client.HasWorld()) return true;
            client.BuildWorld();
            if (&client == clients[0].get()) client.CheckBotsActive();
            client.Start();
            // Each client looks through the eyes of another bot, as two
            // players' machines would: what either simulates must not
            // depend on who views it.
            client.ViewAsBot(&client == clients[0].get() ? 0 : 1);
            return true;
        }
        return false;
    };
    const auto connect = [&](int32_t i) {
        auto connection = std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", port));
        if (i == 0 && scratch) connection->AttachRecorder([] { return std::string(ReplayBaseName); }, scratch->Path());
        results[i].CommandStreamHash = FnvOffset;
        clients[i] = std::make_unique<SteppedClient>(content, settings_, std::move(connection), std::nullopt,
                                                     settings_.EffectiveAiSeed(), results[i], intercept);
    };

    // Both clients in the lobby, then the host seats the bots (controlled
    // by the first client), makes both clients observers and starts.
    auto waitFor = [&](const std::function<bool()>& done, std::string_view what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackWaitMs);
        while (!done()) {
            for (auto& c : clients)
                if (c) c->Pump();
            for (auto& c : clients)
                if (auto* network = c ? dynamic_cast<NetworkConnection*>(&c->Manager().Connection()) : nullptr;
                    network != nullptr && network->State() == ConnectionState::NotConnected && network->ErrorText())
                    throw IoError(fmt::format("A loopback client lost the host while {}: {}", what,
                                              network->ErrorText().value_or(std::string())));
            if (std::chrono::steady_clock::now() > deadline)
                throw InvalidOperationError(fmt::format("The loopback match timed out while {}.", what));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // One after the other: the host numbers its clients in the order they
    // join, and the participants follow those numbers, so a race between
    // the two would make one seed play different matches.
    connect(0);
    waitFor([&] { return clients[0]->Manager().LocalClient() != nullptr; }, "joining the host");
    connect(1);
    waitFor([&] { return clients[1]->Manager().LocalClient() != nullptr; }, "joining the host");
    const int32_t controller = clients[0]->Manager().LocalClientIndex().value_or(0);
    SessionInfo seats = BuildSession(plan, settings_, controller);
    host->PostAction([seats](Server& server) {
        SessionInfo& lobby = server.LobbyInfo();
        int32_t next = 0;
        // Both have the map, as their map status would have told the host.
        for (SessionClient& c : lobby.Clients) {
            c.Slot.reset();
            c.State = ClientState::Ready;
            c.IdentityText = seats.GlobalSettings.MapId;
            c.StatusA = SessionClient::IdentityStatusA;
            c.StatusB = SessionClient::IdentityStatusB;
            next = std::max(next, c.Index + 1);
        }
        for (const auto& [key, slot] : seats.Slots)
            if (!lobby.Slots.Contains(key)) lobby.Slots.Add(key, slot);
        for (const SessionClient& seat : seats.Clients) {
            if (!seat.IsBot()) continue;
            SessionClient bot = seat;
            bot.Index = next++;
            lobby.Clients.push_back(std::move(bot));
        }
        lobby.GlobalSettings.MapId = seats.GlobalSettings.MapId;
        lobby.GlobalSettings.RandomSeed = seats.GlobalSettings.RandomSeed;
        lobby.GlobalSettings.SyncReportEnabled = true;
        // The lobby is prepared (the start check's flag).
        lobby.GlobalSettings.StateFlags |= 2;
        server.StartGame();
    });
    waitFor([&] { return clients[0]->HasWorld() && clients[1]->HasWorld(); }, "starting the game");

    // Both clients step in this thread; each ticks as its frame data allows.
    for (auto& c : clients) c->Result().FinalHash = c->World().SyncHash();
    bool ended[2] = {false, false};
    auto lastProgress = std::chrono::steady_clock::now();
    bool stopped = false;
    while (true) {
        if (stop_ && stop_()) {
            stopped = true;
            break;
        }
        bool progressed = false;
        for (int32_t i = 0; i < 2; ++i) {
            SteppedClient& c = *clients[i];
            HeadlessMatchResult& r = results[i];
            const bool caughtUp = i == 1 && ended[0] && r.Ticks >= results[0].Ticks;
            if (ended[i] || r.Ticks >= settings_.TickLimit || caughtUp) {
                c.Pump();
                continue;
            }
            if (!c.Step()) continue;
            progressed = true;
            ++r.Ticks;
            const int32_t hash = c.World().SyncHash();
            r.TickHashes.push_back(hash);
            r.FinalHash = hash;
            if (!r.OutcomeTick && c.AnyBotDecided()) r.OutcomeTick = r.Ticks;
            if (i == 0 && observer_) observer_(c.World(), r.Ticks);
            if (c.Ended()) ended[i] = true;
        }
        const bool outOfSync = clients[0]->Manager().IsOutOfSync() || clients[1]->Manager().IsOutOfSync();
        const bool firstDone = ended[0] || results[0].Ticks >= settings_.TickLimit;
        const bool secondDone =
            ended[1] || results[1].Ticks >= settings_.TickLimit || (firstDone && results[1].Ticks >= results[0].Ticks);
        if (outOfSync || (firstDone && secondDone)) break;
        if (progressed) {
            lastProgress = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() - lastProgress > std::chrono::milliseconds(LoopbackWaitMs))
            throw InvalidOperationError(
                fmt::format("The loopback match stopped at ticks {} and {}: no frame data came in {} ms.",
                            results[0].Ticks, results[1].Ticks, LoopbackWaitMs));
        // Waiting for the host to relay the other client's frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    HeadlessMatchResult result = std::move(results[0]);
    result.GameOver = clients[0]->World().GameOver();
    result.Stopped = stopped;
    result.LimitReached = !stopped && result.Ticks >= settings_.TickLimit && !ended[0];
    if (!result.DesyncFrame && results[1].DesyncFrame) {
        result.DesyncFrame = results[1].DesyncFrame;
        result.DesyncReport = results[1].DesyncReport;
    }
    // The sync check compares once per network frame; the hashes of every
    // tick are compared here as well.
    const std::size_t common = std::min(result.TickHashes.size(), results[1].TickHashes.size());
    for (std::size_t t = 0; t < common && !result.DesyncFrame; ++t) {
        if (result.TickHashes[t] == results[1].TickHashes[t]) continue;
        result.DesyncFrame = static_cast<int32_t>(t) + 1;
        std::filesystem::path folder = ReportFolderOf(settings_);
        std::filesystem::create_directories(folder);
        std::filesystem::path path = folder / fmt::format("desync-tick{}-loopback.log", t + 1);
        WriteFileAtomically(path, fmt::format("The two loopback clients' worlds differ after tick {}: {:08x} and "
                                              "{:08x}.\n",
                                              t + 1, static_cast<uint32_t>(result.TickHashes[t]),
                                              static_cast<uint32_t>(results[1].TickHashes[t])));
        result.DesyncReport = path;
    }
    if (result.Succeeded() && results[1].Ticks != result.Ticks)
        WriteLogLine(MatchRunnerLogChannel, fmt::format("The observing loopback client stopped at tick {} of {}.",
                                                        results[1].Ticks, result.Ticks));
    result.ObserverHashes = std::move(results[1].TickHashes);

    ReplayRecorder* recording = nullptr;
    if (auto* network = dynamic_cast<NetworkConnection*>(&clients[0]->Manager().Connection()))
        recording = network->Recorder();
    if (recording != nullptr) recording->SetMetadata(ReplayInfoBlock(clients[0]->World().RecordingInformation()));
    for (auto& c : clients) c->Manager().Dispose();
    if (recording != nullptr && recording->FilePath()) {
        if (settings_.ReplayFile.has_parent_path())
            std::filesystem::create_directories(settings_.ReplayFile.parent_path());
        WriteFileAtomically(settings_.ReplayFile, ReadBytes(*recording->FilePath()));
        claim.Keep();
        result.ReplayFile = settings_.ReplayFile;
    }
    clients[0].reset();
    clients[1].reset();
    host->SetStopping();
    host.reset();
    return result;
}

} // namespace Veltor::Common
