/*
 * Tests the match option components from two sides: the records their configurations offer to a
 * lobby, and the values the components hold once a world runs. For the running side, SetOption
 * writes into the session of an OptionWorld and World() then starts the world, so options have to
 * be set before that call. For the offering side, LoadRules builds a rule set from a world
 * descriptor and a participant descriptor, and the configuration turns it into a sequence of
 * records.
 */
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOption.h"
#include "Veltor.Mods.Common/MatchOptions/DualMatchOption.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOption.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/SpeedSection.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSource.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteProvider.h"

#include "../Helpers/RulesWorld.h"
#include "../Match/MatchWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchOptionComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;

// The state is built anew with only its text value filled in; switches are given as the texts
// "True" and "False", in the same way as the values of a drop-down.
void SetOption(Testing::SessionManager& sessions, std::string_view id, std::string value) {
    LobbyOptionState state;
    state.Value = std::move(value);
    sessions.session.GlobalSettings.Options.Set(std::string(id), state);
}

// The world entity holds the three option components.
struct OptionWorld {
    // The body runs after the member initializers below, so the three configurations already exist
    // when their pointers are copied here. Tests share those objects and can still change them
    // before the start. The pointer to sessions refers into this object, so a copied OptionWorld
    // would still use the session of the original.
    OptionWorld() {
        w.commands = &sessions;
        w.worldRuleConfigs = {single, dual, both};
    }
    // Starts the world on each call, so a test calls it once and keeps the returned reference.
    SimEntity& World() {
        w.Start();
        return *w.World().WorldEntity();
    }
    // Declared before w, so it is destroyed after the world that holds a pointer to it.
    Testing::SessionManager sessions;
    RulesWorld w;
    std::shared_ptr<MatchOptionConfig> single = std::make_shared<MatchOptionConfig>();
    std::shared_ptr<DualMatchOptionConfig> dual = std::make_shared<DualMatchOptionConfig>();
    std::shared_ptr<SwitchAndChoiceOptionConfig> both = std::make_shared<SwitchAndChoiceOptionConfig>();
};

// No option is set in the session, so the four switches fall back to true, which their
// configurations hold without any assignment, while the choice gets the default assigned here.
TEST(MatchOptionComponentsTest, AbsentOptionsKeepTheirDefaults) {
    OptionWorld t;
    t.both->ChoiceDefault = "normal";
    SimEntity& world = t.World();
    EXPECT_TRUE(world.Get<MatchOption>().Value());
    EXPECT_TRUE(world.Get<DualMatchOption>().ValueA());
    EXPECT_TRUE(world.Get<DualMatchOption>().ValueB());
    EXPECT_TRUE(world.Get<SwitchAndChoiceOption>().SwitchValue());
    EXPECT_EQ(world.Get<SwitchAndChoiceOption>().ChoiceValue(), "normal");
}

TEST(MatchOptionComponentsTest, TheMatchSetupsValuesAreKeptForTheMatch) {
    OptionWorld t;
    SetOption(t.sessions, MatchOptionConfig::OptionId, "False");
    SetOption(t.sessions, DualMatchOptionConfig::OptionIdB, "False");
    SetOption(t.sessions, SwitchAndChoiceOptionConfig::SwitchId, "False");
    SetOption(t.sessions, SwitchAndChoiceOptionConfig::ChoiceId, "hard");
    SimEntity& world = t.World();
    EXPECT_FALSE(world.Get<MatchOption>().Value());
    // The first switch of the pair was not set, so it keeps its default although the second was
    // turned off.
    EXPECT_TRUE(world.Get<DualMatchOption>().ValueA());
    EXPECT_FALSE(world.Get<DualMatchOption>().ValueB());
    EXPECT_FALSE(world.Get<SwitchAndChoiceOption>().SwitchValue());
    EXPECT_EQ(world.Get<SwitchAndChoiceOption>().ChoiceValue(), "hard");
    SetOption(t.sessions, MatchOptionConfig::OptionId, "True");
    EXPECT_FALSE(world.Get<MatchOption>().Value()) << "read once, when the world entity is made";
}

std::shared_ptr<OptionPrerequisiteSourceConfig> MatchChoice(std::string value, std::string label,
                                                            std::vector<std::string> names = {}) {
    auto choice = std::make_shared<OptionPrerequisiteSourceConfig>();
    choice->RequiredValue = std::move(value);
    choice->Option = std::move(label);
    choice->Names = std::move(names);
    return choice;
}

