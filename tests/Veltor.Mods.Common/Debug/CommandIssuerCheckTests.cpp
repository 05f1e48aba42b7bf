/*
 * Checks which client may give commands to which entity, using the validator that
 * CommandIssuerCheckConfig puts on the world entity. IssuerWorld builds a small match with four
 * participants, one unit each, and a session that lists three of their clients. Accepts wraps a
 * name and a subject in a command record and asks the world's first validator about it on behalf
 * of a client. The answer depends on the subject's owner, on the session's client list and on any
 * allow and deny lists the subject carries.
 */
#include "Veltor.Mods.Common/Debug/CommandIssuerCheck.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Debug/CommandIssuerCheckConfig.h"
#include "Veltor.Mods.Common/Orders/CommandAllowDenyLists.h"

#include "../Helpers/RulesWorld.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CommandIssuerCheckTests {

using Testing::MadeBy;

// A part with fixed allow and deny lists. The type description names the CommandAllowDenyLists
// interface, so the part can be found on an entity through it.
class NameLists final : public Object, public CommandAllowDenyLists {
public:
    NameLists(std::vector<std::string> allowed, std::vector<std::string> denied)
        : allowed_(std::move(allowed)), denied_(std::move(denied)) {}
    // The spans point into this object's own vectors and are valid only as long as it lives.
    std::span<const std::string> AllowedCommands() const override { return allowed_; }
    std::span<const std::string> DeniedCommands() const override { return denied_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<NameLists>("IssuerTestNameLists").Interface<CommandAllowDenyLists>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> allowed_;
    std::vector<std::string> denied_;
};

// Without a bot name the client is a human one; the controller index matters only for a bot.
SessionClient Client(int32_t index, std::optional<std::string> bot = std::nullopt, int32_t controller = 0) {
    SessionClient client;
    client.Index = index;
    client.Bot = std::move(bot);
    client.BotControllerIndex = controller;
    return client;
}

// Participants of clients 2, 3 (a bot of client 2), 5 (a bot of client 9)
// and 4 (not in the set-up), each with one unit.
struct IssuerWorld {
    // Each step uses the one before: the table feeds the lookup, the lookup the content, and the
    // content the map of the world.
    IssuerWorld() {
        table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<CommandIssuerCheckConfig>()}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        world = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(*content, 8, 8, "1,1,6,6"), nullptr,
                                                  WorldKind::Match);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        // This order fixes the positions used by the tests: units[0] belongs to client 2, units[1]
        // to 3, units[2] to 5 and units[3] to 4.
        for (int32_t index : {2, 3, 5, 4}) {
            ParticipantSetup setup;
            setup.InternalName = "p" + std::to_string(index);
            setup.DisplayName = "Player " + std::to_string(index);
            setup.ClientIndex = index;
            // One bit for each participant by position, so the masks are 1, 2, 4 and 8.
            setup.OwnMask = 1ULL << all.size();
            all.push_back(std::make_unique<ParticipantObject>(*world, setup));
        }
        // Keep plain pointers before the vector is moved into the world, since it can't be used to
        // reach the participants afterwards.
        std::vector<ParticipantObject*> owners;
        for (auto& p : all) owners.push_back(p.get());
        world->SetParticipants(std::move(all), owners[0]);
        for (ParticipantObject* owner : owners) units.push_back(Unit(owner));

        auto setup = std::make_unique<SessionInfo>();
        // Client 4 owns a unit but is left out here, and client 9 appears only as the controller
        // of bot 5.
        setup->Clients = {Client(2), Client(3, "normal", 2), Client(5, "normal", 9)};
        frames.SetGameSetup(std::move(setup));
    }

    std::shared_ptr<SimEntity> Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts = {}) {
        auto unit = world->CreateEntityInWorld("unit", std::move(parts));
        unit->SetOwner(owner);
        return unit;
    }
    // at(0) throws if the world has no validator, rather than reading past the end.
    CommandValidator& Check() { return *world->CommandValidators().at(0); }
    // A null subject gives a record without one. The name is moved in both branches, but only one
    // of them runs.
    bool Accepts(const std::shared_ptr<SimEntity>& subject, int32_t client, std::string name = "Move") {
        const CommandRecord record = subject == nullptr ? CommandRecord::CreateBasic(std::move(name), nullptr, false)
                                                        : CommandRecord::CreateBasic(std::move(name), subject, false);
        return Check().AcceptsCommand(record, *world, frames, client);
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // units let go of their entities before the world goes, and the world goes before the content,
    // lookup and table it was built from.
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    // The clock stays at zero and the map query finds nothing; the validator needs the manager for
    // its game set-up.
    FrameCommandManager frames{std::make_unique<LocalEchoConnection>(), [] { return int64_t{0}; },
                               [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>{}; }};
    std::unique_ptr<SimulationWorld> world;
    std::vector<std::shared_ptr<SimEntity>> units; // of clients 2, 3, 5, 4
};

