// Arbitrary bytes as peer commands for the issuer check: a match set-up of
// up to four clients (any index, bot or not, any controller), up to four
// participants of any client index whose entities carry allow and deny
// lists of a few command names, and then commands from any sender for any
// participant's entity (or none, or one without an owner). Every verdict
// must match a model of the rules, and nothing may raise.

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Debug/CommandIssuerCheck.h"
#include "Veltor.Mods.Common/Orders/CommandAllowDenyLists.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Builds a session, a command manager and a world from the input, then compares the issuer check's
// verdict on each command with one worked out here. Bytes are consumed in a fixed order: clients,
// participants, their lists, the loss of an owner, then three for each command. The real objects
// are moved into the manager and the entities, while the model keeps a copy of the session and
// plain pointers to the lists.
const std::vector<std::string> Names = {"Move", "Stop", "Attack"};

// The type description names the interface as well as the class. The spans view the vectors
// directly, so these are filled before the component is handed over.
class Lists final : public Object, public CommandAllowDenyLists {
public:
    std::span<const std::string> AllowedCommands() const override { return allowed; }
    std::span<const std::string> DeniedCommands() const override { return denied; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Lists>("FuzzIssuerLists").Interface<CommandAllowDenyLists>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> allowed;
    std::vector<std::string> denied;
};

// Bit i picks Names[i] and bits above the third are ignored: 5 gives Move and Attack, 8 gives
// nothing.
std::vector<std::string> NamesOf(uint8_t bits) {
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < Names.size(); ++i)
        if ((bits >> i) & 1) chosen.push_back(Names[i]);
    return chosen;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The order of the loops is the rule: an allowance in one holder beats a denial in another. With
// Move allowed and Stop denied, Attack passes; without the denial it fails.
bool ModelLists(const std::vector<const Lists*>& all, const std::string& name) {
    if (all.empty()) return true;
    for (const Lists* l : all)
        if (Holds(l->allowed, name)) return true;
    for (const Lists* l : all)
        if (Holds(l->denied, name)) return false;
    // Reached when no list names the command: a non-empty deny list means the rest is permitted.
    for (const Lists* l : all)
        if (!l->denied.empty()) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::ByteReader input{data, size};

    auto setup = std::make_unique<SessionInfo>();
    const int clients = input.Byte() % 5;
    for (int i = 0; i < clients; ++i) {
        SessionClient client;
        client.Index = input.Byte() % 8;
        if (input.Byte() & 1) client.Bot = "bot";
        // Set for clients that are not bots too, where it must give no rights.
        client.BotControllerIndex = input.Byte() % 8;
        setup->Clients.push_back(client);
    }
    // Copied before the set-up is moved into the manager.
    const SessionInfo model = *setup;
    FrameCommandManager frames(
        std::make_unique<LocalEchoConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>{}; });
    frames.SetGameSetup(std::move(setup));

    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    // At least one, since the first and last participants are used below.
    const int count = 1 + input.Byte() % 4;
    for (int i = 0; i < count; ++i) {
        ParticipantSetup p;
        p.InternalName = std::to_string(i);
        p.ClientIndex = input.Byte() % 8;
        p.OwnMask = 1ULL << i;
        all.push_back(std::make_unique<ParticipantObject>(world, p));
    }
    std::vector<ParticipantObject*> participants;
    for (auto& p : all) participants.push_back(p.get());
    world.SetParticipants(std::move(all), participants[0]);
    std::vector<std::vector<const Lists*>> lists(participants.size());
    for (std::size_t i = 0; i < participants.size(); ++i) {
        std::vector<std::unique_ptr<Object>> parts;
        const int holders = input.Byte() % 3;
        for (int h = 0; h < holders; ++h) {
            auto l = std::make_unique<Lists>();
            l->allowed = NamesOf(input.Byte());
            l->denied = NamesOf(input.Byte());
            // Taken before the move; the component keeps its address when its ownership passes on.
            lists[i].push_back(l.get());
            parts.push_back(std::move(l));
        }
        participants[i]->BuildParticipantEntity(std::move(parts));
    }
    // The last participant's entity may lose its owner.
    const bool ownerless = (input.Byte() & 1) != 0;
    if (ownerless) participants.back()->ParticipantEntity()->SetOwner(nullptr);

    CommandIssuerCheck check;
    while (input.More()) {
        const int32_t sender = input.Byte() % 8;
        const uint8_t pick = input.Byte();
        const std::string& name = Names[input.Byte() % Names.size()];
        // With three participants, a pick of 7 gives 3, no subject, and 5 gives participant 1.
        const bool noSubject = pick % (participants.size() + 1) == participants.size();
        const std::size_t who = pick % (participants.size() + 1);
        std::shared_ptr<SimEntity> subject =
            noSubject ? nullptr : participants[who]->ParticipantEntity()->shared_from_this();
        const bool verdict =
            check.AcceptsCommand(CommandRecord::CreateBasic(name, subject, false), world, frames, sender);

        // A command without a subject is accepted from any sender.
        bool expected = true;
        if (!noSubject) {
            const ParticipantObject* owner = subject->Owner();
            const SessionClient* client = owner == nullptr ? nullptr : model.ClientWithIndex(owner->ClientIndex());
            // The null test must come first, as it also covers a missing owner. For a bot with
            // index 5 and controller 2, senders 5 and 2 pass this part and 3 does not.
            expected = client != nullptr &&
                       (owner->ClientIndex() == sender || (client->IsBot() && client->BotControllerIndex == sender)) &&
                       ModelLists(lists[who], name);
        }
        Fuzzing::Check(verdict == expected);
    }
    return 0;
}
