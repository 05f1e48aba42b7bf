#pragma once

// One participant of a match: a human player, a bot, or a non-playing party
// that the map defines. The world owns its participants. A participant
// decides its relation to every other from 64-bit masks: its own bits, the
// bits it treats as allies and the bits it treats as enemies (each side uses
// its own masks, so relations need not be symmetric). Each participant has
// an entity of its own that carries its per-participant components (its
// visibility layer among them).

#include "Veltor.Game/Graphics/Sound/SoundAudience.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Participants/FactionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantRelation.h"
#include "Veltor.Game/Simulation/ScriptWrapper.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class Localization;
class MtRandom;
class ParticipantFlagSource;
class ParticipantLeftListener;
class PlayerReference;
class SessionClient;
class SimEntity;
class SimulationWorld;

// A kind of bot the rules offer: its type and the key of its display name.
struct BotDefinition {
    std::string Type;
    std::string NameKey;
};

// The values a participant starts from, resolved from the lobby client or
// the map's player definition.
struct ParticipantSetup {
    std::string InternalName; // the map's player name
    std::string DisplayName;
    std::string FactionName;            // the faction chosen for the participant
    std::string DisplayFactionName;     // the faction shown for it
    std::optional<std::string> BotType; // none for a human participant
    ArgbColor Colour{0xFFFFFFFFu};
    int32_t ClientIndex = 0;
    int32_t Team = 0;
    int32_t SpawnPoint = 0;
    // The start-position assignment's two values (0 without a client).
    int32_t StartValueA = 0;
    int32_t StartValueB = 0;
    bool IsNeutralParty = false; // answers neutral, not ally, toward non-playing participants
    bool Playable = true;
    bool Spectating = false;
    bool MapOptionFlag = false; // keeps finished participants playing
    bool NonCombatant = false;  // takes no part in the fighting (a map's own party)
    uint64_t OwnMask = 0;
    // The bot kinds the participant's name is looked up among.
    std::vector<BotDefinition> BotDefinitions;

    // The values of a participant that no lobby client takes: the map's
    // player definition gives them, clientIndex is that of the first ready
    // client of the match (0 when none is). A reference without a colour
    // gives white, one without a name an empty internal name.
    static ParticipantSetup FromPlayerReference(const PlayerReference& reference, int32_t clientIndex = 0);
};

// The named colours that participants are shown in when the relationship
// colours of the game settings are on.
struct RelationshipColours {
    bool Enabled = false;
    ArgbColor Self{0xFF00FF00u};
    ArgbColor Ally{0xFFFFFF00u};
    ArgbColor Neutral{0xFFC0C0C0u};
    ArgbColor Enemy{0xFFFF0000u};
};

class ParticipantObject : public SoundAudience {
public:
    // The localisation key of a bot's name; arguments "name" (the bot
    // kind's localised name) and "number".
    static constexpr std::string_view BotNameMessageKey = "bot-player-name";
    // The participant entity's descriptor, in a match and in the map editor
    // (the built-in descriptors' names in lower case).
    static constexpr std::string_view EntityDescriptorName = "player";
    static constexpr std::string_view EditorEntityDescriptorName = "editorplayer";

    // Spectators hold no bits in the masks. The reference, when given, is
    // the map's definition the participant was made from.
    ParticipantObject(SimulationWorld& world, ParticipantSetup setup,
                      std::shared_ptr<const Veltor::PlayerReference> reference = nullptr);
    // A participant of a match, from the map's player definition and the
    // lobby client that takes it (null for none), then its entity. A client
    // gives the index, colour, name, bot, team, faction choice and start
    // values, and the world entity's StartPositionSource (when it has one)
    // the spawn point; without a client the definition gives them and the
    // participant is filed under the session's first ready client. The
    // faction is resolved among the world descriptor's factions with the
    // random generator. The own mask is set before the entity is built
    // (none for a spectator). ArgumentNullError for a null reference.
    ParticipantObject(SimulationWorld& world, const SessionClient* client,
                      std::shared_ptr<const Veltor::PlayerReference> reference, MtRandom& random, uint64_t ownMask = 0);
    ~ParticipantObject();
    ParticipantObject(const ParticipantObject&) = delete;
    ParticipantObject& operator=(const ParticipantObject&) = delete;

