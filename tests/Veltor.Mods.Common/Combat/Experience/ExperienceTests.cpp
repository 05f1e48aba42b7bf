/*
 * Checks how points raise an entity through levels, and what a kill earns for the attacker and its
 * participant. A config lists thresholds that are multiplied by a factor; a gain grants the flags
 * of the levels it reaches and, unless silent, announces them, which a NoticeLog on the world
 * entity records. Kills are played through Health: the victim's KillExperience works out the worth
 * and pays the killer's ExperienceLevels and the ParticipantExperience of its owner. World parts
 * and descriptors have to be in place before Start.
 */
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceInit.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceModifiers.h"
#include "Veltor.Mods.Common/Combat/Experience/KillExperience.h"

#include "../../Helpers/NoticeLog.h"
#include "../../Helpers/RulesWorld.h"
#include "../HealthFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace Veltor::Common::Testing {
namespace ExperienceTests {

using Notices = NoticeLog;

// Serves on both sides of a kill: on the victim it scales what the kill is worth, on the killer
// what the killer gains from it.
class Percent final : public Object, public ExperienceValueModifier, public ExperienceGainModifier {
public:
    explicit Percent(int32_t value) : value_(value) {}
    int32_t ExperienceValuePercent() const override { return value_; }
    int32_t ExperienceGainPercent() const override { return value_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Percent>("ExperienceTestPercent")
                                          .Interface<ExperienceValueModifier>()
                                          .Interface<ExperienceGainModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t value_;
};

// The levels {200: a, 400: b, 800: c} with factor 1000, sound and text.
ExperienceLevelsConfig ThreeLevels() {
    ExperienceLevelsConfig c;
    // The key is the threshold before the factor is applied, the text is the flag granted on
    // reaching it.
    c.Levels.Add(200, "a");
    c.Levels.Add(400, "b");
    c.Levels.Add(800, "c");
    c.ValueFactor = 1000;
    c.LevelUpSound = "LevelUp";
    c.LevelUpText = "Promoted";
    return c;
}

struct ExperienceWorld : RulesWorld {
    ExperienceWorld() {
        // Added before Start, since the world entity looked up two lines below is built from these
        // parts.
        worldParts.push_back([] { return std::make_unique<Notices>(); });
        Start();
        notices = World().WorldEntity()->GetOrDefault<Notices>();
    }
    // A unit of the owner with levels of the configuration, started with the points.
    SimEntity* Veteran(ParticipantObject* owner, const ExperienceLevelsConfig& config, int32_t initialPoints = 0,
                       std::vector<std::unique_ptr<Object>> more = {}) {
        // The component is given the config's address. Pass a named config that lives as long as
        // the unit is used, not a temporary.
        more.insert(more.begin(), std::make_unique<ExperienceLevels>(&config, initialPoints));
        return Unit(owner, Int3Position(2048, 2048, 0), std::move(more));
    }
    static std::vector<std::string> Flags(const SimEntity* e) {
        std::vector<std::string> held;
        // Entries with a count of 0 are skipped: a name may be in the table without being held.
        for (const auto& [name, count] : e->FlagLevels())
            if (count > 0) held.push_back(name);
        return held;
    }
    Notices* notices = nullptr;
};

TEST(ExperienceLevelsTest, PointsReachLevelsInListOrderUpToTheLastThreshold) {
    ExperienceWorld w;
    ExperienceLevelsConfig config = ThreeLevels();
    SimEntity* unit = w.Veteran(w.ally, config);
    ExperienceLevels& levels = unit->Get<ExperienceLevels>();
    EXPECT_EQ(levels.Thresholds(),
              (std::vector<std::pair<int32_t, std::string>>{{200000, "a"}, {400000, "b"}, {800000, "c"}}));

    // One gain may cross several levels. 450000 passes 200000 and 400000 but not 800000, so both
    // flags are granted, and the sound and text come once per level, four notices in all.
    levels.GainPoints(450000, false);
    EXPECT_EQ(levels.Level(), 2);
    EXPECT_EQ(levels.Points(), 450000);
    EXPECT_EQ(ExperienceWorld::Flags(unit), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w.notices->Heard, (std::vector<std::string>{"Multi1 hears LevelUp", "Multi1 reads Promoted",
                                                          "Multi1 hears LevelUp", "Multi1 reads Promoted"}));

    // Points stop at the last threshold, so the surplus is lost and not kept.
    levels.GainPoints(10000000, true);
    EXPECT_EQ(levels.Points(), 800000);
    EXPECT_EQ(levels.Level(), 3);
    // 800000 + INT32_MAX does not fit into 32 bits. If it wrapped round to a negative number, the
    // cap would not catch it.
    levels.GainPoints(INT32_MAX, true); // the sum is taken in 64 bits
    EXPECT_EQ(levels.Points(), 800000);
    EXPECT_EQ(levels.Level(), 3);
    EXPECT_FALSE(levels.CanGainLevel());
    EXPECT_EQ(w.notices->Heard.size(), 4U) << "silent gains play nothing";
}

TEST(ExperienceLevelsTest, ANegativeGainIsRefusedAndChangesNothing) {
    ExperienceWorld w;
    ExperienceLevelsConfig config = ThreeLevels();
    ExperienceLevels& levels = w.Veteran(w.ally, config, 250000)->Get<ExperienceLevels>();
    // Refused before anything is changed: the points and the level checked next are those the unit
    // started with.
    EXPECT_THROW(levels.GainPoints(-1, false), ArgumentOutOfRangeError);
    EXPECT_EQ(levels.Points(), 250000);
    EXPECT_EQ(levels.Level(), 1);
}

TEST(ExperienceLevelsTest, GainLevelsAddsTheMissingPoints) {
    struct Case {
        int32_t start, count, points, level;
    };
    // From 150000 one level lacks 50000, which brings the points exactly to 200000. From 250000
    // two levels are left, so asking for five ends at 800000. A count of 0 adds nothing.
    const Case cases[] = {
        {150000, 1, 200000, 1},
        {250000, 5, 800000, 3},
        {800000, 1, 800000, 3}, // at the last level nothing changes
        {150000, 0, 150000, 0},
    };
    for (const Case& c : cases) {
        ExperienceWorld w;
        ExperienceLevelsConfig config = ThreeLevels();
        ExperienceLevels& levels = w.Veteran(w.ally, config)->Get<ExperienceLevels>();
        levels.GainPoints(c.start, true);
        levels.GainLevels(c.count, true);
        EXPECT_EQ(levels.Points(), c.points) << c.start << " +" << c.count;
        EXPECT_EQ(levels.Level(), c.level) << c.start << " +" << c.count;
    }
}

TEST(ExperienceLevelsTest, StartingPointsReachTheirLevelsSilentlyByDefault) {
    for (bool silent : {true, false}) {
        // A plain RulesWorld, because the descriptor has to be added before Start and
        // ExperienceWorld calls Start in its constructor.
        RulesWorld w;
        w.worldParts.push_back([] { return std::make_unique<Notices>(); });
        auto config = std::make_shared<ExperienceLevelsConfig>(ThreeLevels());
        config->SilentInitialLevels = silent;
        w.AddDescriptor("veteran", {config});
        w.Start();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.ally));
        // The starting points arrive as an init value here, not through the component's
        // constructor as in Veteran.
        inits.Add(std::make_shared<ExperienceInit>(450000));
        std::shared_ptr<SimEntity> unit = w.World().CreateEntityInWorld("veteran", inits);
        EXPECT_EQ(unit->Get<ExperienceLevels>().Level(), 2);
        EXPECT_EQ(unit->Get<ExperienceLevels>().InitialPoints(), 450000);
        // 450000 reaches two levels, each with a sound and a text, which makes four notices when
        // not silent.
        EXPECT_EQ(w.World().WorldEntity()->Get<Notices>().Heard.size(), silent ? 0U : 4U);
    }
}

