/*
 * Checks when the names of a prerequisite source count for its owner, first for sources gated by
 * flags, required names and faction, then for one gated by a world option. Descriptors go into a
 * PrerequisiteWorld before Start and entities are made after it. Results are read from the
 * source's own offered names and, in several tests, from the owner's registry too, so the two
 * can't drift apart unnoticed.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSource.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionValue.h"
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSource.h"

#include "../PrerequisiteWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PrerequisiteSourceTests {

using Testing::PrerequisiteWorld;
using Names = std::vector<std::string>;

// Copies the span because std::span has no operator==, so EXPECT_EQ could not compare it with a
// vector.
Names Offered(const PrerequisiteProvider& provider) {
    std::span<const std::string> names = provider.OfferedNames();
    return Names(names.begin(), names.end());
}

// The config comes back mutable, so a test can set further fields before it hands the pointer to
// AddDescriptor.
std::shared_ptr<PrerequisiteSourceConfig> Source(std::optional<std::string> name = std::nullopt) {
    auto c = std::make_shared<PrerequisiteSourceConfig>();
    c->Name = std::move(name);
    return c;
}

TEST(PrerequisiteSourceTest, ASourceOffersItsNameOrItsTypeName) {
    // An unset name and an empty one both fall back to the descriptor's name "depot"; a non-empty
    // name replaces it, so the third depot offers "power".
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {std::nullopt, "depot"}, {std::string(), "depot"}, {std::string("power"), "power"}};
    for (const auto& [name, offered] : cases) {
        PrerequisiteWorld p;
        p.w.AddDescriptor("depot", {Source(name)});
        p.Start();
        SimEntity& e = p.Make("depot", p.w.viewer);
        EXPECT_EQ(Offered(e.Get<PrerequisiteSource>()), Names{offered});
        EXPECT_EQ(e.Get<PrerequisiteSource>().Registry(), p.registry);
        EXPECT_TRUE(p.registry->HasPrerequisites({offered}));
    }
}

TEST(PrerequisiteSourceTest, RequiredNamesAreCheckedOnlyWhenTheSourceIsRefreshed) {
    PrerequisiteWorld p;
    p.w.AddDescriptor("a", {Source()});
    auto gate = Source();
    gate->Required = {"a"};
    // With a condition the source starts disabled, and granting the flag is what enables it and
    // makes it look at Required.
    gate->Condition = std::make_shared<FlagExpression>("on");
    p.w.AddDescriptor("gate", {gate});
    p.Start();
    SimEntity& g = p.Make("gate", p.w.viewer);
    auto& source = g.Get<PrerequisiteSource>();
    const int32_t token = g.GrantFlag("on");
    EXPECT_TRUE(Offered(source).empty()) << "a is not owned when it is enabled";

    // Required is now met, but the gate was enabled before "a" existed and nothing makes it look
    // again.
    p.Make("a", p.w.viewer);
    EXPECT_TRUE(Offered(source).empty()) << "not refreshed by the new prerequisite";

    g.RevokeFlag(token);
    EXPECT_TRUE(Offered(source).empty()) << "disabled";
    // Going from disabled to enabled is the refresh: "a" is owned by now, so "gate" is offered.
    g.GrantFlag("on");
    EXPECT_EQ(Offered(source), Names{"gate"});
    EXPECT_TRUE(p.registry->HasPrerequisites({"gate"}));
}

TEST(PrerequisiteSourceTest, AFactionOutsideTheSetOffersNothingUntilACaptureWhenTheFactionFollows) {
    for (bool follows : {true, false}) {
        PrerequisiteWorld p;
        auto lab = Source();
        lab->Factions = {"allies"};
        lab->FactionFollowsOwner = follows;
        p.w.AddDescriptor("lab", {lab});
        p.Start();
        SimEntity& e = p.Make("lab", p.w.enemy);
        auto& source = e.Get<PrerequisiteSource>();
        EXPECT_TRUE(Offered(source).empty());
        // The registry changes with the owner in both runs. The faction is read again only when it
        // follows the owner; otherwise the one from creation stays and "lab" is still not offered.
        e.ChangeOwner(p.w.viewer);
        EXPECT_EQ(source.Registry(), p.registry);
        EXPECT_EQ(Offered(source), follows ? Names{"lab"} : Names{}) << "follows " << follows;
        EXPECT_EQ(p.registry->HasPrerequisites({"lab"}), follows);
    }
}

TEST(PrerequisiteSourceTest, TheFactionOfTheCreationValuesComesBeforeTheOwners) {
    PrerequisiteWorld p;
    auto lab = Source();
    lab->Factions = {"soviet"};
    p.w.AddDescriptor("lab", {lab});
    p.Start();
    // The viewer counts as "allies" in the test above, so without this init value the "soviet" set
    // would not match.
    SimEntity& e = p.Make("lab", p.w.viewer, std::make_shared<FactionInit>(std::string("soviet")));
    EXPECT_EQ(e.Get<PrerequisiteSource>().Faction(), "soviet");
    EXPECT_EQ(Offered(e.Get<PrerequisiteSource>()), Names{"lab"});
}

// A world part that answers with one fixed value, to put a match option of a known setting into
// the world.
class FixedOption final : public Object, public MatchOptionValue {
public:
    explicit FixedOption(std::string value) : value_(std::move(value)) {}
    const std::string& SelectedValue() const override { return value_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FixedOption>("FixedOption").Interface<MatchOptionValue>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string value_;
};

TEST(OptionPrerequisiteSourceTest, NamesAreOfferedOnlyWhenTheWorldsOptionHoldsTheValue) {
    // With no option in the world nothing is offered, and "Tech-High" fails because the comparison
    // respects case.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, false}, {std::string("tech-high"), true}, {std::string("Tech-High"), false}};
    for (const auto& [selected, offers] : cases) {
        PrerequisiteWorld p;
        // The string is captured by value because the factory runs later, after this statement has
        // ended.
        if (selected) p.w.worldParts.push_back([v = *selected] { return std::make_unique<FixedOption>(v); });
        auto option = std::make_shared<OptionPrerequisiteSourceConfig>();
        option->RequiredValue = "tech-high";
        option->Names = {"tier2", "tier3"};
        p.w.AddDescriptor("techlevel", {option});
        p.Start();
        SimEntity& e = p.Make("techlevel", p.w.viewer);
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(Offered(e.Get<OptionPrerequisiteSource>()), (offers ? Names{"tier2", "tier3"} : Names{}))
            << selected.value_or("(no option)");
        EXPECT_EQ(p.registry->HasPrerequisites({"tier2"}), offers);
    }
}

} // namespace PrerequisiteSourceTests
} // namespace Veltor::Common
