/*
 * Checks how three match option components take their values from their configuration, from the
 * lobby options of a session and from a registry of choices. OptionWorld puts the three
 * configurations on the world entity, SetOption writes a lobby value into the session, and World()
 * starts the match, after which the tests read the components. Options and configuration fields
 * therefore have to be set before World() is called. The later tests build no world: they ask the
 * configurations for the options they offer, or load a rule set and see whether it is accepted.
 */
#include "Veltor.Mods.Common/Match/DualMatchOption.h"
#include "Veltor.Mods.Common/Match/MatchOption.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOption.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/Match/KeyedChoiceRegistry.h"

#include "../Helpers/RulesWorld.h"
#include "MatchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

using Testing::MadeBy;
using Testing::RulesWorld;

// Values travel as text, so a switch is set with "False" and a choice with its key. Call it before
// the world starts: a value written later does not reach components that already exist.
void SetOption(Testing::SessionManager& sessions, std::string_view id, std::string value) {
    LobbyOptionState state;
    state.Value = std::move(value);
    sessions.session.GlobalSettings.Options.Set(std::string(id), state);
}


// A registry with the single key "fast", put on a world descriptor beside the option's
// configuration. Create may return null because the test that uses it just loads rules and lists
// options.
class Registry final : public ComponentConfig, public KeyedChoiceRegistry {
public:
    Registry() { choices.Add("fast", "Fast"); }
    const OrderedMap<std::string, std::string>& Choices() const override { return choices; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Registry>("OptionTestRegistry")
                                          .Base<ComponentConfig>()
                                          .Interface<KeyedChoiceRegistry>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    OrderedMap<std::string, std::string> choices;
};

// The world entity holds the three option components.
struct OptionWorld {
    OptionWorld() {
        // The configurations have member initializers, so they exist when this body runs although
        // they are declared after w.
        w.commands = &sessions;
        w.worldRuleConfigs = {single, dual, both};
    }
    // Every call runs Start, so the tests call it once and keep the reference.
    SimEntity& World() {
        w.Start();
        return *w.World().WorldEntity();
    }
    // Declared before w, which is given its address, so it is destroyed after w.
    Testing::SessionManager sessions;
    RulesWorld w;
    std::shared_ptr<MatchOptionConfig> single = std::make_shared<MatchOptionConfig>();
    std::shared_ptr<DualMatchOptionConfig> dual = std::make_shared<DualMatchOptionConfig>();
    std::shared_ptr<SwitchAndChoiceOptionConfig> both = std::make_shared<SwitchAndChoiceOptionConfig>();
};

TEST(MatchOptionComponentsTest, AbsentOptionsKeepTheirDefaults) {
    OptionWorld t;
    // With nothing set in the session, the expected values come from the configuration: ValueB is
    // false and ChoiceValue is "normal" because of these two lines.
    t.dual->EnabledB = false;
    t.both->ChoiceDefault = "normal";
    SimEntity& world = t.World();
    EXPECT_TRUE(world.Get<MatchOption>().Value());
    EXPECT_TRUE(world.Get<DualMatchOption>().ValueA());
    EXPECT_FALSE(world.Get<DualMatchOption>().ValueB());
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
    // Option A was not set and keeps its default although B was set, so the two ids are read
    // independently.
    EXPECT_TRUE(world.Get<DualMatchOption>().ValueA());
    EXPECT_FALSE(world.Get<DualMatchOption>().ValueB());
    EXPECT_FALSE(world.Get<SwitchAndChoiceOption>().SwitchValue());
    EXPECT_EQ(world.Get<SwitchAndChoiceOption>().ChoiceValue(), "hard");
    SetOption(t.sessions, MatchOptionConfig::OptionId, "True");
    EXPECT_FALSE(world.Get<MatchOption>().Value()) << "read once, when the world entity is made";
}

TEST(MatchOptionComponentsTest, TheOptionsOfferedToTheMatchSetup) {
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    DualMatchOptionConfig dual;
    // Order 3 is given to B and read back from the second record, which ties the B field to the B
    // id.
    dual.DisplayOrderB = 3;
    auto records = dual.Options(preview).ToVector();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->Id(), DualMatchOptionConfig::OptionIdA);
    EXPECT_EQ(records[1]->Id(), DualMatchOptionConfig::OptionIdB);
    EXPECT_EQ(records[1]->DisplayOrder(), 3);

    SwitchAndChoiceOptionConfig both;
    EXPECT_EQ(both.Options(preview).ToVector().size(), 1u) << "no map choices, no registry";
    // One map choice is enough for the choice option to appear behind the switch, so the count
    // goes from 1 to 2.
    both.MapChoices.Add("hard", "Hard");
    auto withChoices = both.Options(preview).ToVector();
    ASSERT_EQ(withChoices.size(), 2u);
    EXPECT_EQ(withChoices[1]->Id(), SwitchAndChoiceOptionConfig::ChoiceId);
}

TEST(MatchOptionComponentsTest, ARegistryDefaultMustNameARegisteredChoice) {
    struct Case {
        std::optional<std::string> registryDefault;
        bool withRegistry;
        bool loads;
    };
    // The registry knows just "fast". No default loads without a registry, "fast" loads with one,
    // "slow" fails because the registry lacks it, and "fast" fails where there is no registry to
    // look it up in.
    const std::vector<Case> cases = {
        {std::nullopt, false, true}, {std::string("fast"), true, true}, {std::string("slow"), true, false},
        {std::string("fast"), false, false}};
    for (const Case& c : cases) {
        auto config = std::make_shared<SwitchAndChoiceOptionConfig>();
        config->RegistryDefault = c.registryDefault;
        std::vector<std::shared_ptr<ComponentConfig>> configs = {config};
        if (c.withRegistry) configs.push_back(std::make_shared<Registry>());
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Add("world", EntityDescriptor::FromConfigs("world", configs));
        auto none = std::make_shared<const RuleSet::Table>();
        // The default is checked while the rule set is created, so no world is needed to provoke
        // the error.
        auto load = [&] {
            RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                            std::make_shared<RuleSet::WeaponTable>());
        };
        if (c.loads) {
            EXPECT_NO_THROW(load()) << c.registryDefault.value_or("none");
            const MapEntry preview(nullptr, "uid", 0, nullptr);
            // MapChoices is empty here, so the second option can come from the registry alone: 2
            // options with it, 1 without.
            EXPECT_EQ(config->Options(preview).ToVector().size(), c.withRegistry ? 2u : 1u);
        } else {
            EXPECT_THROW(load(), ContentError) << c.registryDefault.value_or("none");
        }
    }
}

} // namespace
} // namespace Veltor::Common