    SimulationWorld& World() const noexcept { return *world_; }
    // This participant is its world's local participant.
    bool IsLocalAudience() const override;
    const std::shared_ptr<const Veltor::PlayerReference>& PlayerReference() const noexcept { return reference_; }
    const std::string& InternalName() const noexcept { return setup_.InternalName; }
    const std::string& DisplayName() const noexcept { return setup_.DisplayName; }
    const std::string& FactionName() const noexcept { return setup_.FactionName; }
    const std::string& DisplayFactionName() const noexcept { return setup_.DisplayFactionName; }
    const std::optional<std::string>& BotType() const noexcept { return setup_.BotType; }
    bool IsBot() const noexcept { return setup_.BotType.has_value(); }
    int32_t ClientIndex() const noexcept { return setup_.ClientIndex; }
    int32_t Team() const noexcept { return setup_.Team; }
    int32_t SpawnPoint() const noexcept { return setup_.SpawnPoint; }
    int32_t StartValueA() const noexcept { return setup_.StartValueA; }
    int32_t StartValueB() const noexcept { return setup_.StartValueB; }
    bool IsNeutralParty() const noexcept { return setup_.IsNeutralParty; }
    bool Playable() const noexcept { return setup_.Playable; }
    bool Spectating() const noexcept { return setup_.Spectating; }
    // The match's observer: watches and takes no part.
    bool IsObserver() const noexcept { return setup_.Spectating; }
    bool MapOptionFlag() const noexcept { return setup_.MapOptionFlag; }

    ArgbColor Colour() const noexcept { return setup_.Colour; }
    // The colour shown now; starts as Colour.
    ArgbColor CurrentColour() const noexcept { return currentColour_; }
    void SetCurrentColour(ArgbColor colour) noexcept { currentColour_ = colour; }

    uint64_t OwnMask() const noexcept { return setup_.OwnMask; }
    uint64_t AlliedMask() const noexcept { return alliedMask_; }
    void SetAlliedMask(uint64_t mask) noexcept { alliedMask_ = mask; }
    uint64_t HostileMask() const noexcept { return hostileMask_; }
    void SetHostileMask(uint64_t mask) noexcept { hostileMask_ = mask; }

    // 0 while the participant still plays; set by the match end logic.
    int32_t Outcome() const noexcept { return outcome_; }
    void SetOutcome(int32_t outcome) noexcept { outcome_ = outcome; }
    bool IsNonCombatant() const noexcept { return setup_.NonCombatant; }
    // The participant takes part in objectives; false until its objective
    // list says so.
    bool HasEntries() const noexcept { return hasEntries_; }
    void SetHasEntries(bool value) noexcept { hasEntries_ = value; }

    // The participant's own entity; null until BuildParticipantEntity.
    SimEntity* ParticipantEntity() const noexcept { return entity_.get(); }
    // Builds the participant's entity from the world's descriptor for it
    // (the map editor's in a map-editing world), owned by this participant,
    // and adds it to the world. InvalidOperationError when it is built
    // already; the world's errors when the descriptor is missing.
    SimEntity& BuildParticipantEntity();
    // The same from components that are already made (tools and tests).
    SimEntity& BuildParticipantEntity(std::vector<std::unique_ptr<Object>> components);

    // Tells the participant entity's ParticipantLeftListener components that
    // the participant has left (nothing before the entity is built).
    void NotifyComponents(ParticipantObject& participant);

    // Any ParticipantFlagSource of the participant entity is flagged, or the
    // participant has finished while the map does not keep it playing.
    bool AnyComponentFlagged() const;

