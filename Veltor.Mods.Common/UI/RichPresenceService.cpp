/*
 * Turns the program's state into a Presence and hands it to the chat client. The static setters go
 * through GetShared, which finds the service among the manifest's custom sections and keeps it,
 * and they drop the call when there is none. UpdateState rebuilds the whole presence, while
 * UpdatePlayers and UpdateDetails change parts of the one kept and send it again. Configure has to
 * run before the manifest makes its sections, because each service copies the options when it is
 * built. Without a client, updates and joins do nothing.
 */
#include "Veltor.Mods.Common/UI/RichPresenceService.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <chrono>
#include <random>

namespace Veltor::Common {

namespace {

constexpr std::string_view PresenceLogChannel = "presence";

std::shared_ptr<RichPresenceService>& Shared() {
    static std::shared_ptr<RichPresenceService> shared;
    return shared;
}

// What Configure stores: the options copied into each section made by FromNode, and the way
// GetShared reaches the manifest.
struct Configuration {
    RichPresenceOptions Options;
    std::function<const ContentManifest*()> GlobalData;
};

Configuration& Configured() {
    static Configuration configuration;
    return configuration;
}

// Formats random words as a version 4 UUID. The literal 4 is the version digit, and the fourth
// group is masked to 14 bits with the top bit set, so it runs from 8000 to bfff: a word of
// ffffffff gives 3fff, then bfff.
std::string RandomPartyId() {
    std::random_device device;
    std::uniform_int_distribution<uint32_t> word;
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:08x}{:04x}", word(device), word(device) & 0xFFFFu,
                       word(device) & 0xFFFu, (word(device) & 0x3FFFu) | 0x8000u, word(device), word(device) & 0xFFFFu);
}

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

RichPresenceService::RichPresenceService(const TextNode* node, RichPresenceOptions options)
    : options_(std::move(options)) {
    // The fields are loaded first because the client below is created with ApplicationId.
    if (node != nullptr) TypedObjectLoader::LoadFieldsFromTextNode(*this, *node);
    // The fallbacks are filled in before the early return, so both functions can be called whether
    // or not a client exists.
    if (!options_.NewPartyId) options_.NewPartyId = RandomPartyId;
    if (!options_.Now) options_.Now = SystemNow;
    if (!options_.Enabled || !options_.CreateClient) return;
    client_ = options_.CreateClient(ApplicationId);
    if (client_ != nullptr) client_->SetPresence(Presence{});
}

RichPresenceService::~RichPresenceService() {
    // Dispose resets the pointer, so a client that was already disposed is not told a second time.
    if (client_ != nullptr) client_->Dispose();
}

const char* RichPresenceService::StateText(PresenceState state) {
    switch (state) {
    case PresenceState::MainMenu: return "In the main menu";
    case PresenceState::BrowsingServers: return "Browsing servers";
    case PresenceState::InSkirmishSetup: return "Setting up a skirmish";
    case PresenceState::InLobby: return "In a lobby";
    case PresenceState::InMatch: return "Playing a match";
    case PresenceState::InSkirmish: return "Playing a skirmish";
    case PresenceState::WatchingReplay: return "Watching a replay";
    case PresenceState::InMissionEditor: return "Editing a map";
    case PresenceState::InMission: return "Playing a mission";
    }
    // Reached for a value that is no enumerator, such as the 0 a service holds before its first
    // state.
    return "";
}

void RichPresenceService::UpdateState(PresenceState state, const std::string& details, const std::string& secret,
                                      std::optional<int32_t> partySize, std::optional<int32_t> partyMax) {
    int32_t value = static_cast<int32_t>(state);
    // A repeated state is dropped even if its details or party differ; such changes go through
    // UpdateDetails and UpdatePlayers.
    if (value == currentState_ || client_ == nullptr) return;
    if (value < 1 || value > 8)
        throw ArgumentOutOfRangeError("state", fmt::format("The value {} is not a valid PresenceState.", value));
    // Starts from an empty presence, so button, party, secret and start time of the previous state
    // don't carry over.
    Presence p;
    p.Details = details;
    p.State = StateText(state);
    p.LargeImageKey = LargeImageKey;
    p.LargeImageText = Tooltip;
    // The parts depend on the state's number. BrowsingServers (2) gets the button alone; InLobby
    // (4) gets a new party, the join secret and a start time; InMatch (5) gets a start time but
    // neither button nor party.
    if (value <= 3) p.Button = PresenceButton{ButtonLabel, options_.LinkText};
    if (value == 4) {
        p.Party = PresenceParty{options_.NewPartyId(), partySize, partyMax};
        p.JoinSecret = secret;
    }
    if (value >= 4) p.StartTimestamp = options_.Now();
    presence_ = std::move(p);
    Send();
    // Set last: if the client throws while sending, the state still counts as not shown and the
    // same call can be tried again.
    currentState_ = value;
}

