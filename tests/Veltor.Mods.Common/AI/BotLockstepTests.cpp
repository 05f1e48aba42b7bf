// Two clients of one match and a replay of it, each with its own world, fed
// the same frames: client 0 controls both bots. The bots' modules run only
// on client 0; their orders reach every world as commands of client 0,
// which the issuer rule accepts, and the worlds stay in step.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include "BotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace BotLockstepTests {

using namespace Testing;

// Counts the decisions it is ordered to record, in the sync hash.
class Tally final : public Object, public CommandReceiver, public SyncedComponent {
public:
    // Each decision turns 0 into 1, then 4, then 13, so a world that misses or repeats one gets
    // another hash. Twenty decisions still fit in an int32_t (1743392200); a longer match would
    // need another formula.
    void ReceiveCommand(SimEntity&, const CommandRecord& command) override {
        if (command.Name() == "Decide") Value = Value * 3 + 1;
    }
    static const TypeInfo& StaticType() {
        // The field is marked as synced, which is what lets the hashes compared below notice a
        // difference in Value.
        static const TypeInfo& info = TypeInfo::Describe<Tally>("AiLockstepTally")
                                          .Interface<CommandReceiver>()
                                          .Interface<SyncedComponent>()
                                          .Field("Value", &Tally::Value)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Value = 0;
};

// A command together with the client it was sent as; the issuer rule is checked against this
// client, not against the command's content.
struct Sent {
    int32_t Client;
    CommandRecord Record;
};

// One peer's command manager: what it issues goes out as its client's.
class PeerManager final : public WorldCommandManager {
public:
    // Keeps a reference to the session and a pointer to the outbox, so both must outlive the
    // manager.
    PeerManager(const SessionInfo& session, std::optional<int32_t> local, bool replay, std::vector<Sent>* outbox)
        : session_(session), local_(local), replay_(replay), outbox_(outbox) {}
    // Only queues the command. Nothing is applied in the issuing world at once; the test hands it
    // to all worlds together after they have ticked. A peer without a local client would send as
    // -1.
    void IssueCommand(const CommandRecord& command) override { outbox_->push_back({local_.value_or(-1), command}); }
    bool IsReplay() const override { return replay_; }
    // The same for every peer, since the worlds must share their session seed to stay in step.
    int32_t SessionRandomSeed() const override { return 4; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::optional<int32_t> LocalClientIndex() const override { return local_; }
    const SessionInfo* Session() const override { return &session_; }

private:
    const SessionInfo& session_;
    std::optional<int32_t> local_;
    bool replay_;
    std::vector<Sent>* outbox_;
};

// A sender may order what its own participants own, and what the bots it
// controls own.
bool IssuerMayOrder(const SessionInfo& session, int32_t sender, const SimEntity& subject) {
    const ParticipantObject* owner = subject.Owner();
    if (owner == nullptr) return false;
    const SessionClient* client = session.ClientWithIndex(owner->ClientIndex());
    if (client == nullptr) return false;
    return client->IsBot() ? client->BotControllerIndex == sender : client->Index == sender;
}

// One client's whole side of the match. The members' order matters: the manager and the content
// are built before the world that uses them and are destroyed after it. The manager points at this
// object's outbox, so a Peer must stay where it was made.
struct Peer {
    Peer(const SessionInfo& session, std::optional<int32_t> local, bool replay, const ReadOnlyLookup& lookup)
        : manager(session, local, replay, &outbox), content(lookup) {
        world = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6"), &manager,
                                                  WorldKind::Match);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const SessionClient& c : session.Clients) {
            ParticipantSetup setup;
            setup.InternalName = *c.Slot;
            setup.ClientIndex = c.Index;
            setup.BotType = c.Bot;
            setup.OwnMask = uint64_t{1} << c.Index;
            all.push_back(std::make_unique<ParticipantObject>(*world, setup));
        }
        // Fetched before the list is moved; the participants themselves stay at their addresses.
        // The client index doubles as the position, which holds because the session lists its
        // clients from 0 upward without gaps.
        ParticipantObject* localParticipant = local.has_value() ? all[static_cast<size_t>(*local)].get() : nullptr;
        world->SetParticipants(std::move(all), localParticipant);
        // Each peer's local generator starts elsewhere, as its clock would.
        world->SeedLocalRandom(local.value_or(9) * 1000 + 3);
        for (ParticipantObject* p : world->Participants()) p->BuildParticipantEntity();
    }
    std::vector<Sent> outbox;
    PeerManager manager;
    ::Veltor::Testing::DescriptorMapContent content;
    std::unique_ptr<SimulationWorld> world;
};

