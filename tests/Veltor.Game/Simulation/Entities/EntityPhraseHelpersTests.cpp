/*
 * Runs the phrase helpers on entities built from stub speakers that write each play request to a
 * shared log, so the log shows who was asked, in what order and how often. Each stub is a speaker
 * and a source of order phrases at once, and its constructor argument decides whether a play
 * counts as successful. The fixture gives each entity an owner of faction "north", which is where
 * the last word of a log line comes from. Entity numbers in the log follow creation order within
 * one test.
 */
#include "Veltor.Game/Simulation/Entities/EntityPhraseHelpers.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/OrderPhraseComponent.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PhraseSpeakerComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace EntityPhraseHelpersTests {

using Log = std::vector<std::string>;

class Voice : public Object, public PhraseSpeakerComponent, public OrderPhraseComponent {
public:
    Voice(Log& log, std::string set, bool plays) : log_(&log), set_(std::move(set)), plays_(plays) {}
    std::string_view PhraseSetName() const override { return set_; }
    bool Play(SimEntity& e, std::string_view phrase, std::string_view faction) override {
        log_->push_back(std::to_string(e.ID()) + " " + set_ + " " + std::string(phrase) + " " + std::string(faction));
        // The request is logged before the result is given, so a voice that reports failure still
        // leaves a line.
        return plays_;
    }
    void PlayWithVolume(SimEntity& e, std::string_view phrase, std::string_view faction, float) override {
        // Volume is dropped and the line goes through Play, so the log cannot tell the two calls
        // apart.
        Play(e, phrase, faction);
    }
    bool HasPhrase(SimEntity&, std::string_view phrase) override { return phrase == "known"; }
    std::string PhraseFor(SimEntity&, const CommandRecord& command) override { return "ack-" + command.Name(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Voice>("Voice").Interface<PhraseSpeakerComponent>().Interface<OrderPhraseComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::string set_;
    bool plays_;
};

class EntityPhraseHelpersTest : public ::testing::Test {
protected:
    EntityPhraseHelpersTest() {
        ParticipantSetup s;
        s.FactionName = "north";
        owner_ = std::make_unique<ParticipantObject>(world_, s);
    }

    std::shared_ptr<SimEntity> MakeSpeaker(std::vector<std::pair<std::string, bool>> voices) {
        std::vector<std::unique_ptr<Object>> parts;
        for (auto& [set, plays] : voices) parts.push_back(std::make_unique<Voice>(log_, set, plays));
        auto e = world_.CreateEntityInWorld("unit", std::move(parts));
        // Without an owner there would be no faction to pass on; the helpers are given only the
        // entity.
        e->SetOwner(owner_.get());
        return e;
    }

    SimulationWorld world_;
    std::unique_ptr<ParticipantObject> owner_;
    Log log_;
};

TEST_F(EntityPhraseHelpersTest, PlayStopsAtTheFirstSpeakerWithoutAPhraseSet) {
    // No voice reports success, so the stop after "a" comes from the empty set name and not from a
    // phrase that played.
    auto e = MakeSpeaker({{"a", false}, {"", false}, {"c", false}});
    EntityPhraseHelpers::Play(*e, "hello");
    EXPECT_EQ(log_, (Log{"0 a hello north"}));
    // Here the empty name comes first, so even "b", which would succeed, is not reached.
    auto silent = MakeSpeaker({{"", true}, {"b", true}});
    log_.clear();
    EntityPhraseHelpers::PlayWithVolume(*silent, "hello", 0.5f);
    EXPECT_TRUE(log_.empty());

    EXPECT_TRUE(EntityPhraseHelpers::HasPhrase(*e, "known"));
    EXPECT_FALSE(EntityPhraseHelpers::HasPhrase(*e, "unknown"));
    auto mute = MakeSpeaker({});
    EXPECT_FALSE(EntityPhraseHelpers::HasPhrase(*mute, "known"));
}

TEST_F(EntityPhraseHelpersTest, OneEntityAnswersForAListOfGroupCommands) {
    auto first = MakeSpeaker({{"a", true}});
    auto second = MakeSpeaker({{"b", true}});
    auto third = MakeSpeaker({{"c", true}});
    auto group = std::make_shared<const std::vector<std::shared_ptr<SimEntity>>>(
        std::vector<std::shared_ptr<SimEntity>>{first, second, third});
    CommandRecord move = CommandRecord::CreateBasic("Move", nullptr, false, nullptr, group);
    CommandRecord stop = CommandRecord::CreateBasic("Stop", nullptr, false, nullptr, group);
    // The leading null must be skipped. "Move" then supplies the phrase, and the success of "a"
    // ends the walk before the other subjects and before "Stop".
    std::vector<const CommandRecord*> commands{nullptr, &move, &stop};
    EntityPhraseHelpers::PlayForOrders(commands);
    EXPECT_EQ(log_, (Log{"0 a ack-Move north"}));

    // A destroyed subject plays nothing and the walk goes on to the next.
    first->FinishDestroy();
    log_.clear();
    EntityPhraseHelpers::PlayForOrders(commands);
    EXPECT_EQ(log_, (Log{"1 b ack-Move north"}));
}

TEST_F(EntityPhraseHelpersTest, PlayForOrderTriesEverySpeakerWithEveryOrderPhrase) {
    // Both voices fail, so nothing cuts the search short: 2 speakers times 2 order phrases gives 4
    // lines. The phrases come out equal because both voices build "ack-Go".
    auto e = MakeSpeaker({{"a", false}, {"b", false}});
    EXPECT_FALSE(EntityPhraseHelpers::PlayForOrder(CommandRecord::CreateBasic("Go", e, false)));
    EXPECT_EQ(log_, (Log{"0 a ack-Go north", "0 a ack-Go north", "0 b ack-Go north", "0 b ack-Go north"}));
    // An empty command has no subject to speak for it, and the answer is false rather than an
    // error.
    EXPECT_FALSE(EntityPhraseHelpers::PlayForOrder(CommandRecord::CreateEmpty()));
}

} // namespace EntityPhraseHelpersTests
} // namespace Veltor