void RichPresenceService::UpdatePlayers(int32_t players, int32_t slots) {
    if (client_ == nullptr) return;
    // An existing party keeps its identifier, so a change in the player count doesn't look like
    // another party. A new one is made only if the current presence has none.
    if (!presence_.Party) presence_.Party = PresenceParty{options_.NewPartyId(), std::nullopt, std::nullopt};
    presence_.Party->Size = players;
    presence_.Party->Max = slots;
    Send();
}

void RichPresenceService::UpdateDetails(const std::string& details) {
    if (client_ == nullptr) return;
    presence_.Details = details;
    Send();
}

void RichPresenceService::OnJoin(const std::string& secret) {
    // The state is 0 until the first UpdateState, so a join that arrives before the main menu was
    // reported is ignored too.
    if (client_ == nullptr || currentState_ != static_cast<int32_t>(PresenceState::MainMenu)) return;
    std::string error;
    std::optional<JoinSecret> parsed = JoinSecret::Parse(secret, &error);
    if (!parsed) {
        WriteLogLine(PresenceLogChannel, fmt::format("Ignored a join request: {}.", error));
        return;
    }
    if (!options_.RunAfterLogicStep || !options_.JoinGame) return;
    // The action captures copies of the join function and the target and not this object, so it
    // can still run after the service is gone.
    options_.RunAfterLogicStep([join = options_.JoinGame, target = *parsed] { join(target); });
}

void RichPresenceService::Send() {
    if (client_ != nullptr) client_->SetPresence(presence_);
}

void RichPresenceService::Dispose() {
    if (client_ != nullptr) {
        client_->Dispose();
        client_.reset();
    }
    // The shared reference goes last: it may be what keeps this object.
    if (Shared().get() == this) std::shared_ptr<RichPresenceService> self = std::move(Shared());
}

void RichPresenceService::Configure(RichPresenceOptions options, std::function<const ContentManifest*()> globalData) {
    Configured() = Configuration{std::move(options), std::move(globalData)};
}

std::unique_ptr<RichPresenceService> RichPresenceService::FromNode(const TextNode& node) {
    return std::make_unique<RichPresenceService>(&node, Configured().Options);
}

// A service already kept is returned without looking at the options. A failed search isn't
// remembered, so the next call searches again, for instance once a manifest is loaded.
RichPresenceService* RichPresenceService::GetShared() {
    if (Shared() != nullptr) return Shared().get();
    const Configuration& configured = Configured();
    if (!configured.Options.Enabled || !configured.GlobalData) return nullptr;
    const ContentManifest* manifest = configured.GlobalData();
    if (manifest == nullptr) return nullptr;
    for (const std::shared_ptr<Object>& item : manifest->CustomSections().Items()) {
        if (auto* section = TypeCast<RichPresenceService>(item.get())) {
            // Shares ownership with the manifest's item while pointing at the cast section, so the
            // service stays alive as long as this reference does.
            Shared() = std::shared_ptr<RichPresenceService>(item, section);
            return section;
        }
    }
    return nullptr;
}

// Replaces the kept service; a null one empties the slot, and the next GetShared searches the
// manifest again.
void RichPresenceService::InstallShared(std::shared_ptr<RichPresenceService> service) { Shared() = std::move(service); }

void RichPresenceService::SetState(PresenceState state, const std::string& details, const std::string& secret,
                                   std::optional<int32_t> partySize, std::optional<int32_t> partyMax) {
    if (RichPresenceService* s = GetShared()) s->UpdateState(state, details, secret, partySize, partyMax);
}

void RichPresenceService::SetPlayers(int32_t players, int32_t slots) {
    if (RichPresenceService* s = GetShared()) s->UpdatePlayers(players, slots);
}

void RichPresenceService::SetDetails(const std::string& details) {
    if (RichPresenceService* s = GetShared()) s->UpdateDetails(details);
}

const TypeInfo& RichPresenceService::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RichPresenceService>("RichPresenceService")
                                      .Base<ContentSection>()
                                      .Field("ApplicationId", &RichPresenceService::ApplicationId)
                                      .Field("Tooltip", &RichPresenceService::Tooltip)
                                      .NodeConstructor(&RichPresenceService::FromNode);
    return info;
}

} // namespace Veltor::Common