// Rules of a world descriptor with the configuration and a participant
// descriptor with the match choices, loaded with the speeds.
std::shared_ptr<const RuleSet> LoadRules(std::shared_ptr<ComponentConfig> config,
                                         std::vector<std::shared_ptr<ComponentConfig>> choices,
                                         const SpeedSection* speeds) {
    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    descriptors->Add("world", EntityDescriptor::FromConfigs("world", {std::move(config)}));
    descriptors->Add("player", EntityDescriptor::FromConfigs("player", std::move(choices)));
    // One empty table serves the four parameters whose contents these tests do not need.
    auto none = std::make_shared<const RuleSet::Table>();
    return RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                           std::make_shared<RuleSet::WeaponTable>(), speeds);
}

// Slow is added first although normal is the default, so a test can tell the order of the list
// from the choice of the default: the first value offered is slow.
SpeedSection TwoSpeeds() {
    SpeedSection speeds;
    speeds.DefaultSpeed = "normal";
    speeds.Speeds.Add("slow", SpeedEntry{"slow", "speed-slow", 80});
    speeds.Speeds.Add("normal", SpeedEntry{"normal", "speed-normal", 40});
    return speeds;
}

TEST(MatchOptionComponentsTest, PlacementSwitchesComeInTheirOrderWhateverTheDisplayOrders) {
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    DualMatchOptionConfig dual;
    // Sorting by display order would put B (3) before A (5). The test expects A first, with the
    // numbers merely carried along in the records.
    dual.DisplayOrderA = 5;
    dual.DisplayOrderB = 3;
    const MatchOptionSequence options = dual.Options(preview);
    auto records = options.ToVector();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->Id(), DualMatchOptionConfig::OptionIdA);
    EXPECT_EQ(records[1]->Id(), DualMatchOptionConfig::OptionIdB);
    EXPECT_EQ(records[1]->DisplayOrder(), 3);
    // The first records stay alive in their vector, so a new record cannot land on a freed address
    // and the pointer comparison below means something.
    auto again = options.ToVector();
    EXPECT_NE(again[0].get(), records[0].get()) << "each enumeration builds its own records";
    EXPECT_EQ(again[0]->Label(), records[0]->Label());
}

TEST(MatchOptionComponentsTest, PlacementSwitchesAreOffWithoutTheComponent) {
    OptionWorld with;
    // Only B is turned off, so A still reads its default of true. In the world without the
    // component both read false, the opposite of that default.
    SetOption(with.sessions, DualMatchOptionConfig::OptionIdB, "False");
    with.World();
    EXPECT_TRUE(DualMatchOption::ValueAOf(with.w.World()));
    EXPECT_FALSE(DualMatchOption::ValueBOf(with.w.World()));

    RulesWorld without;
    without.Start();
    EXPECT_FALSE(DualMatchOption::ValueAOf(without.World()));
    EXPECT_FALSE(DualMatchOption::ValueBOf(without.World()));
}