    // What the participant adds to the synchronisation hash, as a member or
    // as a flagged participant: its entity's ID * 0x5670000 (wrapping); 0
    // before the entity is built.
    int32_t Hash() const noexcept;

    // Spectating or finished, unless the map keeps finished participants playing.
    bool IsNonPlaying() const noexcept;
    // Self and (by default) null or non-playing others are allies; then the
    // allied mask, then the hostile mask; otherwise neutral.
    ParticipantRelation StanceToward(const ParticipantObject* other) const noexcept;
    bool IsAlliedWith(const ParticipantObject* other) const noexcept {
        return StanceToward(other) == ParticipantRelation::Ally;
    }

    // The bot kinds the rules offer, among which a bot participant's name
    // is looked up; the name is worked out again from them.
    void SetBotDefinitions(std::vector<BotDefinition> definitions);
    // A human's display name; a bot's localised bot name with its number
    // among the world's bots of its type. Kept from the first call.
    const std::string& PlayerName() const;
    // Scripts: as SimEntity's, the wrapper built on first use.
    void EnsureScriptWrapper(ScriptWrapperFactory factory) { scriptWrapper_.Ensure(std::move(factory)); }
    ScriptWrapper* GetScriptWrapper() { return scriptWrapper_.Force(); }
    const std::string& PlayerName(const Localization& localization) const;
    // 1-based position among the world's participants with this bot type;
    // 0 for a human participant.
    int32_t BotNumber() const;
    // "<player name> (<client index>)".
    std::string ToString() const;

    // The colour this participant is shown in to the viewer.
    ArgbColor ColourSeenBy(const ParticipantObject* viewer, const RelationshipColours& colours) const;
    // Sets every participant's current colour as the viewer sees it and
    // hands it to the palette update (internal name, colour, !flag).
    using PaletteUpdate = std::function<void(const std::string& internalName, ArgbColor colour, bool flag)>;
    static void UpdateColours(std::span<ParticipantObject* const> participants, const ParticipantObject* viewer,
                              const RelationshipColours& colours, const PaletteUpdate& paletteUpdate, bool flag);

    // The faction a participant plays for the requested name: the first
    // candidate of that internal name (only the selectable factions are
    // candidates when selectableOnly is set), else one drawn at random;
    // then, while the selection stands for random choices, one of those
    // drawn (at most 11 times, so that choices naming each other end).
    // ContentError when there are no candidates or a drawn name is none of
    // theirs.
    static const FactionInfo& ResolveFaction(std::span<const FactionInfo> factions, std::string_view requested,
                                             MtRandom& random, bool selectableOnly);
    // The faction shown for the requested name: that faction, else the
    // first; null when there are none.
    static const FactionInfo* DisplayFactionOf(std::span<const FactionInfo> factions, std::string_view requested);

private:
    void TakeClient(const SessionClient& client, std::span<const FactionInfo> factions, MtRandom& random);
    void TakePlayerReference(std::span<const FactionInfo> factions, MtRandom& random);
    std::string ParticipantDescriptorName() const;
    SimEntity& KeepEntity(std::shared_ptr<SimEntity> entity);

    SimulationWorld* world_;
    ParticipantSetup setup_;
    std::shared_ptr<const Veltor::PlayerReference> reference_;
    std::shared_ptr<SimEntity> entity_;
    // Fetched once, when the entity is built.
    std::vector<ParticipantFlagSource*> flagSources_;
    std::vector<ParticipantLeftListener*> leftListeners_;
    mutable std::optional<std::string> cachedName_;
    LazyScriptWrapper scriptWrapper_;
    ArgbColor currentColour_;
    uint64_t alliedMask_ = 0;
    uint64_t hostileMask_ = 0;
    int32_t outcome_ = 0;
    bool hasEntries_ = false;
};

} // namespace Veltor