TEST(ExperienceLevelsTest, TheFactorComesFromTheEntityValueOrZeroReachesEveryLevel) {
    ExperienceWorld w;
    ExperienceLevelsConfig byValue = ThreeLevels();
    byValue.ValueFactor = -1; // no descriptor, no value: factor 1
    EXPECT_EQ(w.Veteran(w.ally, byValue)->Get<ExperienceLevels>().Thresholds().front().first, 200);

    ExperienceLevelsConfig zero = ThreeLevels();
    zero.ValueFactor = 0;
    ExperienceLevels& levels = w.Veteran(w.ally, zero)->Get<ExperienceLevels>();
    // A gain of 0 is allowed, unlike a negative one, and it still compares the points with the
    // thresholds.
    levels.GainPoints(0, true);
    EXPECT_EQ(levels.Level(), 3) << "thresholds of 0 are reached by a gain of 0";
}

TEST(ExperienceLevelsTest, ANegativeFactorTakesTheKindsValueEvenWhenItIsZero) {
    struct Case {
        const char* what;
        std::optional<int32_t> value, overrideValue;
        int32_t factor;
    };
    // A missing value and a value of 0 are different: the first gives factor 1, the second gives 0
    // and so thresholds of 0. The override of 0 likewise wins over 300.
    const Case cases[] = {
        {"no value", std::nullopt, std::nullopt, 1}, {"value 0", 0, std::nullopt, 0}, {"value 1", 1, std::nullopt, 1},
        {"a typical value", 750, std::nullopt, 750}, {"an override of 0", 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RulesWorld w;
        auto config = std::make_shared<ExperienceLevelsConfig>(ThreeLevels());
        config->ValueFactor = -1;
        std::vector<std::shared_ptr<ComponentConfig>> configs{config};
        // Tests whether the optional is set, not its number, so that the row with value 0 does add
        // a config.
        if (c.value) {
            auto value = std::make_shared<TypeValueConfig>();
            value->Value = *c.value;
            configs.push_back(value);
        }
        if (c.overrideValue) {
            auto value = std::make_shared<TypeValueOverrideConfig>();
            value->Value = *c.overrideValue;
            configs.push_back(value);
        }
        w.AddDescriptor("veteran", std::move(configs));
        w.Start();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.ally));
        std::shared_ptr<SimEntity> unit = w.World().CreateEntityInWorld("veteran", inits);
        // With 750 the thresholds become 150000, 300000 and 600000.
        EXPECT_EQ(unit->Get<ExperienceLevels>().Thresholds(),
                  (std::vector<std::pair<int32_t, std::string>>{
                      {200 * c.factor, "a"}, {400 * c.factor, "b"}, {800 * c.factor, "c"}}));
    }
}

