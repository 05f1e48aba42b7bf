/*
 * Tests the objective that makes a participant lose once it has no keeper left and win once its
 * opponents have lost. The fixture gives three participants an objective and an experience total,
 * and the tests hand out keepers, then evaluate by hand or by ticks. Results are read from the log
 * of objective events, the participants' outcomes and the notices heard. The configuration is one
 * static object shared by the worlds, so each test sets it before building its world.
 */
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"
#include "Veltor.Mods.Common/Participants/DefeatObjective.h"

#include "ObjectivesFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace DefeatObjectiveTests {

using Log = std::vector<std::string>;

// A part with nothing but the keeper interface, which is enough to keep its owner in the game.
class Keeper final : public Object, public ParticipantKeeper {
public:
    bool CountsForAlternative() const override { return false; }
    static const TypeInfo& StaticType() {
        // The type description names the interface explicitly, so the part can be found as a
        // ParticipantKeeper. The static reference means it is described once.
        static const TypeInfo& info = TypeInfo::Describe<Keeper>("ObjectiveTestKeeper").Interface<ParticipantKeeper>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct DefeatWorld : ObjectivesWorld {
    explicit DefeatWorld(std::vector<int32_t> teams = {0, 0, 0})
        : ObjectivesWorld({}, Extra(*this), std::move(teams)) {}
    static ExtraParts Extra(DefeatWorld& self) {
        return [&self](ParticipantObject&, IndexedEntryList& list) {
            std::vector<std::unique_ptr<Object>> parts;
            // The objective gets the address of the shared config, not a copy made here.
            parts.push_back(std::make_unique<DefeatObjective>(&self.defeatConfig, list, false));
            parts.push_back(std::make_unique<ParticipantExperience>());
            return parts;
        };
    }
    static DefeatObjective& Objective(ParticipantObject* p) { return p->ParticipantEntity()->Get<DefeatObjective>(); }
    SimEntity* KeeperOf(ParticipantObject* owner) {
        auto e = world.CreateEntityInWorld("unit", Parts(std::make_unique<Keeper>()));
        e->SetOwner(owner);
        // Holds a reference so that the returned raw pointer stays valid as long as the fixture
        // does.
        kept.push_back(e);
        return e.get();
    }
    void EvaluateAll() {
        // The fixed order a, b, c decides the order of lines in the expected logs.
        for (ParticipantObject* p : {a, b, c}) Objective(p).Evaluate(*p->ParticipantEntity());
    }
    template <class... T>
    static std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<T>... parts) {
        // Filled by moving one part at a time, since a vector of unique_ptr cannot be built from
        // an initializer list, which copies its elements.
        std::vector<std::unique_ptr<Object>> all;
        (all.push_back(std::move(parts)), ...);
        return all;
    }

    // Read by the objectives' factories while the base is built.
    static inline DefeatObjectiveConfig defeatConfig;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

TEST(DefeatObjectiveTest, ParticipantsWithoutKeepersLoseAndTheLastStandingWins) {
    DefeatWorld::defeatConfig = DefeatObjectiveConfig();
    DefeatWorld w;
    w.KeeperOf(w.a);
    w.KeeperOf(w.c);
    // Drops whatever was logged during setup, so the comparison covers the evaluation alone.
    w.log.clear();
    w.EvaluateAll();
    // Each first evaluation adds an entry. Since b has no keeper, its entry fails in the same call
    // and b loses. No win for a yet, because its opponent c is still in.
    EXPECT_EQ(w.log, (Log{"a added 0", "b added 0", "b failed 0", "b lost", "c added 0"}));
    const IndexedEntry& entry = ObjectivesWorld::List(w.a).Entries().front();
    EXPECT_EQ(entry.Text, DefeatObjectiveConfig::DefaultText);
    EXPECT_EQ(entry.Kind, DefeatObjective::ObjectiveKind);
    EXPECT_TRUE(entry.Required);
    EXPECT_EQ(DefeatWorld::Objective(w.a).Opponents(), (std::vector<ParticipantObject*>{w.c}));

    w.log.clear();
    w.c->SetOutcome(IndexedEntryList::Lost);
    w.EvaluateAll();
    EXPECT_EQ(w.log, (Log{"a completed 0", "a won"})) << "decided participants are not evaluated again";
    EXPECT_EQ(w.a->Outcome(), IndexedEntryList::Won);
}

TEST(DefeatObjectiveTest, TicksEvaluateFirstAndThenAtTheirInterval) {
    DefeatWorld::defeatConfig = DefeatObjectiveConfig();
    DefeatWorld w;
    w.KeeperOf(w.a);
    DefeatObjective& objective = DefeatWorld::Objective(w.a);
    SimEntity& own = *w.a->ParticipantEntity();
    // The first tick evaluates at once and adds the entry, which gets index 0.
    objective.Tick(own);
    EXPECT_EQ(objective.EntryIndex(), 0);
    w.log.clear();
    w.kept.front()->Destroy();
    w.kept.front()->FinishDestroy();
    // Starts at 1 to run one tick fewer than the interval. The keeper is already gone, but the
    // loss must stay unnoticed until the next tick completes the interval.
    for (int i = 1; i < DefeatObjective::EvaluateInterval; ++i) objective.Tick(own);
    EXPECT_TRUE(w.log.empty());
    objective.Tick(own);
    EXPECT_EQ(w.log, (Log{"a failed 0", "a lost"}));
}

TEST(DefeatObjectiveTest, ADecisionByScoreGoesToTheTeamWithTheMostExperience) {
    struct Case {
        std::vector<int32_t> teams, experience;
        // The winning side is expected to have 1, the others 2.
        std::vector<int32_t> outcomes;
    };
    // In the second case c has the highest single score, 20, yet loses to team 1 with 10 + 15 =
    // 25. In the third, team 1 has 10 + 5 = 15, so c wins with 20.
    const Case cases[] = {
        {{0, 0, 0}, {10, 30, 20}, {2, 1, 2}}, // everyone alone: the highest wins
        {{1, 1, 2}, {10, 15, 20}, {1, 1, 2}}, // team 1 sums 25
        {{1, 1, 2}, {10, 5, 20}, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        DefeatWorld::defeatConfig = DefeatObjectiveConfig();
        DefeatWorld::defeatConfig.Silent = true;
        DefeatWorld w(c.teams);
        std::vector<ParticipantObject*> all{w.a, w.b, w.c};
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Everyone gets a keeper, so nobody loses for lack of one and the scores alone decide.
            w.KeeperOf(all[i]);
            all[i]->ParticipantEntity()->Get<ParticipantExperience>().SetTotal(c.experience[i]);
        }
        w.EvaluateAll();
        for (ParticipantObject* p : all) DefeatWorld::Objective(p).OnSituationChanged(*p->ParticipantEntity());
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Outcome(), c.outcomes[i]) << i;
    }
}

TEST(DefeatObjectiveTest, OutcomesAreAnnouncedUnlessSilent) {
    for (bool silent : {false, true}) {
        DefeatWorld::defeatConfig = DefeatObjectiveConfig();
        DefeatWorld::defeatConfig.Silent = silent;
        DefeatWorld w;
        std::vector<std::string> unitLog;
        auto unit = w.world.CreateEntityInWorld("unit", DefeatWorld::Parts(std::make_unique<ObjectiveLog>(unitLog)));
        unit->SetOwner(w.a);
        w.KeeperOf(w.a);
        w.KeeperOf(w.b);
        w.EvaluateAll(); // c has no keeper: it loses
        w.c->SetOutcome(IndexedEntryList::Lost);
        // The second round is needed because a and b were evaluated before c in the first, while c
        // was still in.
        w.EvaluateAll(); // a and b have beaten their one opponent
        EXPECT_EQ(unitLog, (Log{"a won"})) << "the winner's units hear of it";
        const Log announced{"a reads c is defeated.", "a reads a is victorious.", "a reads b is victorious."};
        // The texts are compared before the delayed work runs, so the spoken notice is not among
        // them yet.
        EXPECT_EQ(w.notices->Heard, silent ? Log{} : announced);
        ObjectivesWorld::RunDelayed(DefeatObjectiveConfig().MessageDelay);
        const Log spoken{"a hears Win"}; // only the local participant hears its own
        // Three texts and one spoken notice make 4; a silent objective adds none, even after the
        // delay.
        EXPECT_EQ(w.notices->Heard.size(), silent ? 0U : announced.size() + spoken.size());
        if (!silent) {
            EXPECT_EQ(w.notices->Heard.back(), spoken.back());
        }
    }
}

} // namespace DefeatObjectiveTests
} // namespace Veltor::Common::Testing