TEST(BotLockstep, TheControllingClientOrdersBothBotsAndEveryWorldAgrees) {
    SessionInfo session;
    // Clients 0 and 1 are players, 2 and 3 are bots, and both bots are controlled by client 0.
    for (int32_t i = 0; i < 4; ++i) {
        SessionClient c;
        c.Index = i;
        c.Slot = "Multi" + std::to_string(i);
        if (i >= 2) {
            c.Bot = "normal";
            c.BotControllerIndex = 0;
        }
        session.Clients.push_back(c);
    }
    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs("world", {}));
    // Every participant gets the bot parts, players included, so the checks at the end can show
    // that the modules stay idle where they should.
    table.Set("player", EntityDescriptor::FromConfigs(
                            "player", {ControllerOf("normal"), ModuleEvery(3),
                                       std::make_shared<MadeBy>([] { return std::make_unique<Tally>(); })}));
    ReadOnlyLookup lookup(table);

    Peer first(session, 0, false, lookup);
    Peer second(session, 1, false, lookup);
    // Has no local client and reports itself as a replay, so it must follow the match from the
    // commands alone.
    Peer replay(session, std::nullopt, true, lookup);
    Peer* peers[] = {&first, &second, &replay};

    int32_t accepted = 0;
    std::vector<int32_t> senders;
    for (int32_t frame = 0; frame < 40; ++frame) {
        // All worlds tick before any command is delivered, so a frame's commands take effect in
        // each of them at the same point, ahead of the next tick.
        for (Peer* p : peers) p->world->Tick();
        // Every world gets every peer's commands of the frame, in one order.
        std::vector<Sent> frameCommands;
        for (Peer* p : peers) {
            for (Sent& s : p->outbox) frameCommands.push_back(std::move(s));
            // Moving the entries out leaves the emptied ones behind, so the outbox is cleared to
            // keep them from being sent again next frame.
            p->outbox.clear();
        }
        for (const Sent& s : frameCommands) {
            senders.push_back(s.Client);
            for (Peer* p : peers) {
                // The record's subject belongs to the issuer's world. Each world looks up its own
                // entity by ID, which works only while the IDs agree, and the command is bound to
                // that entity before delivery.
                SimEntity* subject = p->world->GetEntityById(s.Record.Subject()->ID());
                ASSERT_NE(subject, nullptr);
                if (!IssuerMayOrder(session, s.Client, *subject)) continue;
                // Counted in one world, so that the total can be compared with the number of
                // commands sent.
                if (p == &first) ++accepted;
                subject->DeliverCommand(CommandRecord::WithSubject(s.Record, subject->shared_from_this()));
            }
        }
        EXPECT_EQ(first.world->SyncHash(), second.world->SyncHash()) << frame;
        EXPECT_EQ(first.world->SyncHash(), replay.world->SyncHash()) << frame;
    }

    // Without any command the checks on the senders would pass emptily and the hashes would
    // compare idle worlds.
    ASSERT_FALSE(senders.empty());
    // Equal counts mean that the issuer rule refused none of the commands.
    EXPECT_EQ(static_cast<size_t>(accepted), senders.size());
    for (int32_t sender : senders) EXPECT_EQ(sender, 0);
    for (Peer* p : {&second, &replay})
        for (ParticipantObject* participant : p->world->Participants())
            EXPECT_EQ(participant->ParticipantEntity()->Get<CountingModule>().Ticks, 0);
    for (int32_t bot : {2, 3}) {
        SimEntity* entity = first.world->Participants()[static_cast<size_t>(bot)]->ParticipantEntity();
        // The module runs on each of the 40 frames in the controlling client's world; the Tally
        // shows that its orders also came back and were applied.
        EXPECT_EQ(entity->Get<CountingModule>().Ticks, 40);
        EXPECT_NE(entity->Get<Tally>().Value, 0);
    }
    EXPECT_EQ(first.world->Participants()[0]->ParticipantEntity()->Get<CountingModule>().Ticks, 0);
}

} // namespace BotLockstepTests
} // namespace Veltor::Common