TEST(ExperienceLevelsTest, DeveloperLevelUpNeedsTheOwnersOptions) {
    struct Case {
        bool enabled;
        uint32_t value;
        int32_t level;
    };
    // The extra data is the number of levels, with 0 taken as one. With the options disabled the
    // command has no effect.
    for (const Case& c : {Case{true, 0, 1}, Case{true, 2, 2}, Case{false, 2, 0}}) {
        ExperienceWorld w;
        // The options belong to the owner's participant entity, not to the unit that receives the
        // command.
        w.ally->BuildParticipantEntity(Parts(std::make_unique<DeveloperOptions>(c.enabled)));
        ExperienceLevelsConfig config = ThreeLevels();
        SimEntity* unit = w.Veteran(w.ally, config);
        std::shared_ptr<SimEntity> subject = unit->shared_from_this();
        // The unrelated command goes first with the same extra data. If it were taken for a
        // level-up, the final level would be too high.
        for (std::string name : {std::string("Other"), std::string(ExperienceLevels::ExperienceLevelUpCommand)}) {
            CommandRecord command = CommandRecord::CreateBasic(name, subject, false);
            command.SetExtraData(c.value);
            unit->DeliverCommand(command);
        }
        EXPECT_EQ(unit->Get<ExperienceLevels>().Level(), c.level) << c.enabled << " " << c.value;
    }
}

TEST(ExperienceLevelsTest, StoredInitCarriesThePointsUnderTheInstanceName) {
    ExperienceWorld w;
    ExperienceLevelsConfig config = ThreeLevels();
    config.InstanceName = "elite";
    ExperienceLevels& levels = w.Veteran(w.ally, config, 300000)->Get<ExperienceLevels>();
    EntityInitValues inits("unit", TypeIndexedSet());
    levels.StoreInitValue(inits);
    // The init list started out empty, so the one entry found is what the component stored. The
    // name goes with the points and tells them from those of another instance.
    const std::vector<ExperienceInit*> stored = inits.Values().All<ExperienceInit>();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(stored.front()->InstanceName, "elite");
    EXPECT_EQ(stored.front()->Points(), 300000);
}

// The percent lists become parts of the victim and of the killer. Points is what the killer holds
// afterwards, total what the ally's participant entity has gathered.
struct KillCase {
    const char* name;
    bool killerIsAlly;
    int32_t attackerPercent;
    int32_t participantPercent;
    std::vector<int32_t> valuePercents, gainPercents;
    int32_t points, total;
};

