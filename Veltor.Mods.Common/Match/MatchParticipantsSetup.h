#pragma once

// Makes the participants of a match from the map's player definitions and
// the lobby's clients, and decides how every pair relates. The host and every
// client run the same steps on a generator seeded with the lobby's seed:
// the host to fill the match's player records, each client to build its
// world's participants. The draws of both must agree one for one, so each
// path draws for the entries it does not use (the map's own parties and the
// observer) as the other does.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class MapEntry;
class MapRules;
class PlayerRecord;
class SessionClient;
class SessionInfo;
} // namespace Veltor

namespace Veltor::Common {

class MatchParticipantsSetup final : public Object, public ParticipantCreator {
public:
    // The observer every match has: it watches and is allied with every
    // fighting player.
    static constexpr std::string_view ObserverName = "Everyone";
    // The faction choice that stands for a random faction.
    static constexpr std::string_view RandomFactionName = "Random";

    // The host's side: one record per occupied lobby slot, in slot order,
    // after a null entry per non-playable definition and before a null one
    // for the observer. The rules come from the preview.
    static void CreateHostParticipants(const MapEntry& preview, const SessionInfo& session,
                                       std::vector<std::shared_ptr<PlayerRecord>>& records, MtRandom& random);
    // The same with rules at hand (the world descriptor's factions and
    // spawn point assignment are read from them).
    static void CreateHostParticipants(const MapEntry& preview, const MapRules& rules, const SessionInfo& session,
                                       std::vector<std::shared_ptr<PlayerRecord>>& records, MtRandom& random);

    // The client's side: the map's own parties (one of them owns the world
    // entity), one participant per occupied slot, then the observer; the
    // world takes them and each pair's relation is set. ContentError naming
    // the map when no definition owns the world; ContentError for a slot
    // without a definition, a client whose faction the rules lack or two
    // clients with one index (the host refuses these three alike).
    void CreateParticipants(SimulationWorld& world, MtRandom& random) override;

    // Adds q's mask to p's allied or enemy mask as p's definition lists q;
    // playable lobby players are allies on the same team other than 0 and
    // enemies otherwise; anything else stays neutral. p is counted into the
    // world's all-participants mask unless it is an observer.
    static void SetupRelationship(ParticipantObject& p, ParticipantObject& q);
    // The lobby client of the participant's client index, or null.
    static const SessionClient* ClientOf(const ParticipantObject& participant);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
