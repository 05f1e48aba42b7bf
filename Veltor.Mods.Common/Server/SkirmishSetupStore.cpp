// The skirmish setup file and its restore. The restore reads the live lobby
// only to make copies; every check runs on the copies, and only a complete
// plan is assigned to the lobby.

#include "Veltor.Mods.Common/Server/SkirmishSetupStore.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Server/LobbyCommand.h"
#include "Veltor.Mods.Common/Server/LobbyQueries.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"
#include "Veltor.Mods.Common/Server/RestorePlan.h"
#include "Veltor.Mods.Common/Server/SavedClientSetup.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>

namespace Veltor::Common {

namespace {

// Limits how much of a content id or an error text goes into one message.
constexpr std::size_t SetupLoggedTextLength = 400;

TextEntry SetupEntry(std::string_view key, TextNode node) {
    return TextEntry(SharedText(key), std::move(node), SharedText());
}

// Keeps a node without a value apart from one with a text, so the restore can tell "not saved"
// from a saved setting.
std::optional<std::string> SetupValueText(const TextNode& node) {
    if (!node.Value()) return std::nullopt;
    return std::string(node.Value().View());
}

// The file's text; InvalidDataError beyond the size limit.
std::string ReadSetupText(const std::filesystem::path& path) {
    // The error_code form is used so that a failure surfaces as IoError, which IsReadError
    // accepts; the throwing form would raise a different exception type.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw IoError(fmt::format("Cannot read {}: {}", path.string(), error.message()));
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > SkirmishSetupStore::MaxFileBytes)
        throw InvalidDataError(
            fmt::format("{} is longer than {} bytes.", path.string(), SkirmishSetupStore::MaxFileBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(fmt::format("Cannot open {}.", path.string()));
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw IoError(fmt::format("Cannot read {}.", path.string()));
    // The file can shrink between measuring and reading. If 500 bytes were measured and 480 are
    // left, read() stops early without setting bad(), and the text is cut to the 480 bytes that
    // arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

// Accepts only an id that names a file directly inside the folder. The id's characters are tested
// first, then the path built from it, and either test raises ArgumentError.
std::filesystem::path SkirmishSetupStore::SetupFilePath(const std::filesystem::path& folder,
                                                        std::string_view contentId) {
    const auto refuse = [contentId] {
        throw ArgumentError(fmt::format("The content id '{}' cannot name a setup file.",
                                        EscapeForLog(contentId, SetupLoggedTextLength)));
    };
    using namespace std::string_view_literals;
    // The sv suffix is needed for the zero character: as a plain C string the set would end before
    // it and the search would miss it. The backslash is refused on every platform, also where it
    // is an ordinary character in file names.
    if (contentId.empty() || contentId == "." || contentId == ".." ||
        contentId.find_first_of("/\\\0"sv) != std::string_view::npos)
        refuse();
    const std::filesystem::path file = std::filesystem::path(std::string(contentId) + std::string(FileExtension));
    // Joining a folder with a path that has a root can discard the folder. On Windows an id such
    // as "C:x" contains no slash but does have a root name, so it is stopped here.
    if (file.is_absolute() || file.has_root_path()) refuse();
    const std::filesystem::path resolved = (folder / file).lexically_normal();
    // After normalising, the parent must still be the folder and the last part must still be the
    // file name, or the path has been bent somewhere else.
    if (resolved.parent_path() != folder.lexically_normal() || resolved.filename() != file) refuse();
    return resolved;
}

std::filesystem::path SkirmishSetupStore::SetupFilePath(const Server& server) {
    const std::optional<std::string>& id = server.Content().ContentId;
    if (!id) throw ArgumentError("The content has no id to name its setup file by.");
    return SetupFilePath(std::filesystem::path(PlatformPaths::DefaultSupportDirectory()) / FolderName, *id);
}

// Does nothing unless the server is a skirmish. Failures derived from std::exception end in a log
// line, so a setup that cannot be saved does not disturb the caller.
void SkirmishSetupStore::SaveSetup(Server& server) {
    if (server.Type() != SkirmishType) return;
    try {
        std::lock_guard lock(server.LobbyLock());
        const std::filesystem::path path = SetupFilePath(server);
        std::filesystem::create_directories(path.parent_path());
        const SessionInfo& lobby = server.LobbyInfo();
        const std::vector<const SessionClient*> humans = lobby.NonBotClients();
        // The first human is dereferenced below, so an empty list has to stop here. The handler at
        // the end logs it, and a file saved earlier stays as it was.
        if (humans.empty()) throw InvalidOperationError("The lobby has no client whose settings could be saved.");

        std::vector<TextEntry> entries;
        entries.push_back(SetupEntry(MapKey, TextNode(SharedText(lobby.GlobalSettings.MapId.value_or(std::string())))));
        std::vector<TextEntry> options;
        // An option without a value is written as an empty text. On restore that counts only if
        // the option itself allows an empty value.
        for (const auto& [id, state] : lobby.GlobalSettings.Options)
            options.push_back(SetupEntry(id, TextNode(SharedText(state.Value.value_or(std::string())))));
        entries.push_back(SetupEntry(OptionsKey, TextNode(SharedText(OptionsKey), std::move(options))));
        // Only the first human's settings are saved; the restore gives them to the client whose
        // connection asked for it.
        entries.push_back(
            SetupEntry(PlayerKey, TypedObjectSaver::SaveObjectNode(SavedClientSetup(*humans.front()), false)));
        std::vector<TextEntry> bots;
        for (const SessionClient& client : lobby.Clients) {
            if (!client.IsBot()) continue;
            // The entry's value is the bot's slot, which the reader checks
            // against the slot field.
            const TextNode node = TypedObjectSaver::SaveObjectNode(SavedClientSetup(client), false);
            // The key is the bot's type, so two bots of one type give two entries with the same
            // key. That is why the entries are kept as a list and read back by going through the
            // children.
            bots.push_back(SetupEntry(*client.Bot, client.Slot ? node.WithValue(SharedText(*client.Slot))
                                                               : node.WithValue(SharedText())));
        }
        entries.push_back(SetupEntry(BotsKey, TextNode(SharedText(BotsKey), std::move(bots))));
        // The complete text exists before the file is touched, so an error while building it
        // leaves the previous setup in place.
        WriteFileAtomically(path, WriteTextNodesToString(entries));
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("The skirmish setup could not be saved: {}",
                                             EscapeForLog(error.what(), SetupLoggedTextLength)));
    }
}

// Tries the saved setup first. If there is none, or it cannot be used, one bot is put into an open
// slot instead, so the lobby still gets an opponent. The lock is held over both ways.
void SkirmishSetupStore::RestoreForClient(Server& server, ServerConnection& connection) {
    if (server.Type() != SkirmishType) return;
    std::lock_guard lock(server.LobbyLock());
    // Stays empty when the content has no usable id. The file is then skipped, but the bot below
    // is still tried.
    std::optional<std::filesystem::path> path;
    try {
        path = SetupFilePath(server);
    } catch (const ArgumentError& error) {
        WriteLogLine(LogChannel, fmt::format("The skirmish setup cannot be restored: {}",
                                             EscapeForLog(error.what(), SetupLoggedTextLength)));
    }
    if (path && TryRestoreFromFile(server, *path, connection)) return;

    const SessionInfo& lobby = server.LobbyInfo();
    const SessionSlot* slot = lobby.MatchOpenBotSlot();
    const std::shared_ptr<const LobbyMapRules> rules = LobbyRequestHandlers::MapRulesOf(server);
    const std::vector<MapBot> bots = rules ? rules->Bots() : std::vector<MapBot>();
    const auto admin = std::find_if(lobby.Clients.begin(), lobby.Clients.end(),
                                    [](const SessionClient& client) { return client.IsAdmin; });
    // A missing slot, a map without bots or a lobby without an admin ends the fallback quietly;
    // the admin is needed as the bot's controller.
    if (slot == nullptr || bots.empty() || admin == lobby.Clients.end()) return;
    // Sent through the command interpreter as if the client had typed it, so PutBotInSlot's own
    // checks and syncs apply. With slot Multi1, admin index 0 and bot type easy, the arguments
    // read "Multi1 0 easy".
    server.InterpretCommand(connection, fmt::format("{} {} {} {}", LobbyCommand::PutBotInSlotWord, slot->Key,
                                                    admin->Index, bots.front().Type));
}

// Returns true only when a whole plan has been applied. The plan holds pointers to the live
// clients and ApplyRestore takes no lock itself, so the caller must hold LobbyLock for the whole
// call, as RestoreForClient does.
bool SkirmishSetupStore::TryRestoreFromFile(Server& server, const std::filesystem::path& path,
                                            ServerConnection& connection) {
    try {
        std::error_code missing;
        // With the error_code form, a failed lookup counts as a missing file and does not throw.
        if (!std::filesystem::exists(path, missing)) return false;
        const std::string text = ReadSetupText(path);
        // The parser yields a list of top-level entries; the added root node lets the restore look
        // them up by key.
        TextNode root(SharedText(RootText), ParseTextString(text, SharedText(path.string()), true));
        std::optional<RestorePlan> plan;
        if (!TryPrepareRestore(server, root, connection, plan)) return false;
        ApplyRestore(server, *plan);
        return true;
    } catch (const std::exception& error) {
        // Only errors that come from reading a bad file turn into false. Anything else is passed
        // on to the caller.
        if (!IsReadError(error)) throw;
        WriteLogLine(LogChannel, fmt::format("The skirmish setup could not be read: {}",
                                             EscapeForLog(error.what(), SetupLoggedTextLength)));
        return false;
    }
}

// Builds the plan in stages: map, copies of the humans, settings and slots, options, reseating,
// the saved player, validation, bots. The live lobby is only read. A return of false leaves plan
// empty, because it is filled in the last step.
bool SkirmishSetupStore::TryPrepareRestore(Server& server, const TextNode& root, ServerConnection& connection,
                                           std::optional<RestorePlan>& plan) {
    plan.reset();
    std::lock_guard lock(server.LobbyLock());
    const TextEntry* mapEntry = root.EntryWithKey(MapKey);
    if (mapEntry == nullptr) return false;
    const std::optional<std::string> uid = SetupValueText(mapEntry->Node());
    if (!uid || uid->empty()) return false;
    const HostContent& content = server.Content();
    // The status must be exactly 0. A missing hook and a map without a status both give nullopt,
    // which is unequal to 0 and refuses the restore.
    const std::optional<int32_t> status = content.MapStatusOf ? content.MapStatusOf(*uid) : std::nullopt;
    if (status != 0) return false;
    const std::shared_ptr<const LobbyMapRules> rules = content.LobbyRulesOf ? content.LobbyRulesOf(*uid) : nullptr;
    if (!rules) return false;

    SessionInfo& lobby = server.LobbyInfo();
    const SessionClient* requester = server.ClientOf(&connection);
    if (requester == nullptr) return false;
    // lives and copies run in parallel: the human at position i has its copy at position i. The
    // requester's copy, the reseating and the final pairs all depend on that.
    std::vector<SessionClient*> lives;
    for (SessionClient& client : lobby.Clients)
        if (!client.IsBot()) lives.push_back(&client);
    const auto requesterAt = std::find(lives.begin(), lives.end(), requester);
    if (requesterAt == lives.end()) return false;
    // SanitizeColourFor tells a client from the others by its Index, so two humans sharing an
    // index refuse the restore.
    std::set<int32_t> indices;
    for (const SessionClient* live : lives) indices.insert(live->Index);
    if (indices.size() != lives.size()) return false;

    // The pairs' copies, in pair order; the new bots join them later.
    std::vector<SessionClient> copies;
    for (const SessionClient* live : lives) copies.push_back(CloneClient(*live));
    const std::size_t requesterCopy = static_cast<std::size_t>(requesterAt - lives.begin());
    const auto adminCopy =
        std::find_if(copies.begin(), copies.end(), [](const SessionClient& copy) { return copy.IsAdmin; });
    // The admin's machine drives the restored bots; without an admin they would have no
    // controller.
    if (adminCopy == copies.end()) return false;
    const int32_t controller = adminCopy->Index;

    // The round trip through text gives separate settings, so the changes below do not reach the
    // live lobby if the restore is refused later.
    SessionGlobalSettings settings = SessionGlobalSettings::Deserialize(lobby.GlobalSettings.Serialize().Node());
    settings.MapId = *uid;
    settings.StateFlags = server.MapStatuses().GetStatus(*uid);

    OrderedMap<std::string, SessionSlot> slots;
    // Only playable definitions become slots. Their order matters, because the reseating further
    // down hands the new slots out in this order.
    for (const PlayerReference& definition : rules->PlayerDefinitions())
        if (definition.Playable) {
            SessionSlot slot = SlotFromPlayerDefinition(definition);
            std::string key = slot.Key;
            slots.Set(std::move(key), std::move(slot));
        }

    // The map's own options have to be in place first; the saved values are then laid over them.
    LobbyRequestHandlers::ApplyMapOptions(server, settings, rules.get());
    if (const TextEntry* optionsEntry = root.EntryWithKey(OptionsKey)) {
        const std::vector<std::shared_ptr<const LobbyOption>> options = rules->Options();
        for (const TextEntry& child : optionsEntry->Node().Children()) {
            const auto option = std::find_if(options.begin(), options.end(), [&](const auto& candidate) {
                return candidate && candidate->Id() == child.Key().View();
            });
            const std::optional<std::string> value = SetupValueText(child.Node());
            // A saved option that the map does not know, that has FlagA set, or whose value is
            // missing or not allowed is skipped, and the setting stays as ApplyMapOptions left it.
            // One outdated option therefore does not spoil the whole setup.
            if (option == options.end() || (*option)->FlagA() || !value || !(*option)->Values().Contains(*value))
                continue;
            LobbyOptionState* state = settings.Options.Find((*option)->Id());
            // Unlike a skipped value, an option that the rules offer but the settings lack refuses
            // the restore.
            if (state == nullptr) return false;
            state->Value = state->PreferredValue = *value;
        }
    }

    const std::optional<std::string>& oldMap = lobby.GlobalSettings.MapId;
    // An unset map id in the lobby differs from every saved id and so counts as a change.
    const bool mapChanged = oldMap != *uid;
    if (mapChanged) {
        std::vector<std::string> newKeys;
        for (const auto& [key, slot] : slots) newKeys.push_back(key);
        std::size_t cursor = 0;
        // Reseats the humans on the new map in the order of their old slots. With humans in the
        // old slots A and C and new slots P and Q, A's human gets P and C's gets Q; a third human
        // would be left without a slot. Slots held by bots or nobody do not use up a new one. The
        // search goes through lives, since the slots in copies change during the loop.
        for (const auto& [oldKey, oldSlot] : lobby.Slots) {
            const auto holder = std::find_if(lives.begin(), lives.end(),
                                             [&key = oldKey](const SessionClient* live) { return live->Slot == key; });
            if (holder == lives.end()) continue;
            SessionClient& copy = copies[static_cast<std::size_t>(holder - lives.begin())];
            copy.Slot = cursor < newKeys.size() ? std::optional<std::string>(newKeys[cursor]) : std::nullopt;
            ++cursor;
        }
        LobbyRequestHandlers::RefreshMapStatusForAll(copies, oldMap.value_or(std::string()), *uid);
    }

    // Comes after the reseating, so the saved slot replaces the one handed out above. Without a
    // player entry the requester keeps its present settings.
    if (const TextEntry* playerEntry = root.EntryWithKey(PlayerKey))
        SavedClientSetup::LoadInto(playerEntry->Node(), copies[requesterCopy]);

    std::vector<std::string> factions;
    for (const MapFaction& faction : rules->Factions())
        if (faction.Selectable) factions.push_back(faction.Key);
    // Both sets are shared by humans and bots. If the saved player's slot is already held by
    // another human, the second of them fails validation and the restore is refused.
    std::set<std::string> takenSlots;
    std::set<int32_t> takenSpawns;
    // A generator of its own, seeded from the copied settings, so picking colours here does not
    // advance the server's random numbers.
    MtRandom random(settings.RandomSeed);
    for (SessionClient& copy : copies)
        if (!ValidateRestoredClient(server, *rules, slots, factions, copies, takenSlots, takenSpawns, random, copy,
                                    false))
            return false;
    // Taken before bots are appended to copies; it marks where the humans end when the pairs are
    // built.
    const std::size_t humanCount = copies.size();

    std::vector<SessionClient> newBots;
    const std::vector<MapBot> botTypes = rules->Bots();
    if (const TextEntry* botsEntry = root.EntryWithKey(BotsKey)) {
        for (const TextEntry& child : botsEntry->Node().Children()) {
            const auto definition = std::find_if(botTypes.begin(), botTypes.end(),
                                                 [&](const MapBot& bot) { return bot.Type == child.Key().View(); });
            // A bot type the map does not offer refuses the whole setup, unlike an unknown option.
            if (definition == botTypes.end()) return false;
            SessionClient bot;
            // The placeholders run -1, -2, -3 and so on. They keep the new bots apart from one
            // another in the colour check until real ids are drawn.
            bot.Index = -1 - static_cast<int32_t>(newBots.size());
            bot.Name = definition->Name;
            bot.Bot = definition->Type;
            bot.Slot = SetupValueText(child.Node());
            bot.State = static_cast<ClientState>(0);
            bot.StatusB = -1;
            bot.BotControllerIndex = controller;
            // LoadInto overwrites bot.Slot with the saved field, so the slot from the entry's
            // value is put aside first. The two must agree, or the file is refused.
            const std::optional<std::string> entrySlot = bot.Slot;
            SavedClientSetup::LoadInto(child.Node(), bot);
            if (bot.Slot != entrySlot) return false;
            if (!ValidateRestoredClient(server, *rules, slots, factions, copies, takenSlots, takenSpawns, random, bot,
                                        true))
                return false;
            // Added only after validation, so the next bot's colour check sees this bot's settled
            // colour. The append may move the vector, so iterators into copies, such as adminCopy,
            // must not be used from here on.
            copies.push_back(bot);
            newBots.push_back(std::move(bot));
        }
    }

    RestorePlan prepared;
    prepared.MapId = *uid;
    prepared.Rules = rules;
    prepared.GlobalSettings = std::move(settings);
    prepared.Slots = std::move(slots);
    // Spawn point numbers mean something only on their own map, so the disabled ones survive only
    // when the map stays the same.
    if (!mapChanged) prepared.DisabledSpawnPoints = lobby.IntegerSet;
    for (std::size_t i = 0; i < humanCount; ++i) prepared.ClientPairs.push_back({lives[i], std::move(copies[i])});
    prepared.NewBots = std::move(newBots);
    plan = std::move(prepared);
    return true;
}

// Writes the plan to the lobby; the caller must still hold the lock under which the plan was made.
// Bot ids are drawn here and not during preparation, so a refused setup uses up none.
void SkirmishSetupStore::ApplyRestore(Server& server, RestorePlan& plan) {
    for (SessionClient& bot : plan.NewBots) bot.Index = server.TakeConnectionId();
    // Must come before the bots are erased. The Live pointers lead into lobby.Clients, and erasing
    // a bot at position 0 moves the human from position 1 to 0, so its pointer would no longer
    // lead to it.
    for (const ClientPair& pair : plan.ClientPairs) CopyClientSettings(pair.Copy, *pair.Live);
    SessionInfo& lobby = server.LobbyInfo();
    lobby.GlobalSettings = plan.GlobalSettings;
    lobby.Slots = plan.Slots;
    lobby.IntegerSet = plan.DisabledSpawnPoints;
    // The humans stay the same records, in their order; the old bots go.
    std::erase_if(lobby.Clients, [](const SessionClient& client) { return client.IsBot(); });
    // The insert may move the whole list, so pointers to clients taken before the restore are not
    // to be used afterwards.
    lobby.Clients.insert(lobby.Clients.end(), plan.NewBots.begin(), plan.NewBots.end());
}

// Repairs what can be repaired and refuses the rest. The faction falls back to a permitted one and
// the colour is adjusted, while a bad slot, spawn point or handicap returns false and with it ends
// the restore.
bool SkirmishSetupStore::ValidateRestoredClient(Server& server, const LobbyMapRules& rules,
                                                const OrderedMap<std::string, SessionSlot>& slots,
                                                std::span<const std::string> factions,
                                                std::span<const SessionClient> copies,
                                                std::set<std::string>& takenSlots, std::set<int32_t>& takenSpawns,
                                                MtRandom& random, SessionClient& client, bool isNewBot) {
    // A human may be without a slot, for instance after moving to a map with fewer of them; a new
    // bot may not.
    if (!client.Slot) return !isNewBot;
    const SessionSlot* slot = slots.Find(*client.Slot);
    if (slot == nullptr || rules.PlayerDefinitionNamed(*client.Slot) == nullptr) return false;
    if (isNewBot && !slot->AllowsBots) return false;
    // insert reports false in second when the slot is already taken, so checking and reserving are
    // one step. The spawn points below work the same way.
    if (!takenSlots.insert(*client.Slot).second) return false;
    client.ChoiceText = LobbyRequestHandlers::FactionOrDefault(client.ChoiceText.value_or(std::string()), factions);
    // Runs before the checks that follow, so they see the values that will really apply in this
    // slot.
    LobbyRequestHandlers::ApplyPlayerDefinition(server, *client.Slot, client);
    if (!slot->LockColour) {
        const ArgbColor colour = SanitizeColourFor(
            rules, copies, ArgbColor(static_cast<uint32_t>(client.AssignedValue)), client.Index, random);
        client.AssignedValue = client.PreferredValue = static_cast<int32_t>(colour.ToArgb());
    }
    const int32_t spawn = client.SlotValueA;
    // On a map with 4 spawn points 0 to 4 pass and 5 is refused. 0 means none and may be shared by
    // several clients.
    if (spawn < 0 || spawn > rules.SpawnPointCount()) return false;
    if (spawn != 0 && !takenSpawns.insert(spawn).second) return false;
    if (slot->LockHandicap) return true;
    // As an unsigned number a negative handicap becomes huge: -5 turns into 4294967291 and fails
    // the upper limit. What passes is 0, 5, 10 and so on up to 95.
    const uint32_t handicap = static_cast<uint32_t>(client.SlotValueC);
    return handicap <= 95 && handicap % 5 == 0;
}

// Leaves the client's own entry out of the used colours; otherwise its present colour would always
// clash with itself. The clients are the prepared copies, not the live lobby. The empty callback
// drops any text about a changed colour, so nobody is told of it.
ArgbColor SkirmishSetupStore::SanitizeColourFor(const LobbyMapRules& rules, std::span<const SessionClient> clients,
                                                ArgbColor colour, int32_t clientIndex, MtRandom& random) {
    std::vector<ArgbColor> used;
    for (const SessionClient& other : clients)
        if (other.Index != clientIndex) used.push_back(ArgbColor(static_cast<uint32_t>(other.AssignedValue)));
    for (const PlayerReference& definition : rules.PlayerDefinitions())
        if (definition.Colour) used.push_back(*definition.Colour);
    return rules.ValidColour(colour, random, rules.ForbiddenColours(), used, [](std::string_view) {});
}

// Copies by writing the client to a text entry and reading it back. The address is set separately,
// so the copy has it whether or not the entry carries it.
SessionClient SkirmishSetupStore::CloneClient(const SessionClient& client) {
    SessionClient copy = SessionClient::Deserialize(client.ToTextEntry().Node());
    copy.Address = client.Address;
    return copy;
}

// Playable is forced on in a private copy, so the rules' definition stays unchanged. The result is
// dereferenced directly, which relies on a playable definition giving a record.
SessionSlot SkirmishSetupStore::SlotFromPlayerDefinition(const PlayerReference& definition) {
    PlayerReference playable = definition;
    playable.Playable = true;
    return *LobbyQueries::CaptureFlagsRecord(playable);
}

// Copies just the settings a restore may change. Index, name and admin right are not in the list,
// so the live client keeps its own. A further setting changed on the copies has to be added here
// too, or it is lost when the plan is applied.
void SkirmishSetupStore::CopyClientSettings(const SessionClient& source, SessionClient& target) {
    target.PreferredValue = source.PreferredValue;
    target.AssignedValue = source.AssignedValue;
    target.ChoiceText = source.ChoiceText;
    target.SlotValueA = source.SlotValueA;
    target.State = source.State;
    target.IdentityText = source.IdentityText;
    target.StatusA = source.StatusA;
    target.StatusB = source.StatusB;
    target.SlotValueB = source.SlotValueB;
    target.SlotValueC = source.SlotValueC;
    target.Slot = source.Slot;
}

// Derived types count as well, since dynamic_cast matches them. An error outside this list is
// rethrown by TryRestoreFromFile.
bool SkirmishSetupStore::IsReadError(const std::exception& error) noexcept {
    return dynamic_cast<const IoError*>(&error) != nullptr || dynamic_cast<const ContentError*>(&error) != nullptr ||
           dynamic_cast<const FormatError*>(&error) != nullptr ||
           dynamic_cast<const InvalidDataError*>(&error) != nullptr ||
           dynamic_cast<const OverflowError*>(&error) != nullptr;
}

// Lists the two hook interfaces, for joined clients and started games, in the type's description,
// which is built once on the first call.
const TypeInfo& SkirmishSetupStore::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SkirmishSetupStore>("SkirmishSetupStore")
                                      .Interface<ClientJoinedHook>()
                                      .Interface<GameStartedHook>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