TEST(MatchOptionComponentsTest, TheRulesChoiceAndTheSpeedDropDownsAreOfferedFromTheRules) {
    ::Veltor::Testing::MemoryFileSystem translations({{"speeds.ftl", "speed-slow = Slow\n"}});
    const std::vector<std::string> files = {"speeds.ftl"};
    // The label of a speed is a message key, so the translations are put in place before any
    // options are enumerated: speed-slow is then offered as "Slow".
    Localization::Shared().Initialize("en", files, translations);
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    const SpeedSection speeds = TwoSpeeds();
    struct Case {
        std::vector<std::shared_ptr<ComponentConfig>> choices;
        std::optional<std::string> speedDefault;
        std::vector<std::string> ids;
        std::string offeredSpeed;
    };
    const std::string speedId(SwitchAndChoiceOptionConfig::RegistryId);
    // Without match choices the drop-down between the switch and the speeds is left out, giving
    // two records instead of three. An unset speed default falls back to the content's own,
    // normal; a set one, slow, replaces it.
    const std::vector<Case> cases = {
        {{}, std::nullopt, {"matchswitch", speedId}, "normal"},
        {{MatchChoice("classic", "Classic"), MatchChoice("modern", "Modern")},
         std::string("slow"),
         {"matchswitch", "matchchoice", speedId},
         "slow"},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<SwitchAndChoiceOptionConfig>();
        config->RegistryDefault = c.speedDefault;
        auto rules = LoadRules(config, c.choices, &speeds);
        auto records = config->Options(preview, rules).ToVector();
        std::vector<std::string> ids;
        for (const auto& r : records) ids.push_back(r->Id());
        EXPECT_EQ(ids, c.ids);
        // The speed drop-down comes last in both cases, so back() finds it whether two or three
        // records were built.
        const auto* speed = dynamic_cast<const ChoiceOptionDescriptor*>(records.back().get());
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->DefaultValue(), c.offeredSpeed);
        EXPECT_EQ(speed->Values().Count(), 2u);
        EXPECT_EQ(speed->Values().At(0).first, "slow");
        EXPECT_EQ(speed->Values().At(0).second, "Slow");
        // Three ids mean that the match choices are offered, at index 1. Within that drop-down
        // they keep the order of the participant's configurations, so modern follows classic.
        if (c.ids.size() == 3) {
            const auto* choice = dynamic_cast<const ChoiceOptionDescriptor*>(records[1].get());
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->Values().At(1).first, "modern");
            EXPECT_EQ(choice->Values().At(1).second, "Modern");
        }
    }
    // Loading accepts the repeated value; the error comes only when the options are asked for and
    // enumerated, which is why LoadRules stands outside the expectation.
    auto twice = std::make_shared<SwitchAndChoiceOptionConfig>();
    auto rules = LoadRules(twice, {MatchChoice("classic", "A"), MatchChoice("classic", "B")}, &speeds);
    EXPECT_THROW(twice->Options(preview, rules).ToVector(), ArgumentError) << "two choices of one value";
}

TEST(MatchOptionComponentsTest, ASpeedDefaultMustNameASpeedOfTheContent) {
    const SpeedSection speeds = TwoSpeeds();
    struct Case {
        std::optional<std::string> speedDefault;
        bool withSpeeds;
        bool loads;
    };
    // An unset default loads with or without speeds. A set one has to be among the loaded speeds:
    // slow is found, fast is not one of the two entries, and slow without a speed section fails as
    // well, since there is nothing to find it in.
    const std::vector<Case> cases = {{std::nullopt, false, true},
                                     {std::nullopt, true, true},
                                     {std::string("slow"), true, true},
                                     {std::string("fast"), true, false},
                                     {std::string("slow"), false, false}};
    for (const Case& c : cases) {
        auto config = std::make_shared<SwitchAndChoiceOptionConfig>();
        config->RegistryDefault = c.speedDefault;
        auto load = [&] { LoadRules(config, {}, c.withSpeeds ? &speeds : nullptr); };
        if (c.loads)
            EXPECT_NO_THROW(load()) << c.speedDefault.value_or("none");
        else
            EXPECT_THROW(load(), ContentError) << c.speedDefault.value_or("none");
    }
}

TEST(MatchOptionComponentsTest, TheChosenRulesDecideWhichMatchChoicesProvideTheirNames) {
    OptionWorld t;
    SetOption(t.sessions, SwitchAndChoiceOptionConfig::ChoiceId, "modern");
    // Both descriptors look at the same drop-down but require different values. With modern
    // chosen, the classic entity finds no match and offers nothing, while the modern entity offers
    // new-tech. The descriptors and the option are in place before World() starts the match.
    t.w.AddDescriptor("classic", {MatchChoice("classic", "Classic", {"old-tech"})});
    t.w.AddDescriptor("modern", {MatchChoice("modern", "Modern", {"new-tech"})});
    t.World();
    SimEntity* classic = t.w.Described("classic", t.w.viewer);
    SimEntity* modern = t.w.Described("modern", t.w.viewer);
    EXPECT_TRUE(classic->Get<OptionPrerequisiteSource>().OfferedNames().empty());
    // Stops the test on a wrong count, before element 0 is read.
    ASSERT_EQ(modern->Get<OptionPrerequisiteSource>().OfferedNames().size(), 1u);
    EXPECT_EQ(modern->Get<OptionPrerequisiteSource>().OfferedNames()[0], "new-tech");
}

} // namespace MatchOptionComponentTests
} // namespace Veltor::Common
