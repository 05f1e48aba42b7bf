// Bytes as the game setup of a match on a small map (its own parties, three
// seats, three spawn points): the host's player records and a client's world
// made from the same setup agree record for participant and take as many
// draws from the lobby-seeded generator, or both refuse with the same error.

#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Match/MatchParticipantsSetup.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Match/MatchWorld.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Veltor::Fuzzing::Check;

namespace {

// What a side refused with: kind and message.
std::optional<std::string> Refusal(const std::function<void()>& step) {
    try {
        step();
        return std::nullopt;
    } catch (const Veltor::Error& error) {
        Veltor::Fuzzing::Expect<Veltor::Fuzzing::ErrorKinds<Veltor::ContentError, Veltor::InvalidOperationError>>(
            error);
        return Veltor::ErrorKindName(error) + ": " + error.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Veltor::Common::Testing::MatchWorld w;
    if (!Veltor::Fuzzing::Attempt<Veltor::Fuzzing::DataTreeErrors>(
            [&] { w.manager.session = Veltor::SessionInfo::Deserialize(text, "fuzz"); }))
        return 0;
    w.Prepare();

    std::vector<std::shared_ptr<Veltor::PlayerRecord>> records;
    Veltor::MtRandom hostRandom(w.manager.session.GlobalSettings.RandomSeed);
    const std::optional<std::string> hostRefusal = Refusal([&] {
        Veltor::Common::MatchParticipantsSetup::CreateHostParticipants(*w.preview, *w.rules, w.manager.session, records,
                                                                       hostRandom);
    });
    const std::optional<std::string> clientRefusal = Refusal([&] { w.Start(); });
    Check(hostRefusal == clientRefusal);
    if (hostRefusal) {
        Check(records.empty());
        return 0;
    }

    const std::vector<Veltor::ParticipantObject*>& participants = w.world->Participants();
    Check(records.size() == participants.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i] == nullptr) {
            Check(participants[i]->IsObserver() || !participants[i]->PlayerReference()->Playable);
            continue;
        }
        Check(records[i]->ClientIndex == participants[i]->ClientIndex());
        Check(records[i]->FactionId == participants[i]->FactionName());
        Check(records[i]->SpawnPoint == participants[i]->StartValueA());
    }
    Check(w.probedNext.has_value() && *w.probedNext == static_cast<uint32_t>(hostRandom.Next()));
    return 0;
}