TEST(CommandIssuerCheckTest, OnlyTheOwnersClientOrItsBotsControllerCommands) {
    IssuerWorld w;
    ASSERT_EQ(w.world->CommandValidators().size(), 1u) << "the world entity's check joins the validators";
    struct Case {
        std::size_t unit;
        int32_t client;
        bool accepted;
    };
    // Unit 2 belongs to bot 5, whose controller index is 9. So client 9 is accepted although the
    // session has no such client, and client 2 is refused although it controls another bot.
    const std::vector<Case> cases = {
        {0, 2, true},  // its own
        {0, 3, false}, // another's
        {1, 2, true},  // the bot it controls
        {1, 3, true},  // the bot's own index
        {2, 2, false}, // someone else's bot
        {2, 9, true},  // that bot's controller
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.Accepts(w.units[c.unit], c.client), c.accepted) << "unit " << c.unit << ", client " << c.client;
    // Client 7 is unknown to the session, yet it is accepted because there is no owner to compare
    // it with.
    EXPECT_TRUE(w.Accepts(nullptr, 7)) << "a command without a subject";
}

TEST(CommandIssuerCheckTest, TheSubjectsListsStillDecideForItsOwnClient) {
    IssuerWorld w;
    struct Case {
        std::vector<std::vector<std::string>> lists; // allow, deny per holder
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {{{}, {"Move"}}, "Move", false},
        {{{}, {"Move"}}, "Stop", true},
        {{{"Stop"}, {}}, "Move", false}, // an allow list alone allows only its names
        {{{"Stop"}, {}}, "Stop", true},
        {{{}, {"Move"}, {"Move"}, {}}, "Move", true}, // an allow entry wins over a deny entry
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Object>> parts;
        // Takes the lists two at a time, one part for each pair. The last case has four lists and
        // so gives two parts, the first denying "Move" and the second allowing it.
        for (std::size_t i = 0; i + 1 < c.lists.size(); i += 2)
            parts.push_back(std::make_unique<NameLists>(c.lists[i], c.lists[i + 1]));
        // A new unit for each case keeps earlier lists out of it. Owner and sender are both client
        // 2, so only the lists can cause a refusal.
        auto unit = w.Unit(w.units[0]->Owner(), std::move(parts));
        EXPECT_EQ(w.Accepts(unit, 2, c.name), c.accepted) << c.name;
    }
}

TEST(CommandIssuerCheckTest, SubjectsOfNobodysClientAreRefusedAndLoggedOnce) {
    IssuerWorld w;
    ::Veltor::Testing::CapturedLog log;
    // The sender's index equals the owner's, which is not enough when the session doesn't list
    // that client.
    EXPECT_FALSE(w.Accepts(w.units[3], 4)) << "client 4 is not in the set-up";
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Player 4"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("client 4"), std::string::npos) << lines[0];

    auto ownerless = w.world->CreateEntityInWorld("unit", std::vector<std::unique_ptr<Object>>{});
    ownerless->SetOwner(nullptr);
    EXPECT_FALSE(w.Accepts(ownerless, 2)) << "an entity without an owner is nobody's to command";
    // Take has already handed over the first line, so this counts just the one about the ownerless
    // entity.
    EXPECT_EQ(log.Take().size(), 1u);
}

} // namespace CommandIssuerCheckTests
} // namespace Veltor::Common