TEST(KillExperienceTest, KillersAndTheirParticipantsEarnWhatTheVictimIsWorth) {
    // The base worth is 1000. In "modified" 200 percent makes it 2000: the killer takes 100
    // percent of that, halved by its gain modifier to 1000, while the participant gets 2000,
    // untouched by that modifier. In "share" the participant's 50 percent is taken from the worth,
    // giving 500, not from the killer's 100000. In "huge" the worth is 1000000000, and both shares
    // come to a hundred times that, past 32 bits.
    const KillCase cases[] = {
        {"enemy", false, 10000, 0, {}, {}, 100000, 0},
        {"ally", true, 10000, 50, {}, {}, 0, 0},
        {"share", false, 10000, 50, {}, {}, 100000, 500},
        {"modified", false, 100, 100, {200}, {50}, 1000, 2000},
        {"negative", false, -100, 0, {}, {}, 0, 0},                         // gains nothing rather than failing
        {"huge", false, 10000, 10000, {100000000}, {}, 1000000, INT32_MAX}, // held at the limits
    };
    for (const KillCase& c : cases) {
        ExperienceWorld w;
        w.ally->BuildParticipantEntity(Parts(std::make_unique<ParticipantExperience>()));
        w.enemy->BuildParticipantEntity({});
        ExperienceLevelsConfig levelsConfig;
        levelsConfig.Levels.Add(1, "veteran");
        // One threshold of 1 * 1000000, high enough that its cap is felt in the "huge" row alone.
        levelsConfig.ValueFactor = 1000000;
        std::vector<std::unique_ptr<Object>> gains;
        for (int32_t p : c.gainPercents) gains.push_back(std::make_unique<Percent>(p));
        SimEntity* killer = w.Veteran(c.killerIsAlly ? w.viewer : w.ally, levelsConfig, 0, std::move(gains));

        KillExperienceConfig worth;
        worth.ExperienceValue = 1000;
        worth.AttackerPercent = c.attackerPercent;
        worth.ParticipantPercent = c.participantPercent;
        HealthConfig healthConfig = HealthWorld::Config(10);
        Log log;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&healthConfig, nullptr));
        parts.push_back(std::make_unique<KillExperience>(&worth));
        for (int32_t p : c.valuePercents) parts.push_back(std::make_unique<Percent>(p));
        // Placed after KillExperience in the list, so its entry in the log shows that the
        // notification went on past it.
        parts.push_back(std::make_unique<Listener>("after", log));
        SimEntity* victim = w.Unit(c.killerIsAlly ? w.ally : w.enemy, Int3Position(1024, 1024, 0), std::move(parts));
        // Owned before creation, so that the owner's listeners are filed.
        victim->Get<Health>().OwnerChanged(*victim, nullptr, victim->Owner());

        // 100 against a health of 10, so a single blow kills.
        victim->ApplyDamage(killer, DamageRecord({}, 100));
        EXPECT_EQ(killer->Get<ExperienceLevels>().Points(), c.points) << c.name;
        EXPECT_EQ(w.ally->ParticipantEntity()->Get<ParticipantExperience>().Total(), c.total) << c.name;
        // Asserted, because back() on an empty log is undefined.
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.back().rfind("after killed", 0), 0U) << c.name << ": later death listeners still run";
        EXPECT_TRUE(victim->Disposed()) << c.name;
    }
}

TEST(KillExperienceTest, KillsWithoutALivingAttackerEarnNothing) {
    // The first pass has no attacker, the second one that was destroyed earlier in the same frame.
    for (bool destroyed : {false, true}) {
        ExperienceWorld w;
        ExperienceLevelsConfig levelsConfig = ThreeLevels();
        SimEntity* killer = w.Veteran(w.ally, levelsConfig);
        // Taken before the killer is destroyed. The points can still be read afterwards because
        // its removal is pending.
        const ExperienceLevels& levels = killer->Get<ExperienceLevels>();
        KillExperienceConfig worth;
        worth.ExperienceValue = 1000;
        HealthConfig healthConfig = HealthWorld::Config(10);
        SimEntity* victim =
            w.Unit(w.enemy, Int3Position(1024, 1024, 0),
                   Parts(std::make_unique<Health>(&healthConfig, nullptr), std::make_unique<KillExperience>(&worth)));
        if (destroyed) killer->Destroy(); // in this frame: its removal is still to come
        victim->ApplyDamage(destroyed ? killer : nullptr, DamageRecord({}, 100));
        EXPECT_EQ(levels.Points(), 0) << destroyed;
    }
}

} // namespace ExperienceTests
} // namespace Veltor::Common::Testing
