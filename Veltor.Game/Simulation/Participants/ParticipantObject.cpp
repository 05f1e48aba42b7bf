/*
 * Turns a lobby client or a map player definition into a match participant, then answers for its
 * relations, shown name and shown colour. Construction runs in a fixed order: the faction list is
 * read, the setup values are filled from one of the two sources, the own mask is set, and the
 * entity is built last. Every faction draw takes from the caller's random generator, as does the
 * spawn point choice, so the order of those calls affects the result. Relations are computed on
 * demand from the masks and the outcome, while the player name is cached and component pointers
 * are collected once from the entity.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantFlagSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Participants/StartPositionSource.h"
#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor {

// Start values, own mask, map option flag and bot definitions keep their defaults here. The
// faction name is copied as requested, not yet resolved.
ParticipantSetup ParticipantSetup::FromPlayerReference(const Veltor::PlayerReference& reference, int32_t clientIndex) {
    ParticipantSetup s;
    s.InternalName = reference.Name.value_or("");
    s.DisplayName = s.InternalName;
    s.FactionName = reference.Faction.value_or("");
    s.DisplayFactionName = s.FactionName;
    s.BotType = reference.Bot;
    if (reference.Colour) s.Colour = *reference.Colour;
    s.ClientIndex = clientIndex;
    s.Team = reference.Team;
    s.SpawnPoint = reference.Spawn;
    s.IsNeutralParty = reference.IsNeutralParty;
    s.Playable = reference.Playable;
    s.Spectating = reference.Spectating;
    s.NonCombatant = reference.NonCombatant;
    return s;
}

// Takes the setup as given: no faction is resolved and no entity is built, so the entity stays
// null until BuildParticipantEntity is called.
ParticipantObject::ParticipantObject(SimulationWorld& world, ParticipantSetup setup,
                                     std::shared_ptr<const Veltor::PlayerReference> reference)
    : world_(&world), setup_(std::move(setup)), reference_(std::move(reference)), currentColour_(setup_.Colour) {
    if (setup_.Spectating) setup_.OwnMask = 0; // spectators hold no bits
}

namespace {

// The factions of the rules' world descriptor, in configuration order.
std::vector<FactionInfo> WorldFactions(const SimulationWorld& world) {
    std::vector<FactionInfo> factions;
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    if (descriptors == nullptr) return factions;
    for (const FactionSource* source : descriptors->GetBuiltIn(DescriptorName::World).ConfigsOfType<FactionSource>())
        factions.push_back(source->Faction());
    return factions;
}

// Looks up the request itself, not the drawn result. If "random" names "a" and "b", a participant
// that drew "b" is still shown as "random". The result is a copy, empty when there are no
// factions.
std::string ShownFactionName(std::span<const FactionInfo> factions, std::string_view requested) {
    const FactionInfo* shown = ParticipantObject::DisplayFactionOf(factions, requested);
    return shown == nullptr ? std::string() : shown->InternalName;
}

} // namespace

ParticipantObject::ParticipantObject(SimulationWorld& world, const SessionClient* client,
                                     std::shared_ptr<const Veltor::PlayerReference> reference, MtRandom& random,
                                     uint64_t ownMask)
    : world_(&world), reference_(std::move(reference)) {
    // The parameter has been moved from by now, so the check has to read the member.
    if (reference_ == nullptr) throw ArgumentNullError("reference");
    const std::vector<FactionInfo> factions = WorldFactions(world);
    if (client != nullptr)
        TakeClient(*client, factions, random);
    else
        TakePlayerReference(factions, random);
    // Colour and mask wait until the setup is filled, because TakePlayerReference replaces the
    // whole setup and would wipe a mask set earlier. The entity comes last so that its components
    // meet a participant with its final values.
    currentColour_ = setup_.Colour;
    setup_.OwnMask = setup_.Spectating ? 0 : ownMask;
    BuildParticipantEntity();
}

void ParticipantObject::TakeClient(const SessionClient& client, std::span<const FactionInfo> factions,
                                   MtRandom& random) {
    setup_.InternalName = reference_->Name.value_or("");
    setup_.ClientIndex = client.Index;
    setup_.Colour = ArgbColor(static_cast<uint32_t>(client.AssignedValue));
    setup_.DisplayName = client.Name.value_or("");
    setup_.BotType = client.Bot;
    // A seat whose faction the map fixes may hold one the lobby does not offer.
    const std::string choice = client.ChoiceText.value_or("");
    // The faction is drawn before the spawn point from the same generator. Swapping the two would
    // change both results for a given generator state.
    setup_.FactionName = ResolveFaction(factions, choice, random, !reference_->LockFaction).InternalName;
    setup_.DisplayFactionName = ShownFactionName(factions, choice);
    SimEntity* worldEntity = world_->WorldEntity();
    StartPositionSource* start = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<StartPositionSource>();
    if (start != nullptr) {
        setup_.SpawnPoint = start->AssignSpawnPoint(*world_, client, random);
        // The spawn point has to be stored first, since the source is handed this participant and
        // may read it. The entity does not exist yet at this point.
        setup_.StartValueA = start->StartValueFor(*this);
    } else {
        setup_.SpawnPoint = reference_->Spawn;
        setup_.StartValueA = client.SlotValueA;
    }
    setup_.StartValueB = client.SlotValueC;
    setup_.Team = client.SlotValueB;
}

void ParticipantObject::TakePlayerReference(std::span<const FactionInfo> factions, MtRandom& random) {
    const WorldCommandManager* manager = world_->CommandManager();
    setup_ =
        ParticipantSetup::FromPlayerReference(*reference_, manager == nullptr ? 0 : manager->FirstReadyClientIndex());
    const std::string requested = reference_->Faction.value_or("");
    // Overwrites the unresolved name copied from the reference. Factions that are not selectable
    // count as well, because the map names this one and not a lobby client.
    setup_.FactionName = ResolveFaction(factions, requested, random, false).InternalName;
    setup_.DisplayFactionName = ShownFactionName(factions, requested);
}

ParticipantObject::~ParticipantObject() = default;

bool ParticipantObject::IsLocalAudience() const { return world_->LocalParticipant() == this; }

std::string ParticipantObject::ParticipantDescriptorName() const {
    // Both builders ask for the name first, so a second build fails before another entity is
    // created.
    if (entity_ != nullptr)
        throw InvalidOperationError(fmt::format("The participant '{}' has its entity already.", setup_.InternalName));
    return std::string(world_->Kind() == WorldKind::MapEditing ? EditorEntityDescriptorName : EntityDescriptorName);
}

SimEntity& ParticipantObject::BuildParticipantEntity() {
    std::string descriptor = ParticipantDescriptorName();
    TypeIndexedSet inits;
    // The owner travels as an init because the entity is created in one call here, which leaves no
    // moment to call SetOwner as the other overload does.
    inits.Add(std::make_shared<OwnerInit>(*this));
    return KeepEntity(world_->CreateEntity(true, std::move(descriptor), inits));
}

SimEntity& ParticipantObject::BuildParticipantEntity(std::vector<std::unique_ptr<Object>> components) {
    std::string descriptor = ParticipantDescriptorName();
    // Owned before it enters the world, so that its components find their
    // participant when they are told about it.
    std::shared_ptr<SimEntity> entity = world_->CreateEntity(false, std::move(descriptor), std::move(components));
    entity->SetOwner(this);
    world_->AddEntity(*entity);
    return KeepEntity(std::move(entity));
}

// The collected raw pointers refer to components of the entity, so they are valid only while
// entity_ holds it. Components added later would not be in these lists. Until this runs, Hash
// gives 0 and NotifyComponents does nothing, even while the entity is being created.
SimEntity& ParticipantObject::KeepEntity(std::shared_ptr<SimEntity> entity) {
    entity_ = std::move(entity);
    for (ParticipantFlagSource& source : entity_->All<ParticipantFlagSource>()) flagSources_.push_back(&source);
    for (ParticipantLeftListener& l : entity_->All<ParticipantLeftListener>()) leftListeners_.push_back(&l);
    return *entity_;
}

void ParticipantObject::NotifyComponents(ParticipantObject& participant) {
    for (ParticipantLeftListener* l : leftListeners_) l->ParticipantLeft(*entity_, participant);
}

bool ParticipantObject::AnyComponentFlagged() const {
    for (const ParticipantFlagSource* source : flagSources_)
        if (source->IsFlagged()) return true;
    // Unlike IsNonPlaying, spectating alone does not count here.
    return outcome_ != 0 && !setup_.MapOptionFlag;
}

int32_t ParticipantObject::Hash() const noexcept {
    return entity_ == nullptr ? 0 : static_cast<int32_t>(entity_->ID()) * SyncHashFunctions::ReferenceWeight;
}

bool ParticipantObject::IsNonPlaying() const noexcept {
    if (setup_.MapOptionFlag) return false;
    return setup_.Spectating || outcome_ != 0;
}

// Only the other side's non-playing state is looked at, not this one's. The allied mask wins when
// both match: with an other of own mask 4, an allied mask of 4 and a hostile mask of 6, the answer
// is Ally. An own mask of 0 matches neither and gives Neutral.
ParticipantRelation ParticipantObject::StanceToward(const ParticipantObject* other) const noexcept {
    if (other == this) return ParticipantRelation::Ally;
    if (other == nullptr || other->IsNonPlaying())
        return setup_.IsNeutralParty ? ParticipantRelation::Neutral : ParticipantRelation::Ally;
    if ((other->OwnMask() & alliedMask_) != 0) return ParticipantRelation::Ally;
    if ((other->OwnMask() & hostileMask_) != 0) return ParticipantRelation::Enemy;
    return ParticipantRelation::Neutral;
}

// Counts matching bots up to and including this one. With participants bot X, human, bot Y, bot X,
// the last one gets 2.
int32_t ParticipantObject::BotNumber() const {
    if (!IsBot()) return 0;
    int32_t number = 0;
    for (const ParticipantObject* p : world_->Participants()) {
        if (p->BotType() == setup_.BotType) ++number;
        if (p == this) return number;
    }
    return number + 1; // not (yet) among the world's participants: after the others
}

void ParticipantObject::SetBotDefinitions(std::vector<BotDefinition> definitions) {
    setup_.BotDefinitions = std::move(definitions);
    // The cached name may have been built from the old definitions.
    cachedName_.reset();
}

const std::string& ParticipantObject::PlayerName() const { return PlayerName(Localization::Shared()); }

const std::string& ParticipantObject::PlayerName(const Localization& localization) const {
    // Once cached, the name is returned whatever localization is passed, and a bot's number in it
    // no longer follows changes to the participant list.
    if (cachedName_) return *cachedName_;
    if (!IsBot()) {
        cachedName_ = setup_.DisplayName;
        return *cachedName_;
    }
    // The bot type itself serves as the key when no definition matches; otherwise the first match
    // wins.
    std::string botKey = *setup_.BotType;
    for (const BotDefinition& d : setup_.BotDefinitions) {
        if (d.Type == *setup_.BotType) {
            botKey = d.NameKey;
            break;
        }
    }
    const std::string botName = localization.LocalizeText(botKey);
    const MessageArgument arguments[] = {"name", botName, "number", BotNumber()};
    cachedName_ = localization.LocalizeText(BotNameMessageKey, arguments);
    return *cachedName_;
}

std::string ParticipantObject::ToString() const { return fmt::format("{} ({})", PlayerName(), setup_.ClientIndex); }

ArgbColor ParticipantObject::ColourSeenBy(const ParticipantObject* viewer, const RelationshipColours& colours) const {
    if (!colours.Enabled || viewer == nullptr || viewer->IsNonPlaying()) return setup_.Colour;
    if (viewer == this) return colours.Self;
    // The stance is this participant's toward the viewer, not the reverse. A Neutral stance still
    // gives the enemy colour unless this is a neutral party.
    if (StanceToward(viewer) != ParticipantRelation::Ally)
        return setup_.IsNeutralParty ? colours.Neutral : colours.Enemy;
    return colours.Ally;
}

void ParticipantObject::UpdateColours(std::span<ParticipantObject* const> participants, const ParticipantObject* viewer,
                                      const RelationshipColours& colours, const PaletteUpdate& paletteUpdate,
                                      bool flag) {
    for (ParticipantObject* p : participants) {
        p->currentColour_ = p->ColourSeenBy(viewer, colours);
        // An empty callback is allowed; the current colours are updated all the same.
        if (paletteUpdate) paletteUpdate(p->InternalName(), p->currentColour_, !flag);
    }
}

// The result refers into the given span, so the caller must keep that storage alive while using
// it.
const FactionInfo& ParticipantObject::ResolveFaction(std::span<const FactionInfo> factions, std::string_view requested,
                                                     MtRandom& random, bool selectableOnly) {
    std::vector<const FactionInfo*> candidates;
    for (const FactionInfo& f : factions)
        if (!selectableOnly || f.Selectable) candidates.push_back(&f);
    if (candidates.empty()) throw ContentError(fmt::format("There is no faction to choose '{}' from.", requested));
    auto find = [&](std::string_view name) -> const FactionInfo* {
        for (const FactionInfo* f : candidates)
            if (f->InternalName == name) return f;
        return nullptr;
    };
    const FactionInfo* selected = find(requested);
    // A known name uses no random number here, so the generator advances only for an unknown one.
    if (selected == nullptr)
        selected = candidates[static_cast<std::size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
    // Two factions naming only each other would never settle. The cap ends that after 11 draws and
    // returns the last one drawn, which may itself still have choices.
    for (int32_t draw = 0; draw < 11 && !selected->RandomFactions.empty(); ++draw) {
        const std::vector<std::string>& choices = selected->RandomFactions;
        const std::string& name = choices[static_cast<std::size_t>(random.Next(static_cast<int32_t>(choices.size())))];
        // Drawn names are searched among the candidates only, so with selectableOnly a choice that
        // is not selectable ends in the error below.
        selected = find(name);
        if (selected == nullptr)
            throw ContentError(
                fmt::format("The random faction choice '{}' names no faction that can be played.", name));
    }
    return *selected;
}

// Ignores Selectable and uses no random number. The pointer refers into the span and lasts only as
// long as its storage.
const FactionInfo* ParticipantObject::DisplayFactionOf(std::span<const FactionInfo> factions,
                                                       std::string_view requested) {
    for (const FactionInfo& f : factions)
        if (f.InternalName == requested) return &f;
    return factions.empty() ? nullptr : &factions.front();
}

} // namespace Veltor
